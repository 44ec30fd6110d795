/*
 * Connects the filter and grouping controls to the message grid. setMessages takes the tags and
 * finds the list in the grid's source, so the grid must be filled first. applyFilter then works
 * out m_shown, one flag per tag, from which showRows hides rows or showGroups gives the grid a new
 * source. A choice in a list leads straight to applyFilter, typing leads there through a timer,
 * and a click on a group goes to showGroups without filtering again.
 */
#include "messagefilterbar.h"

#include "kit/appsettings.h"
#include "organizations/pageorganization.h"
#include "structure/divisions.h"
#include "structure/idlist.h"
#include "ui/handlerguard.h"
#include "ui/stringgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace Orven02 {

using namespace MessageGridLayout;

namespace {
constexpr int kTypingPauseMs = 250;
constexpr int kAnyTopic = -1;
} // namespace

MessageFilterBar::MessageFilterBar(PageOrganization &page, QObject *parent)
    : QObject(parent), m_page(page)
{
    // The lists get their first items before they are connected: an empty combo box makes its
    // first item current, which would otherwise call applyFilter from here.
    fillTopics(NeverPassedTopic::Absent);
    page.cmbMessageDivision->addItem(QStringLiteral("Все подразделения"), QVariant::fromValue(qint64(0)));
    page.cmbMessageGroup->addItem(QStringLiteral("Без группировки"), int(MessageGrouping::None));
    page.cmbMessageGroup->addItem(QStringLiteral("Группы по виду"), int(MessageGrouping::ByTopic));
    page.cmbMessageGroup->addItem(QStringLiteral("Группы по подразделению"), int(MessageGrouping::ByDivision));

    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(kTypingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, Handlers::guarded(this, &MessageFilterBar::applyFilter));
    // Each change of the text restarts the single-shot timer, so the filter runs 250 ms after the
    // last keystroke.
    connect(page.txtFindMessage, &QLineEdit::textChanged, &m_typingPause, qOverload<>(&QTimer::start));
    for (QComboBox *list : {page.cmbMessageTopic, page.cmbMessageDivision, page.cmbMessageGroup})
        connect(list, &QComboBox::currentIndexChanged, this, Handlers::guarded(this, &MessageFilterBar::applyFilter));
    connect(page.sgrdMessage, &StringGrid::cellClicked, this,
            Handlers::guarded(this, &MessageFilterBar::sgrdMessageClick));
}

void MessageFilterBar::setMessages(QVector<MessageTag> tags, NeverPassedTopic neverPassed)
{
    m_tags = std::move(tags);
    m_neverPassed = neverPassed;
    // The cast gives null when the grid shows something other than a plain message list;
    // applyFilter then returns before it touches the grid.
    m_messages = std::dynamic_pointer_cast<const MessageCells>(m_page.sgrdMessage->gridModel()->textGrid().source);
    // Both fills block the lists' signals, so the filter runs once, below, with tags, topics and
    // divisions already in step.
    fillTopics(neverPassed);
    fillDivisions();
    applyFilter();
}

void MessageFilterBar::dropMessages()
{
    // With this pointer empty, a typing pause still running ends in applyFilter without effect.
    // The keys in m_opened are kept for the next list.
    m_messages.reset();
    m_groups.reset();
    m_tags = {};
    m_shown = {};
}

// The topic chosen before stays chosen while it is offered.
void MessageFilterBar::fillTopics(NeverPassedTopic neverPassed)
{
    QComboBox *list = m_page.cmbMessageTopic;
    const QList<MessageTopic> topics = countedTopics(neverPassed);
    // The number of items tells which set is offered: 5 without the topic of instructions not
    // passed, 6 with it. An equal count therefore means there is nothing to refill.
    if (list->count() == topics.size() + 1)
        return;
    const QVariant chosen = list->currentData();
    const QSignalBlocker filling(list);
    list->clear();
    list->addItem(QStringLiteral("Все сообщения"), kAnyTopic);
    for (const MessageTopic topic : topics)
        list->addItem(topicCaption(topic), int(topic));
    // findData gives -1 for a topic no longer offered, and max turns that into item 0, "Все
    // сообщения".
    list->setCurrentIndex(std::max(0, list->findData(chosen)));
}

// The division chosen before stays chosen while the organization has it.
void MessageFilterBar::fillDivisions()
{
    QComboBox *list = m_page.cmbMessageDivision;
    const qint64 chosen = IdList::selectedId(list);
    const QSignalBlocker filling(list);
    // Item 0, "Все подразделения", stays in place; the divisions follow from item 1.
    while (list->count() > 1)
        list->removeItem(1);
    TSqlite3Dataset divisions;
    divisions.setFileName(AppSetings.DataBasePath);
    IdList::appendRows(list, divisions, Divisions::divisionListQuery(AppSetings.Organization.ID),
                       QStringLiteral("divTitle"), QStringLiteral("divID"));
    // The rows read into the combo box are copied to m_divisions, sorted there and put back, so
    // that the list and the groups by division share one order.
    m_divisions.clear();
    for (int i = 1; i < list->count(); ++i)
        m_divisions.append({list->itemData(i).toLongLong(), list->itemText(i)});
    sortNaturally(m_divisions);
    while (list->count() > 1)
        list->removeItem(1);
    for (const DivisionChoice &division : std::as_const(m_divisions))
        list->addItem(division.title, QVariant::fromValue(division.id));
    list->setCurrentIndex(std::max(0, list->findData(QVariant::fromValue(chosen))));
}

