// The staff list of the structure page: its filter by division, the search
// by full name and the commands on persons.

#include "pagestructura.h"
#include "staff.h"

#include "data/datasetaction.h"
#include "kit/actionstatus.h"
#include "kit/appsettings.h"
#include "kit/dialogopeners.h"
#include "kit/handover.h"
#include "kit/pagebuilder.h"
#include "organizations/currentorganization.h"
#include "ui/datagrid.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"

#include <QAction>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

#include <algorithm>

namespace Orven02 {

QWidget *PageStructura::buildPersons()
{
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlPersons"), QStringLiteral("Сотрудники"));
    txtFindPersons = named(new QLineEdit, "txtFindPersons");
    txtFindPersons->setMaximumWidth(260);
    btnSearch = named(new QToolButton, "btnSearch");
    btnSearch->setToolTip(QStringLiteral("Найти по полю ФИО"));
    btnSearch->setIcon(Icons::icon(Icons::Icon::Search));
    btnSearch->setAutoRaise(true);
    // An empty box sends no textChanged at the start, so the disabled state is set by hand here
    // and for mnuFindPerson below; from then on txtFindPersonsChange() keeps both in step.
    btnSearch->setEnabled(false);
    header->layout()->addWidget(txtFindPersons);
    header->layout()->addWidget(btnSearch);

    tlbPersons = PageBuilder::toolBar(QStringLiteral("tlbPersons"));
    tbntNewPerson = PageBuilder::toolButton(tlbPersons, QStringLiteral("tbntNewPerson"),
                                            QStringLiteral("Добавить запись сотрудника"), Icons::Icon::Add, this,
                                            &PageStructura::tbntNewPersonClick);
    tbtnEditPerson = PageBuilder::toolButton(tlbPersons, QStringLiteral("tbtnEditPerson"),
                                             QStringLiteral("Редактировать запись сотрудника"), Icons::Icon::Edit,
                                             this, &PageStructura::tbtnEditPersonClick);
    tbtnDeletePerson = PageBuilder::toolButton(tlbPersons, QStringLiteral("tbtnDeletePerson"),
                                               QStringLiteral("Удалить запись сотрудника"), Icons::Icon::Delete,
                                               this, &PageStructura::tbtnDeletePersonClick);

    dbgPerson = named(new DataGrid, "dbgPerson");
    // The names must match the columns of Staff::staffListQuery(). perID has no heading but must
    // stay in the list: the edit and delete commands read the person's key from it.
    dbgPerson->setColumns({{QStringLiteral("perID"), QString(), false},
                           {QStringLiteral("perTblNum"), QStringLiteral("Таб. номер"), true},
                           {QStringLiteral("perFIO"), QStringLiteral("ФИО"), true},
                           {QStringLiteral("fProfession"), QStringLiteral("Профессия (должность)"), true},
                           {QStringLiteral("fDivision"), QStringLiteral("Подразделение"), true}});

    pmnDGPerson = PageBuilder::popupMenu<PageStructura>(
        QStringLiteral("pmnDGPerson"), this,
        {{"mnuAddPerson", "Добавить запись сотрудника", Icons::Icon::Add, &PageStructura::tbntNewPersonClick},
         {"mnuEditPerson", "Изменить запись сотрудника", Icons::Icon::Edit, &PageStructura::tbtnEditPersonClick},
         {"mnuDeletePerson", "Удалить запись сотрудника", Icons::Icon::Delete, &PageStructura::tbtnDeletePersonClick},
         {"mnuFindPerson", "Найти по полю ФИО", Icons::Icon::Search, &PageStructura::btnSearchClick}});
    // Found by object name, here and in txtFindPersonsChange(). Renaming the entry in one place
    // makes findChild() return null, and the call on it would crash.
    pmnDGPerson->findChild<QAction *>(QStringLiteral("mnuFindPerson"))->setEnabled(false);
    PageBuilder::attachPopup(dbgPerson, pmnDGPerson);

    connect(txtFindPersons, &QLineEdit::textChanged, this,
            Handlers::guarded(this, &PageStructura::txtFindPersonsChange));
    connect(btnSearch, &QToolButton::clicked, this, Handlers::guarded(this, &PageStructura::btnSearchClick));
    connect(dbgPerson, &DataGrid::rowDoubleClicked, this, Handlers::guarded(this, &PageStructura::tbtnEditPersonClick));

    sidePers = PageBuilder::listArea(QStringLiteral("sidePers"), header, tlbPersons, dbgPerson);
    return sidePers;
}

void PageStructura::LoadPersons()
{
    // Leaving here touches neither the list nor m_personsLoaded, so a load put off while the page
    // is hidden is made up for by showEvent().
    if (AppSetings.Organization.ID == 0 || (m_loadWhenSeen && !isVisible()))
        return;
    // Must see the same CurrentDivisionID as the query in the next statement, or the recorded
    // inputs would not describe the rows shown.
    const auto loading = m_personsLoaded.loading(personsInputs());
    // With organization 3, division 0 lists all its persons and division 7 those of division 7
    // alone.
    openOn(dtsPersons, Staff::kTable, Staff::staffListQuery(AppSetings.Organization.ID, CurrentDivisionID));
    dbgPerson->loadFrom(dtsPersons);
}

void PageStructura::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt marks the widget visible before it delivers this event, so the isVisible() test in
    // LoadPersons() passes. The event may also come when a minimized window is restored; asking
    // for changes first avoids a needless reload then. Qt calls this method directly, not through
    // a guarded connection, hence Handlers::run().
    if (m_loadWhenSeen)
        Handlers::run([this] { LoadPersonsIfChanged(); });
}

