/*
 * Fills the topic and division lists above the message grid, shows the counts and hides the rows
 * the chosen filter does not accept. A new message list comes in through setMessages, which stores
 * the tags, refreshes both lists and ends in applyFilter; a choice in a list or a pause in typing
 * leads there directly. Tags and rows are matched by position alone, so the grid must be filled
 * before setMessages is called, in the order of the tags.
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

namespace {
constexpr int kTypingPauseMs = 250;
// Item data of the "all messages" entry; it must differ from every MessageTopic value, and those
// start at 0.
constexpr int kAnyTopic = -1;
} // namespace

MessageFilterBar::MessageFilterBar(PageOrganization &page, QObject *parent)
    : QObject(parent), m_page(page)
{
    fillTopics(NeverPassedTopic::Absent);
    page.cmbMessageDivision->addItem(QStringLiteral("Все подразделения"), QVariant::fromValue(qint64(0)));

    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(kTypingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, Handlers::guarded(this, &MessageFilterBar::applyFilter));
    // Starting a running timer begins its interval again, so the filter runs once, 250 ms after
    // the last change of the text.
    connect(page.txtFindMessage, &QLineEdit::textChanged, &m_typingPause, qOverload<>(&QTimer::start));
    for (QComboBox *list : {page.cmbMessageTopic, page.cmbMessageDivision})
        connect(list, &QComboBox::currentIndexChanged, this, Handlers::guarded(this, &MessageFilterBar::applyFilter));
}

void MessageFilterBar::setMessages(QVector<MessageTag> tags, NeverPassedTopic neverPassed)
{
    m_tags = std::move(tags);
    m_page.lblMessageCounts->setText(topicCounts(m_tags, neverPassed));
    fillTopics(neverPassed);
    fillDivisions();
    applyFilter();
}

// The topic chosen before stays chosen while it is offered.
void MessageFilterBar::fillTopics(NeverPassedTopic neverPassed)
{
    QComboBox *list = m_page.cmbMessageTopic;
    const QList<MessageTopic> topics = countedTopics(neverPassed);
    // One entry more than the topics stands for "all messages"; an equal count is taken as the
    // same topics being shown already.
    if (list->count() == topics.size() + 1)
        return;
    const QVariant chosen = list->currentData();
    // Clearing and adding items would otherwise emit currentIndexChanged and filter by a
    // half-filled list.
    const QSignalBlocker filling(list);
    list->clear();
    list->addItem(QStringLiteral("Все сообщения"), kAnyTopic);
    for (const MessageTopic topic : topics)
        list->addItem(topicCaption(topic), int(topic));
    // A topic no longer offered is not found, and the -1 becomes entry 0, all messages.
    list->setCurrentIndex(std::max(0, list->findData(chosen)));
}

// The division chosen before stays chosen while the organization has it.
void MessageFilterBar::fillDivisions()
{
    QComboBox *list = m_page.cmbMessageDivision;
    const qint64 chosen = IdList::selectedId(list);
    const QSignalBlocker filling(list);
    // Entry 0, "all divisions", was added in the constructor and stays.
    while (list->count() > 1)
        list->removeItem(1);
    TSqlite3Dataset divisions;
    divisions.setFileName(AppSetings.DataBasePath);
    IdList::appendRows(list, divisions, Divisions::divisionListQuery(AppSetings.Organization.ID),
                       QStringLiteral("divTitle"), QStringLiteral("divID"));
    list->setCurrentIndex(std::max(0, list->findData(QVariant::fromValue(chosen))));
}

MessageFilter MessageFilterBar::chosenFilter() const
{
    MessageFilter filter;
    const int topic = m_page.cmbMessageTopic->currentData().toInt();
    if (topic != kAnyTopic)
        filter.topic = MessageTopic(topic);
    filter.divisionId = IdList::selectedId(m_page.cmbMessageDivision);
    filter.text = m_page.txtFindMessage->text().trimmed();
    return filter;
}

void MessageFilterBar::applyFilter()
{
    // This run reads the current text too, so a pending typing run would only repeat it.
    m_typingPause.stop();
    StringGrid *grid = m_page.sgrdMessage;
    const MessageFilter filter = chosenFilter();
    // The grid makes a text when it is read: only a search reads them all.
    const bool byText = !filter.text.isEmpty();
    // The smaller count keeps both m_tags.at(i) and the row number in range if the grid and the
    // tags differ in length.
    const int rows = std::min(int(m_tags.size()), grid->rowCount() - grid->fixedRows());
    for (int i = 0; i < rows; ++i) {
        const int row = grid->fixedRows() + i;
        grid->setRowVisible(
            row, filter.accepts(m_tags.at(i), byText ? grid->cell(MessageGridLayout::TextCol, row) : QString()));
    }
    // The person card command must not open a message the filter hides.
    if (grid->currentRow() >= 0 && !grid->isRowVisible(grid->currentRow()))
        grid->selectionModel()->clear();
}

} // namespace Orven02
