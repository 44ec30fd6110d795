/*
 * Shows the organization's protocols in a grid and starts the work on them: adding, editing,
 * copying, deleting, filtering, journals and the register. LoadProtocols turns the current
 * condition into a query, runs it in dtsProtocols and fills the grid from there; m_listLoaded
 * remembers the inputs of that load so an unchanged list is not read again. The filter lives in
 * the globals ProtocolWhere and ProtocolFilterOn, and the editor receives its protocol through
 * CurrentProtocolID. setDatabase has to come first, as nothing is loaded while the file name is
 * empty.
 */
#include "pageprotocols.h"

#include "journaldialog.h"
#include "mdlFilterProtocols.h"
#include "mdlregisterexport.h"
#include "protocolfilter.h"
#include "protocolstore.h"

#include "kit/actionstatus.h"
#include "kit/appsettings.h"
#include "kit/bannerpause.h"
#include "kit/dialogopeners.h"
#include "kit/handover.h"
#include "kit/pagebuilder.h"
#include "ui/datagrid.h"
#include "ui/dialogrunner.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Orven02 {

// Only builds the controls and reads no data; the list stays empty until setDatabase and a load.
PageProtocols::PageProtocols(MainFrame &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("tshProtocols"));
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlPrptpcolsTop"),
                                              QStringLiteral("Протоколы проверки знаний"));
    named(PageBuilder::headerCaption(header), "lblInstructionsTop2");
    lblStateFilter = named(new QLabel(QStringLiteral("Внимание! Включен фильтр!")), "lblStateFilter");
    lblStateFilter->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblStateFilter->setVisible(false);
    header->layout()->addWidget(lblStateFilter);

    tlbProtocols = PageBuilder::toolBar(QStringLiteral("tlbProtocols"));
    tbntNewProtocol = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbntNewProtocol"),
                                              QStringLiteral("Добавить протокол"), Icons::Icon::Add, this,
                                              &PageProtocols::tbntNewProtocolClick);
    tbtnEditProtocol = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnEditProtocol"),
                                               QStringLiteral("Редактировать протокол"), Icons::Icon::Edit, this,
                                               &PageProtocols::tbtnEditProtocolClick);
    tbtnDeleteProtocol = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnDeleteProtocol"),
                                                 QStringLiteral("Удалить протокол"), Icons::Icon::Delete, this,
                                                 &PageProtocols::tbtnDeleteProtocolClick);
    PageBuilder::separator(tlbProtocols, QStringLiteral("sepProtocols"));
    tbtnSetFilter = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnSetFilter"),
                                            QStringLiteral("Установить фильтр"), Icons::Icon::SetFilter, this,
                                            &PageProtocols::tbtnSetFilterClick);
    tbtnDeleteFilter = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnDeleteFilter"),
                                               QStringLiteral("Отключить фильтр"), Icons::Icon::RemoveFilter, this,
                                               &PageProtocols::tbtnDeleteFilterClick);
    tbntCopyProtocol = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbntCopyProtocol"),
                                               QStringLiteral("Создать протокол на основе"),
                                               Icons::Icon::CopyProtocol, this, &PageProtocols::tbntCopyProtocolClick);
    tbtnJournals = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnJournals"),
                                           QStringLiteral("Журналы инструктажей…"), Icons::Icon::Print, this,
                                           &PageProtocols::tbtnJournalsClick);
    tbtnRegister = PageBuilder::toolButton(tlbProtocols, QStringLiteral("tbtnRegister"),
                                           QStringLiteral("Реестр обученных по охране труда"),
                                           Icons::Icon::ExportSpreadsheet, this, &PageProtocols::tbtnRegisterClick);

    dbgProtocols = named(new DataGrid, "dbgProtocols");
    // Field names are plain ASCII, but the titles are Cyrillic in UTF-8, hence the two different
    // conversions.
    auto titled = [](const char *field, const char *title) {
        return GridColumn{.field = QString::fromLatin1(field), .title = QString::fromUtf8(title), .boldTitle = true};
    };
    // prtID and prtReason have no title. prtID must stay among the columns, because currentField
    // reads the selected protocol's key from it for editing, copying and deleting.
    dbgProtocols->setColumns({{QStringLiteral("prtID"), QString(), false},
                              titled("prtNum", "Номер"),
                              titled("prtDate", "Дата создания"),
                              titled("TitleInstr", "Наименование инструктажа"),
                              titled("TitleDiv", "Подразделение"),
                              {QStringLiteral("prtReason"), QString(), false},
                              titled("fReason", "Причина проведения"),
                              titled("prtStatus", "Статус документа")});
    dbgProtocols->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // Most entries share their handlers with the toolbar, so both ways behave the same. The
    // register is reached from the toolbar only.
    pmnProtocols = PageBuilder::popupMenu<PageProtocols>(
        QStringLiteral("pmnProtocols"), this,
        {{"mnuAddProtocol", "Добавить протокол", Icons::Icon::Add, &PageProtocols::tbntNewProtocolClick},
         {"mnuCopyProtocol", "Создать на основе", Icons::Icon::CopyProtocol, &PageProtocols::tbntCopyProtocolClick},
         {"mnuEditProtocol", "Редактировать протокол", Icons::Icon::Edit, &PageProtocols::tbtnEditProtocolClick},
         {"mnuDeleteProtocol", "Удалить протокол", Icons::Icon::Delete, &PageProtocols::tbtnDeleteProtocolClick},
         {nullptr},
         {"mnuSetFilter", "Установить фильтр", Icons::Icon::SetFilter, &PageProtocols::tbtnSetFilterClick},
         {"mnuClearFilter", "Отключить фильтр", Icons::Icon::RemoveFilter, &PageProtocols::tbtnDeleteFilterClick},
         {nullptr},
         {"mnuJournals", "Журналы инструктажей…", Icons::Icon::Print, &PageProtocols::tbtnJournalsClick}});
    PageBuilder::attachPopup(dbgProtocols, pmnProtocols);
    // A double click on a row is the same as the edit button.
    connect(dbgProtocols, &DataGrid::rowDoubleClicked, this,
            Handlers::guarded(this, &PageProtocols::tbtnEditProtocolClick));

    QWidget *area = PageBuilder::listArea(QStringLiteral("sideProtocols"), header, tlbProtocols, dbgProtocols);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

