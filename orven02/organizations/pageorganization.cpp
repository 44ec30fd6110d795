/*
 * Builds the page in three parts, a strip on top and a splitter with the message pane over the
 * task pane, and runs the task list. The checked radio button and the group box choose a query,
 * LoadTasks runs it on dtsTasks and copies the rows into grdTasks, and the row actions read the
 * selected task back from the grid. Adding and editing pass the task's key through CurrentTaskID,
 * which must be set before the editor opens. The actions finish by refreshing the grid, and
 * nothing loads until setDatabase has named the file. The message controls are only laid out here.
 */
#include "pageorganization.h"

#include "mdlTask.h"
#include "tasklist.h"
#include "taskstore.h"

#include "data/apperror.h"
#include "kit/actionstatus.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "kit/mainframe.h"
#include "kit/pagebuilder.h"
#include "system/clock.h"
#include "ui/datagrid.h"
#include "ui/dialogrunner.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orven02 {

namespace {
constexpr int kTopStripHeight = 72;
constexpr int kMessagesPaneDesignHeight = 300;
constexpr int kDonePictureWidth = 24;
// Long division titles are read whole in the open list.
constexpr int kDivisionListLetters = 24;
} // namespace

PageOrganization::PageOrganization(MainFrame &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("tshOrganization"));
    // The two panes are built as arguments of one call, and C++ leaves their order open, so
    // buildMessages and buildTasks must not use each other's widgets. The strip is built later
    // still, so neither may touch its labels.
    spltOrg = PageBuilder::splitter(Qt::Vertical, QStringLiteral("spltOrg"), buildMessages(), buildTasks(), this);
    PageBuilder::setFirstPaneSize(spltOrg, kMessagesPaneDesignHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopStrip());
    // Only the splitter has a stretch factor, so it takes the height left over by the fixed strip.
    layout->addWidget(spltOrg, 1);
}

