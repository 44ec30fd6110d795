#include "systemmessages.h"

#include "messagecells.h"
#include "messagelist.h"
#include "pagecontrol.h"

#include "kit/actionstatus.h"
#include "kit/appsettings.h"
#include "kit/busyscope.h"
#include "kit/columnsizing.h"
#include "kit/dialogopeners.h"
#include "kit/handover.h"
#include "kit/mainframe.h"
#include "kit/pagebuilder.h"
#include "organizations/pageorganization.h"
#include "system/clock.h"
#include "ui/handlerguard.h"
#include "ui/stringgrid.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

namespace Orven02 {

using namespace MessageGridLayout;

SystemMessages::SystemMessages(MainFrame &frame, PageOrganization &organizationPage, PageControl &controlPage,
                               QObject *parent)
    : QObject(parent), m_frame(frame), m_organizationPage(organizationPage), m_controlPage(controlPage),
      m_filterBar(organizationPage)
{
    StringGrid *grid = organizationPage.sgrdMessage;
    // FillMessages copies row 0 of the grid into each new source, so a caption set once here
    // survives every refresh.
    grid->setCell(KindCol, 0, QStringLiteral("GridColumn"));
    grid->setColVisible(KindCol, false);
    grid->setColTitleBold(TextCol, true);
    // The colour is looked up from the hidden kind cell of the same row whenever it is asked for,
    // so it follows new contents by itself. An invalid QColor means the column has no colour of
    // its own.
    grid->gridModel()->setForegroundProvider([grid](int col, int row) {
        return col == TextCol ? messageColour(grid->cell(KindCol, row)) : QColor();
    });
    // Mouse presses over the rows go to the viewport of a scroll area, so a filter on the grid
    // itself would not see them.
    grid->viewport()->installEventFilter(this);
    connect(organizationPage.tbtnRefreshMessage, &QToolButton::clicked, this,
            Handlers::guarded(this, &SystemMessages::tbtnRefreshMessageClick));
    connect(organizationPage.tbtnOpenPersonCard, &QToolButton::clicked, this,
            Handlers::guarded(this, &SystemMessages::sgrdMessageDblClick));
    connect(grid, &StringGrid::cellDoubleClicked, this, Handlers::guarded(this, &SystemMessages::sgrdMessageDblClick));
}

// A database that cannot be read is reported by the caller: the refresh
// button's handler, or the main window, which stays quiet about a database
// it has already reported at start.
void SystemMessages::RefreshMessages()
{
    refresh(ControlTableBuild::Always);
}

// A control table built since the last write (by its page, or after a quick
// instruction) is what a build would give again: the messages read it as it is.
void SystemMessages::RefreshMessagesIfChanged()
{
    if (m_messagesLoaded.isCurrent(messagesInputs()))
        applyLayout();
    else
        refresh(ControlTableBuild::WhenChanged);
}

void SystemMessages::refresh(ControlTableBuild build)
{
    const BusyScope busy(m_frame);
    applyLayout();
    const auto loading = m_messagesLoaded.loading(messagesInputs());
    // The list shown goes before the control table and the next list are built.
    m_filterBar.dropMessages();
    m_organizationPage.sgrdMessage->releaseCells();
    if (build == ControlTableBuild::Always)
        m_controlPage.BuildControlTable();
    else
        m_controlPage.BuildControlTableIfChanged();
    m_filterBar.setMessages(FillMessages(*m_organizationPage.sgrdMessage, *m_controlPage.sgrdControl),
                            AppSetings.ConsiderInstructionProfessions ? NeverPassedTopic::Counted
                                                                      : NeverPassedTopic::Absent);
}

// The messages follow the control table's order of persons.
QVariantList SystemMessages::messagesInputs() const
{
    // Whatever setting changes the messages has to be listed here. Otherwise
    // RefreshMessagesIfChanged would find the state current and keep the old rows.
    return {AppSetings.Organization.ID, m_controlPage.ControlOrderBy, AppSetings.ConsiderInstructionProfessions};
}

void SystemMessages::applyLayout()
{
    // The splitter goes first because the column widths are worked out from the grid's width.
    PageBuilder::setFirstPaneSize(m_organizationPage.spltOrg,
                                  applyMinimum(AppSetings.SpliteOrgPosition, SplitterMinimum::Messages));
    StringGrid *grid = m_organizationPage.sgrdMessage;
    for (const ColumnWidth &width : messageColumnWidths(grid->width()))
        grid->setColWidth(width.column, width.width);
}

void SystemMessages::tbtnRefreshMessageClick()
{
    RefreshMessages();
}

void SystemMessages::sgrdMessageDblClick()
{
    StringGrid *grid = m_organizationPage.sgrdMessage;
    bool isNumber = false;
    const qint64 personId = grid->cell(PersonCol, grid->currentRow()).toLongLong(&isNumber);
    if (!isNumber || personId == 0)
        return;
    {
        const ActionStatus actionStatus(m_frame, QStringLiteral("Изменить запись о сотруднике..."));
        CurrentPersonID = personId;
        DialogOpeners::show(SharedDialog::PersonCard, &m_organizationPage);
    }
    followWrites();
}

// What the card wrote shows once it closes, the list kept at the same row.
void SystemMessages::followWrites()
{
    if (AppSetings.RefreshAuto != 1)
        return;
    StringGrid *grid = m_organizationPage.sgrdMessage;
    const int row = grid->currentRow();
    const int scrolled = grid->verticalScrollBar()->value();
    RefreshMessagesIfChanged();
    if (row >= grid->fixedRows() && row < grid->rowCount() && grid->isRowVisible(row) && grid->currentRow() != row) {
        grid->setCurrentCell(TextCol, row);
        grid->verticalScrollBar()->setValue(scrolled);
    }
}

void SystemMessages::sgrdMessageMouseDown(const QPoint &pos)
{
    StringGrid *grid = m_organizationPage.sgrdMessage;
    // indexAt expects viewport coordinates, which the event already carries because the viewport
    // is the watched object. A press below the last row gives an invalid index and leaves the
    // selection alone.
    const QModelIndex index = grid->indexAt(pos);
    if (index.isValid())
        grid->setCurrentIndex(index);
}

// A right press alone, without another button or a modifier key, selects
// the message under the mouse.
bool SystemMessages::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // button() is the one that caused the event, buttons() the whole set held down, so the
        // second test fails while the left button is also pressed.
        if (mouse->button() == Qt::RightButton && mouse->buttons() == Qt::RightButton
            && mouse->modifiers() == Qt::NoModifier)
            Handlers::run([this, mouse] { sgrdMessageMouseDown(mouse->position().toPoint()); });
    }
    // The press is passed on after the selection, so the grid still handles it as usual.
    return QObject::eventFilter(watched, event);
}

QVector<MessageTag> FillMessages(StringGrid &sgrdMessage, const StringGrid &sgrdControl)
{
    QStringList captions;
    for (int col = 0; col < Cols; ++col)
        captions << sgrdMessage.cell(col, 0);
    sgrdMessage.releaseCells(); // as large as the list about to be collected
    const QDateTime now = Clock::now();
    // The table as built keeps its pass days: no date is read back from its text.
    const auto table = std::dynamic_pointer_cast<const ControlTable>(sgrdControl.gridModel()->textGrid().source);
    SystemMessageList list = table
        ? collectSystemMessages(AppSetings.DataBasePath, AppSetings.Organization.ID, *table, now)
        : collectSystemMessages(AppSetings.DataBasePath, AppSetings.Organization.ID,
                                ControlGridTexts{sgrdControl.colCount(), sgrdControl.rowCount(),
                                                 [&sgrdControl](int col, int row) { return sgrdControl.cell(col, row); }},
                                now);
    QVector<MessageTag> tags;
    tags.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        tags.append({list.messages[std::size_t(i)].topic, list.divisionId(i)});
    sgrdMessage.setSource(std::make_shared<const MessageCells>(std::move(captions), std::move(list)));
    return tags;
}

} // namespace Orven02