// Only names the file and the table; nothing is opened or read until the next load. The new path
// counts as a changed input, so LoadProtocolsIfChanged will then reload.
void PageProtocols::setDatabase(const QString &path)
{
    dtsProtocols.setFileName(path);
    dtsProtocols.setTableName(QStringLiteral("tblProtocols"));
}

// Sets the condition back to the current organization without reading the list again; the caller
// does that. The filter's own settings in ProtocolFilter are left as they are.
void PageProtocols::resetFilter()
{
    ProtocolFilterOn = false;
    ProtocolWhere = ProtocolList::unfilteredWhere(AppSetings.Organization.ID);
}

// Reads the list anew whatever was loaded before. Actions that may have changed protocols call
// this and not LoadProtocolsIfChanged, which compares only the query's inputs and would not notice
// changed rows.
void PageProtocols::LoadProtocols()
{
    // Comes before the early return, so the filter label is right even when no rows are read.
    showListState();
    // Nothing is read without an organization or a database file, nor while the page is hidden if
    // m_loadWhenSeen is set. In that last case showEvent catches up when the page appears.
    if (AppSetings.Organization.ID == 0 || dtsProtocols.fileName().isEmpty() || (m_loadWhenSeen && !isVisible()))
        return;
    // The inputs are taken before the query runs, and the object lives to the end of the method,
    // so it spans the closing, the opening and the filling of the grid.
    const auto loading = m_listLoaded.loading(listInputs());
    const SqlCommand list = ProtocolList::query(listWhere());
    // The dataset still holds the previous result; it is closed before it gets a new query.
    dtsProtocols.close();
    dtsProtocols.setSQL(list.sql, list.params);
    dtsProtocols.open();
    dbgProtocols->loadFrom(dtsProtocols);
}

// The cheap variant for a page that is merely shown again: if condition, parameters and file are
// the same as at the last load, only the label and the column sizes are refreshed.
void PageProtocols::LoadProtocolsIfChanged()
{
    if (m_listLoaded.isCurrent(listInputs()))
        showListState();
    else
        LoadProtocols();
}

void PageProtocols::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget already counts as visible inside its show event, so the visibility test in
    // LoadProtocols does not stop this load. Without m_loadWhenSeen, showing the page reads
    // nothing.
    if (m_loadWhenSeen)
        Handlers::run([this] { LoadProtocolsIfChanged(); });
}

void PageProtocols::showListState()
{
    emit sizeColumnsRequested();
    lblStateFilter->setVisible(ProtocolFilterOn);
}

// Unfiltered, the list follows the current organization.
SqlCommand PageProtocols::listWhere() const
{
    return ProtocolFilterOn ? ProtocolWhere : ProtocolList::unfilteredWhere(AppSetings.Organization.ID);
}

// All that decides which rows the list holds. Switching the organization changes it through the
// unfiltered condition, a new filter through ProtocolWhere, and another database through the file
// name.
QVariantList PageProtocols::listInputs() const
{
    const SqlCommand where = listWhere();
    return {where.sql, where.params, dtsProtocols.fileName()};
}

// Reads the selected row of the grid, not the database. Callers take an empty prtID to mean that
// no protocol is selected and do nothing.
QString PageProtocols::currentField(const char *field) const
{
    return dbgProtocols->currentText(QString::fromLatin1(field));
}

// A protocol belongs to an organization, so without one the editor is not opened.
void PageProtocols::tbntNewProtocolClick()
{
    if (AppSetings.Organization.ID == 0)
        return;
    {
        const ActionStatus status(m_frame, QStringLiteral("Добавить протокол..."));
        // 0 asks the editor for a new protocol. The inner block ends the status text before the
        // list is read again. The reload follows even if the editor was cancelled.
        CurrentProtocolID = 0;
        DialogOpeners::show(SharedDialog::ProtocolEditor, this);
    }
    LoadProtocols();
}