QWidget *PageOrganization::buildTopStrip()
{
    pnlOrgSheet = named(new QFrame, "pnlOrgSheet");
    pnlOrgSheet->setFixedHeight(kTopStripHeight);

    imgOrg = named(new QLabel, "imgOrg");
    imgOrg->setFixedSize(48, 48);
    imgOrg->setPixmap(Icons::picture(Icons::Picture::OrganizationEmblem, QSize(48, 48)));

    Label1 = named(new QLabel(QStringLiteral("Охрана труда в организации:")), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(16);
    Label1->setFont(bold);

    stxCurOrgTitle = named(new QLabel(QStringLiteral("Нет текущей организации")), "stxCurOrgTitle");
    stxCurOrgTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stxCurOrgTitle->setFont(bold);
    stxCurOrgTitle->setStyleSheet(QStringLiteral("color: #0000C0; padding: 2px 6px;"));

    btnChangeOrg = named(new QToolButton, "btnChangeOrg");
    btnChangeOrg->setText(QStringLiteral("..."));
    btnChangeOrg->setToolTip(QStringLiteral("Выбрать текущую организацию"));

    imgAdv = named(new QLabel, "imgAdv");
    imgAdv->setFixedSize(320, 50);
    imgAdv->setCursor(Qt::PointingHandCursor);

    auto *layout = new QHBoxLayout(pnlOrgSheet);
    // The margins must leave room for the pictures: 72 of strip height less 8 above and 8 below is
    // 56, enough for the 48 high emblem and the 50 high imgAdv.
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(imgOrg);
    layout->addWidget(Label1);
    layout->addWidget(stxCurOrgTitle);
    layout->addWidget(btnChangeOrg);
    layout->addStretch(1);
    layout->addWidget(imgAdv, 0, Qt::AlignTop | Qt::AlignRight);
    return pnlOrgSheet;
}

QWidget *PageOrganization::buildMessages()
{
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlMessageTop"), QStringLiteral("Сообщения"));
    named(PageBuilder::headerCaption(header), "lblMessageTop");
    lblMessageCounts = named(new QLabel, "lblMessageCounts");
    lblMessageCounts->setContentsMargins(12, 0, 0, 0);
    lblMessageCounts->setToolTip(
        QStringLiteral("Число показанных сообщений каждого вида; при фильтре — и число во всём списке"));
    // The cast is unchecked, so the header panel's layout has to be a QHBoxLayout. Index 1 puts
    // the counts directly after the header's first item.
    static_cast<QHBoxLayout *>(header->layout())->insertWidget(1, lblMessageCounts);

    tlbrMessage = PageBuilder::toolBar(QStringLiteral("tlbrMessage"));
    tbtnRefreshMessage = PageBuilder::toolButton(tlbrMessage, QStringLiteral("tbtnRefreshMessage"),
                                                 QStringLiteral("Обновить таблицу сообщений"), Icons::Icon::Refresh);
    tbtnOpenPersonCard = PageBuilder::toolButton(tlbrMessage, QStringLiteral("tbtnOpenPersonCard"),
                                                 QStringLiteral("Открыть карточку сотрудника"),
                                                 Icons::Icon::OpenPersonCard);
    PageBuilder::separator(tlbrMessage, QStringLiteral("sepMessageFilter"));
    cmbMessageTopic = named(new QComboBox, "cmbMessageTopic");
    cmbMessageTopic->setToolTip(QStringLiteral("Показать сообщения одного вида"));
    cmbMessageDivision = named(new QComboBox, "cmbMessageDivision");
    cmbMessageDivision->setToolTip(QStringLiteral("Показать сообщения о сотрудниках одного подразделения"));
    // The box is sized by a fixed number of letters instead of its longest item, so a long title
    // cannot stretch the toolbar.
    cmbMessageDivision->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbMessageDivision->setMinimumContentsLength(kDivisionListLetters);
    txtFindMessage = named(new QLineEdit, "txtFindMessage");
    txtFindMessage->setPlaceholderText(QStringLiteral("Найти в тексте"));
    txtFindMessage->setClearButtonEnabled(true);
    txtFindMessage->setMaximumWidth(260);
    cmbMessageGroup = named(new QComboBox, "cmbMessageGroup");
    cmbMessageGroup->setToolTip(QStringLiteral("Свернуть длинный список в группы с числом сообщений"));
    // The casts give the braced list a single element type, without which the loop would not
    // compile. The order of the list is the order on the toolbar.
    for (QWidget *filter : {static_cast<QWidget *>(cmbMessageTopic), static_cast<QWidget *>(cmbMessageDivision),
                            static_cast<QWidget *>(txtFindMessage), static_cast<QWidget *>(cmbMessageGroup)})
        tlbrMessage->addWidget(filter);

    sgrdMessage = named(new StringGrid, "sgrdMessage");
    sgrdMessage->setColCount(3);
    // The only row is the fixed heading, so the grid starts with no messages. setCell takes the
    // column first, then the row.
    sgrdMessage->setRowCount(1);
    sgrdMessage->setFixedRows(1);
    sgrdMessage->setCell(1, 0, QStringLiteral("Сообщение"));
    sgrdMessage->setCell(2, 0, QStringLiteral("PersonID"));
    sgrdMessage->setColTitleAlignment(1, Qt::AlignCenter);
    // The PersonID column stays in the grid but hidden, so a row can carry the key without showing
    // it to the user.
    sgrdMessage->setColVisible(2, false);
    sgrdMessage->setRowSelect(true);
    sgrdMessage->setAlternatingColors(true);

    return PageBuilder::listArea(QStringLiteral("sideMessages"), header, tlbrMessage, sgrdMessage);
}

QWidget *PageOrganization::buildTasks()
{
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlTasks"), QStringLiteral("Задачи"));
    auto *headerLayout = static_cast<QHBoxLayout *>(header->layout());
    auto *showLabel = named(new QLabel(QStringLiteral("Показать задачи:")), "lblShowTasks");
    optAllTask = named(new QRadioButton(QStringLiteral("Все")), "optAllTask");
    // Checked before the toggled signals are connected below, so building the page does not start
    // a load.
    optAllTask->setChecked(true);
    optDoneTask = named(new QRadioButton(QStringLiteral("Выполненные")), "optDoneTask");
    optNotDoneTask = named(new QRadioButton(QStringLiteral("Не выполненные")), "optNotDoneTask");
    optGroup = named(new QRadioButton(QStringLiteral("Группы:")), "optGroup");
    cmbGroupTask = named(new QComboBox, "cmbGroupTask");
    cmbGroupTask->setMinimumWidth(160);
    // Adding the radio buttons to the header's layout gives them one parent, and Qt makes radio
    // buttons of one parent exclusive. Moved to different parents, they could be checked together.
    for (QWidget *widget : {static_cast<QWidget *>(showLabel), static_cast<QWidget *>(optAllTask),
                            static_cast<QWidget *>(optDoneTask), static_cast<QWidget *>(optNotDoneTask),
                            static_cast<QWidget *>(optGroup), static_cast<QWidget *>(cmbGroupTask)})
        headerLayout->addWidget(widget);

    tlbrTasks = PageBuilder::toolBar(QStringLiteral("tlbrTasks"));
    tbtnNewTask = PageBuilder::toolButton(tlbrTasks, QStringLiteral("tbtnNewTask"),
                                          QStringLiteral("Создать новую задачу"), Icons::Icon::Add, this,
                                          &PageOrganization::tbtnNewTaskClick);
    tbtnEditTask = PageBuilder::toolButton(tlbrTasks, QStringLiteral("tbtnEditTask"),
                                           QStringLiteral("Редактировать задачу"), Icons::Icon::Edit, this,
                                           &PageOrganization::tbtnEditTaskClick);
    tbtnDeleteTask = PageBuilder::toolButton(tlbrTasks, QStringLiteral("tbtnDeleteTask"),
                                             QStringLiteral("Удалить задачу"), Icons::Icon::Delete, this,
                                             &PageOrganization::tbtnDeleteTaskClick);
    PageBuilder::separator(tlbrTasks, QStringLiteral("sepTasks"));
    tbtnMarkTask = PageBuilder::toolButton(tlbrTasks, QStringLiteral("tbtnMarkTask"),
                                           QStringLiteral("Отметить задачу как выполненную"), Icons::Icon::MarkDone,
                                           this, &PageOrganization::tbtnMarkTaskClick);

    grdTasks = named(new DataGrid, "grdTasks");
    // The field names and their order are both relied on. tskID is read by selectedTaskID, tskDone
    // and tskDateExpiration by taskPicture, and tskDescription by the questions. tskDone has to
    // stay at index 1, the number used for the picture, its width and the resize handler.
    grdTasks->setColumns({{QStringLiteral("tskID"), QString(), false},
                          {QStringLiteral("tskDone"), QString(), true, true},
                          {QStringLiteral("tskDateReg"), QString(), false},
                          {QStringLiteral("tskDateExpiration"), QStringLiteral("Срок"), true},
                          {QStringLiteral("tskGroup"), QStringLiteral("Группа"), true},
                          {QStringLiteral("tskDescription"), QStringLiteral("Описание"), true},
                          {QStringLiteral("tskResponsible"), QStringLiteral("Ответственный"), true},
                          {QStringLiteral("tskExecutor"), QStringLiteral("Исполнитель"), true},
                          {QStringLiteral("tskNote"), QString(), false}});
    grdTasks->setColWidth(1, kDonePictureWidth);
    grdTasks->setDecoration([this](int row, int column) { return column == 1 ? taskPicture(row) : QIcon(); });

    // The menu entries call the same handlers as the toolbar buttons, so a change to a handler
    // changes both.
    pmnTasks = PageBuilder::popupMenu<PageOrganization>(
        QStringLiteral("pmnTasks"), this,
        {{"mnuNewTask", "Создать новую задачу", Icons::Icon::Add, &PageOrganization::tbtnNewTaskClick},
         {"mnuEditTask", "Редактировать задачу", Icons::Icon::Edit, &PageOrganization::tbtnEditTaskClick},
         {"mnuDeleteTask", "Удалить задачу", Icons::Icon::Delete, &PageOrganization::tbtnDeleteTaskClick},
         {"mnuMarkTask", "Отметить задачу как выполненную", Icons::Icon::MarkDone,
          &PageOrganization::tbtnMarkTaskClick}});
    PageBuilder::attachPopup(grdTasks, pmnTasks);

    // Switching options emits toggled twice, off for the old button and on for the new one.
    // Reacting only to on gives one reload: going from "Все" to "Выполненные" skips the signal of
    // optAllTask and loads on that of optDoneTask.
    for (QRadioButton *option : {optAllTask, optDoneTask, optNotDoneTask, optGroup})
        connect(option, &QRadioButton::toggled, this, Handlers::guarded([this](bool on) {
            if (on)
                optAllTaskChange();
        }));
    connect(cmbGroupTask, &QComboBox::currentIndexChanged, this,
            Handlers::guarded(this, &PageOrganization::cmbGroupTaskChange));
    connect(grdTasks, &DataGrid::rowDoubleClicked, this, Handlers::guarded(this, &PageOrganization::tbtnEditTaskClick));
    connect(grdTasks, &DataGrid::columnResized, this, Handlers::guarded(this, &PageOrganization::grdTasksColumnSized));
    return PageBuilder::listArea(QStringLiteral("sideTasks"), header, tlbrTasks, grdTasks);
}

// Only names the source of the list and reads nothing; a call of LoadTasks must follow to fill the
// grid.
void PageOrganization::setDatabase(const QString &path)
{
    dtsTasks.setFileName(path);
    dtsTasks.setTableName(TaskStore::kTable);
}

// Runs for a resize of any column but puts back only the width of column 1. The test against the
// wanted width also ends the matter if setColWidth reports a resize of its own.
void PageOrganization::grdTasksColumnSized(int column)
{
    // The done picture column keeps its width whatever the user drags.
    if (column == 1 && grdTasks->colWidth(1) != kDonePictureWidth)
        grdTasks->setColWidth(1, kDonePictureWidth);
    grdTasks->setDecoration([this](int row, int column) { return column == 1 ? taskPicture(row) : QIcon(); });
}

// All is the fallback: it is returned when none of the other three buttons is checked.
TaskFilter PageOrganization::checkedFilter() const
{
    if (optDoneTask->isChecked())
        return TaskFilter::Done;
    if (optNotDoneTask->isChecked())
        return TaskFilter::NotDone;
    return optGroup->isChecked() ? TaskFilter::Group : TaskFilter::All;
}

// Fills the grid for the checked filter and, when LoadGroups is set, first rereads the groups in
// use. Callers pass true after a task may have been added or changed, since its group may be new
// or gone, and false when only the filter changed, which keeps the chosen group.
void PageOrganization::LoadTasks(bool LoadGroups)
{
    if (dtsTasks.fileName().isEmpty())
        return;
    try {
        if (LoadGroups) {
            // Clearing and filling the box changes its current index. Unblocked, that would call
            // cmbGroupTaskChange and start a second LoadTasks inside this one.
            const QSignalBlocker quiet(cmbGroupTask);
            cmbGroupTask->clear();
            cmbGroupTask->addItems(TaskStore::taskGroups(dtsTasks));
            // Leaves no group selected, so currentText() is empty when the query below is built.
            cmbGroupTask->setCurrentIndex(-1);
        }
        const SqlCommand query = taskListQuery(checkedFilter(), cmbGroupTask->currentText());
        // taskGroups is handed this same dataset, so the list's own SQL is set only after the
        // groups have been read.
        dtsTasks.close();
        dtsTasks.setSQL(query.sql, query.params);
        dtsTasks.open();
    } catch (const AppError &) {
        // Only an AppError ends here, as a message; other exceptions go on to the caller.
        Messages::plain(QStringLiteral("Unable to connect to table Tasks!\n") + AppSetings.DataBasePath);
        dtsTasks.close();
    }
    // Reached after success and after a handled failure alike, so the grid follows the dataset
    // even when that was just closed.
    grdTasks->loadFrom(dtsTasks);
}

// Derives the picture from the texts in the grid, not from the dataset. Done means exactly the
// text "1". The current day is read on each call, so a picture drawn after midnight goes by the
// new date.
QIcon PageOrganization::taskPicture(int row) const
{
    const std::optional<TaskState> state =
        taskState(grdTasks->text(row, QStringLiteral("tskDone")) == QLatin1String("1"),
                  grdTasks->text(row, QStringLiteral("tskDateExpiration")), Clock::today());
    if (!state)
        return {};
    // There is no default label, so a compiler can warn when a new TaskState is left out.
    // DueOrOverdue breaks out to the last return, which gives every path a result.
    switch (*state) {
    case TaskState::Done:
        return Icons::icon(Icons::Icon::TaskDone);
    case TaskState::MoreThanWeek:
        return Icons::icon(Icons::Icon::TaskNotDone);
    case TaskState::WithinWeek:
        return Icons::icon(Icons::Icon::TaskDueSoon);
    case TaskState::DueOrOverdue:
        break;
    }
    return Icons::icon(Icons::Icon::TaskOverdue);
}

// Serves all four radio buttons, not only the one it is named after. Choosing the group option
// also selects the first group, because a refilled box has none selected. The box is quiet
// meanwhile, so the step from index -1 to 0 does not load the list once before the call below
// loads it.
void PageOrganization::optAllTaskChange()
{
    if (optGroup->isChecked() && cmbGroupTask->count() > 0) {
        const QSignalBlocker quiet(cmbGroupTask);
        cmbGroupTask->setCurrentIndex(0);
    }
    LoadTasks(false);
}

// An empty text, as when nothing is selected, is ignored. optGroup is not tested here:
// checkedFilter still decides the filter, so picking a group does not switch the page to the group
// option.
void PageOrganization::cmbGroupTaskChange()
{
    if (!cmbGroupTask->currentText().isEmpty())
        LoadTasks(false);
}

// Gives 0 when no row is selected, the same value tbtnNewTaskClick uses for a new task. Callers
// for which the difference matters check the row first, as tbtnMarkTaskClick does.
qint64 PageOrganization::selectedTaskID() const
{
    const int row = grdTasks->currentRowIndex();
    return row < 0 ? 0 : grdTasks->text(row, QStringLiteral("tskID")).toLongLong();
}

// CurrentTaskID has to be set before this call. The status object lives until the end of the
// function, through both the dialog and the reload. The dialog's result is not looked at, so the
// list is reloaded however it was closed.
void PageOrganization::openTaskEditor(const QString &status)
{
    const ActionStatus actionStatus(m_frame, status);
    TfrmTask dialog(this);
    DialogRunner::exec(dialog);
    LoadTasks(true);
}

void PageOrganization::tbtnNewTaskClick()
{
    CurrentTaskID = 0;
    openTaskEditor(QStringLiteral("Добавить новую задачу..."));
}

void PageOrganization::tbtnEditTaskClick()
{
    CurrentTaskID = selectedTaskID();
    openTaskEditor(QStringLiteral("Изменить задачу..."));
    // The reload may have moved the task, since the list is ordered by deadline, so it is found
    // again by key and not by its old row number. If the filter no longer shows it, for example a
    // task now done under "Не выполненные", no row matches and the selection is left alone.
    for (int row = 0; row < grdTasks->rowCountLoaded(); ++row)
        if (grdTasks->text(row, QStringLiteral("tskID")).toLongLong() == CurrentTaskID)
            grdTasks->setCurrentRowIndex(row);
}

void PageOrganization::tbtnDeleteTaskClick()
{
    const int row = grdTasks->currentRowIndex();
    if (row < 0)
        return;
    const ActionStatus actionStatus(m_frame, QStringLiteral("Удаление задачи..."));
    if (Messages::question(QStringLiteral("Удалить запись:\n") + grdTasks->text(row, QStringLiteral("tskDescription"))
                           + QLatin1Char('?'))) {
        // The grid's row number is used as the record number, so grid and dataset must hold the
        // same rows in the same order. Sorting or filtering the grid alone would delete a
        // different task.
        dtsTasks.setRecNo(row);
        dtsTasks.deleteRecord();
        try {
            dtsTasks.applyUpdates();
        } catch (...) {
            // Refused (a task someone else changed meanwhile): the list
            // shows again what the database holds, the task included.
            LoadTasks(false);
            // Rethrows the error of applyUpdates, even if LoadTasks has meanwhile caught and
            // reported an AppError of its own.
            throw;
        }
        // The rows come from the dataset without a new query, and the group box keeps its items
        // and its selection.
        grdTasks->loadFrom(dtsTasks);
    }
}

void PageOrganization::tbtnMarkTaskClick()
{
    const int row = grdTasks->currentRowIndex();
    if (row < 0)
        return;
    if (!Messages::question(QStringLiteral("Пометить задачу:\n\"%1\"\nкак выполненную?")
                                .arg(grdTasks->text(row, QStringLiteral("tskDescription")))))
        return;
    // Uses the list's own dataset, so the list has to be loaded again afterwards. If the write
    // throws, the reload is skipped and the grid keeps its rows.
    TaskStore::markTaskDone(dtsTasks, selectedTaskID());
    LoadTasks(true);
}

} // namespace Orven02