MessageFilter MessageFilterBar::chosenFilter() const
{
    MessageFilter filter;
    const int topic = m_page.cmbMessageTopic->currentData().toInt();
    if (topic != kAnyTopic)
        filter.topic = MessageTopic(topic);
    filter.divisionId = IdList::selectedId(m_page.cmbMessageDivision);
    // A search of spaces alone becomes empty and so filters nothing.
    filter.text = m_page.txtFindMessage->text().trimmed();
    return filter;
}

MessageGrouping MessageFilterBar::chosenGrouping() const
{
    return MessageGrouping(m_page.cmbMessageGroup->currentData().toInt());
}

void MessageFilterBar::applyFilter()
{
    // A choice in a list may come during the typing pause. The text is read now anyway, so the
    // pending run would only repeat the work.
    m_typingPause.stop();
    const std::shared_ptr<const MessageCells> messages = m_messages.lock();
    if (!messages)
        return;
    const MessageFilter filter = chosenFilter();
    // A text is made when it is read: only a search reads them all.
    const bool byText = !filter.text.isEmpty();
    const int count = std::min(int(m_tags.size()), int(messages->list().size()));
    // The flags match m_tags in length, so both can be indexed together; a tag beyond the end of
    // the list stays hidden.
    m_shown = QVector<bool>(m_tags.size(), false);
    for (int i = 0; i < count; ++i)
        m_shown[i] = filter.accepts(m_tags.at(i), byText ? messages->list().text(i) : QString());
    m_page.lblMessageCounts->setText(topicCounts(m_tags, m_shown, m_neverPassed));

    // The groups of one grouping mean nothing in the other.
    if (chosenGrouping() != m_grouping)
        m_opened.clear();
    m_grouping = chosenGrouping();
    if (m_grouping == MessageGrouping::None)
        showRows();
    else
        showGroups();
}

void MessageFilterBar::showRows()
{
    StringGrid *grid = m_page.sgrdMessage;
    // Without groups here, a click on a message row finds nothing to open or close.
    m_groups.reset();
    const std::shared_ptr<const MessageCells> messages = m_messages.lock();
    // After grouping the plain list has to return to the grid before rows are hidden, because the
    // loop below takes message i to be row fixedRows() + i.
    if (grid->gridModel()->textGrid().source != messages)
        grid->setSource(messages);
    const int rows = std::min(int(m_shown.size()), grid->rowCount() - grid->fixedRows());
    for (int i = 0; i < rows; ++i)
        grid->setRowVisible(grid->fixedRows() + i, m_shown.at(i));
    // The person card command must not open a message the filter hides.
    if (grid->currentRow() >= 0 && !grid->isRowVisible(grid->currentRow()))
        grid->selectionModel()->clear();
}

void MessageFilterBar::showGroups()
{
    const QList<MessageTopic> counted = countedTopics(m_neverPassed);
    QVector<int> ungrouped;
    // Messages that pass the filter but whose topic is not counted, such as Status, are handed
    // over separately, as they belong to no counted topic.
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_shown[i] && !counted.contains(m_tags[i].topic))
            ungrouped.append(i);
    auto groups = std::make_shared<const GroupedMessageCells>(
        m_messages.lock(), ungrouped, groupMessages(m_tags, m_shown, m_grouping, m_neverPassed, m_divisions), m_opened);
    // The weak reference is taken before the move below, which leaves the local pointer empty and
    // the grid holding the groups.
    m_groups = groups;
    m_page.sgrdMessage->setSource(std::move(groups));
}

// A click on a group's row opens or closes it; the row stays current.
void MessageFilterBar::sgrdMessageClick(int, int row)
{
    int group = -1;
    qint64 key = 0;
    // The key is copied out so that this lock ends before showGroups replaces the groups.
    if (const std::shared_ptr<const GroupedMessageCells> groups = m_groups.lock()) {
        group = groups->groupAtRow(row);
        key = group >= 0 ? groups->groups().at(group).key : 0;
    }
    if (group < 0)
        return;
    // remove() returns true if the key was there, so an open group closes here and a closed one is
    // inserted as open.
    if (!m_opened.remove(key))
        m_opened.insert(key);
    showGroups();
    StringGrid *grid = m_page.sgrdMessage;
    // The groups were rebuilt from the same flags and grouping, so the index still names the
    // clicked group, but its row must be asked of the new object.
    const int groupRow = m_groups.lock()->rowOfGroup(group);
    grid->setCurrentCell(TextCol, groupRow);
    // The model's index leaves out the fixed rows, while setCurrentCell counts them: with one
    // fixed row, grid row 4 is model row 3.
    grid->scrollTo(grid->gridModel()->index(groupRow - grid->fixedRows(), TextCol), QAbstractItemView::PositionAtTop);
}

} // namespace Orven02