void PageStructura::LoadPersonsIfChanged()
{
    if (!m_personsLoaded.isCurrent(personsInputs()))
        LoadPersons();
}

QVariantList PageStructura::personsInputs() const
{
    // After a click on division 7 of organization 3 the list was loaded for 3, 7 and the path, but
    // CurrentDivisionID is 0 again. The next comparison is made with 3, 0 and the path, finds a
    // difference and loads the whole organization. Edits to persons don't show up here, so the
    // commands re-read the list themselves.
    return {AppSetings.Organization.ID, CurrentDivisionID, dtsPersons.fileName()};
}

// Re-reads the list with its last statement: the filter stays.
void PageStructura::reopenPersons()
{
    // LoadPersons() would not do: trvDivisionsClick() has already put CurrentDivisionID back to 0,
    // and the division's filter would be lost.
    dtsPersons.open();
    dbgPerson->loadFrom(dtsPersons);
}

void PageStructura::txtFindPersonsChange()
{
    // The text isn't trimmed, so a single blank counts as something to search for.
    const bool hasText = !txtFindPersons->text().isEmpty();
    btnSearch->setEnabled(hasText);
    pmnDGPerson->findChild<QAction *>(QStringLiteral("mnuFindPerson"))->setEnabled(hasText);
}

void PageStructura::btnSearchClick()
{
    // The search always runs over the whole organization.
    CurrentDivisionID = 0;
    // Re-reads the rows even if the whole organization is already listed, and replaces a
    // division's list for good: it isn't restored when the name isn't found.
    LoadPersons();
    // Without a current organization LoadPersons() returns before opening anything, so active() is
    // tested before the search touches the rows. Both cases end in the same message.
    if (!dtsPersons.active() || !Staff::locateFullName(dtsPersons, txtFindPersons->text())) {
        Messages::warning(QStringLiteral("Запись не найдена!"));
        return;
    }
    // The search moves the dataset alone; the grid's highlight has to be brought after it.
    dbgPerson->setCurrentRowIndex(dtsPersons.recNo());
}

void PageStructura::tbntNewPersonClick()
{
    if (!requireCurrentOrganization())
        return;
    const ActionStatus status(m_frame, QStringLiteral("Добавить сотрудника..."));
    // Key 0 stands for a new person; tbtnEditPersonClick() puts an existing key here.
    CurrentPersonID = 0;
    // Taken from the selected node, because CurrentDivisionID no longer holds the clicked
    // division. It is 0 when the root or nothing is selected.
    NewPersonDivisionID = selectedDivisionID();
    DialogOpeners::show(SharedDialog::PersonCard, this);
    reopenPersons();
}

void PageStructura::tbtnEditPersonClick()
{
    // The highlight returns to the same row number, whoever stands there
    // after the list is re-read.
    const int row = dbgPerson->currentRowIndex();
    if (row < 0)
        return;
    const ActionStatus status(m_frame, QStringLiteral("Изменить запись о сотруднике..."));
    // The key is read before the card opens, while the grid still shows the row the user picked.
    CurrentPersonID = dbgPerson->currentText(QStringLiteral("perID")).toLongLong();
    DialogOpeners::show(SharedDialog::PersonCard, this);
    reopenPersons();
    // The list may have become shorter, for instance when the person left the division it is
    // filtered by. With row 4 and 4 rows left the result is min(4, 3) = 3; an empty list gives -1.
    dbgPerson->setCurrentRowIndex(std::min(row, dbgPerson->rowCountLoaded() - 1));
}

void PageStructura::tbtnDeletePersonClick()
{
    if (dbgPerson->currentRowIndex() < 0)
        return;
    const ActionStatus status(m_frame, QStringLiteral("Удаление записи о сотруднике..."));
    if (!Messages::question(Staff::deleteQuestion(dbgPerson->currentText(QStringLiteral("perFIO")))))
        return;
    // Goes through dtsUtility, so dtsPersons keeps its statement and rows until the reload.
    // DivisionHasPersons() works on the same dataset, so neither may count on what the other left
    // in it.
    Staff::deletePerson(dtsUtility, dbgPerson->currentText(QStringLiteral("perID")).toLongLong());
    dtsUtility.close();
    // With CurrentDivisionID as it stands, normally 0: the whole organization.
    LoadPersons();
}

} // namespace Orven02