// The same row position is selected again, not necessarily the same
// protocol: the edited one may have moved in the date order.
void PageProtocols::tbtnEditProtocolClick()
{
    const QString protocolID = currentField("prtID");
    if (protocolID.isEmpty())
        return;
    // Remembered before the editor opens, because the reload fills the grid anew.
    const int row = dbgProtocols->currentRowIndex();
    const ActionStatus status(m_frame, QStringLiteral("Изменить протокол..."));
    CurrentProtocolID = protocolID.toLongLong();
    DialogOpeners::show(SharedDialog::ProtocolEditor, this);
    LoadProtocols();
    // Keeps the position inside the new list: with row 4 remembered and only 4 rows left, row 3 is
    // selected. An empty list gives -1.
    dbgProtocols->setCurrentRowIndex(std::min(row, dbgProtocols->rowCountLoaded() - 1));
}

void PageProtocols::tbntCopyProtocolClick()
{
    const QString protocolID = currentField("prtID");
    if (protocolID.isEmpty())
        return;
    {
        const ActionStatus status(m_frame, QStringLiteral("Создать протокол на основе..."));
        // The minus sign tells the editor to start a new protocol from this one: key 57 is passed
        // as -57, and protocol 57 itself is not edited.
        CurrentProtocolID = -protocolID.toLongLong();
        DialogOpeners::show(SharedDialog::ProtocolEditor, this);
    }
    LoadProtocols();
}

// The protocol goes first, then its rows, in one transaction (a save of it
// on a server meanwhile ends before its rows are read, so none is left
// behind); the list loses the row in place. When the database refuses, both stay and the list is
// read again to show them.
void PageProtocols::tbtnDeleteProtocolClick()
{
    const QString protocolID = currentField("prtID");
    if (protocolID.isEmpty())
        return;
    const ActionStatus status(m_frame, QStringLiteral("Удаление протокола..."));
    // Asked before anything is touched, naming the protocol by the number and date shown in the
    // grid. A refusal leaves both the dataset and the database unchanged.
    if (!Messages::question(QStringLiteral("Удалить протокол № %1 от %2?")
                                .arg(currentField("prtNum"), currentField("prtDate"))))
        return;
    // The grid's row index is used as the dataset's record number. This works because the grid was
    // filled from the same dataset in the same order; sorting only one of them would delete the
    // wrong protocol.
    dtsProtocols.setRecNo(dbgProtocols->currentRowIndex());
    dtsProtocols.deleteRecord();
    try {
        // Sends the deletion together with the command that removes the protocol's rows, so both
        // succeed or fail as one.
        dtsProtocols.applyUpdates({ProtocolStore::deleteItemsCommand(protocolID.toLongLong())});
    } catch (...) {
        // By now the dataset has lost the record though the database still has it; reading again
        // brings it back. The exception is then passed on, so the failure is not hidden.
        LoadProtocols();
        throw;
    }
    // The dataset already lacks the record, so the grid is refilled from it without a new query.
    dbgProtocols->loadFrom(dtsProtocols);
}

void PageProtocols::tbtnSetFilterClick()
{
    {
        const ActionStatus status(m_frame, QStringLiteral("Настройка фильтра протоколов..."));
        const BannerPause bannerStill;
        TfrmFilterProtocol filter(this);
        // The dialog works on its own copies, and the globals take them over only on acceptance,
        // so cancelling keeps the earlier filter. The two are set together because listWhere uses
        // ProtocolWhere only while ProtocolFilterOn is true.
        if (DialogRunner::exec(filter) == QDialog::Accepted) {
            ProtocolWhere = filter.ProtocolWhere;
            ProtocolFilterOn = filter.ProtocolFilterOn;
        }
    }
    LoadProtocols();
}

// The journals are for the current organization, so without one the dialog is not opened. The list
// is not read again afterwards.
void PageProtocols::tbtnJournalsClick()
{
    if (AppSetings.Organization.ID == 0)
        return;
    const ActionStatus status(m_frame, QStringLiteral("Журналы инструктажей..."));
    const BannerPause bannerStill;
    TfrmJournals journals(this);
    DialogRunner::exec(journals);
}

void PageProtocols::tbtnDeleteFilterClick()
{
    if (!Messages::question(QStringLiteral("Отменить фильтр протоколов?")))
        return;
    // resetFilter covers only the condition and its flag, so the filter's settings are put back to
    // their defaults here.
    ProtocolFilter = TFilterProtocol();
    resetFilter();
    LoadProtocols();
}

// The dialog has its own period and instruction; neither the selected row nor the page's filter is
// passed to it.
void PageProtocols::tbtnRegisterClick()
{
    TfrmRegisterExport dialog(this);
    DialogRunner::exec(dialog);
}

} // namespace Orven02
