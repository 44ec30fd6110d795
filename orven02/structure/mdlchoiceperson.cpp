/*
 * Lets the user pick one or several people of the current organization from a grid that can be
 * narrowed by division and searched by full name. The constructor builds the controls, fills the
 * division list and loads the grid; picking another division loads the grid again. Input and
 * result travel through shared variables: CurrentDivisionID and ChoicePersonRow set the starting
 * point, and btnOkClick writes the choice back. Closing ends in done(), which releases both
 * datasets.
 */
#include "mdlchoiceperson.h"

#include "divisions.h"
#include "idlist.h"
#include "staff.h"

#include "data/datasetaction.h"
#include "kit/appsettings.h"
#include "kit/dialogopeners.h"
#include "kit/handover.h"
#include "kit/icons.h"
#include "kit/pagebuilder.h"
#include "ui/datagrid.h"
#include "ui/dialogbuttons.h"
#include "ui/enterkey.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/textfit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace Orven02 {

TfrmChoicePerson::TfrmChoicePerson(QWidget *parent, Choice choice)
    : QDialog(parent)
{
    named(this, "frmChoicePerson");
    setWindowTitle(QStringLiteral("Выбор сотрудника"));
    // Creates dbgPersons, so it has to run before the selection mode is set and before FormCreate
    // loads data into the controls.
    buildControls();
    if (choice == Choice::SeveralPersons)
        dbgPersons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FormCreate();
}

// Builds the widgets without data. The signals are connected here, before FormCreate fills the
// division list, which is why FillDivisions has to block them.
void TfrmChoicePerson::buildControls()
{
    imgSearch = named(new QLabel, "imgSearch");
    imgSearch->setPixmap(Icons::icon(Icons::Icon::Search).pixmap(24, 24));
    txtSearch = named(new QLineEdit, "txtSearch");
    btnSearch = named(new QPushButton(QStringLiteral("Найти")), "btnSearch");
    btnSearch->setToolTip(QStringLiteral("Найти сотрудника по полю ФИО"));
    // The search box starts empty and txtSearchChange runs only on a change of text, so the
    // button, and the menu entry further down, are switched off by hand.
    btnSearch->setEnabled(false);
    cmbDivisions = named(new QComboBox, "cmbDivisions");
    cmbDivisions->setMinimumWidth(220);

    dbgPersons = named(new DataGrid, "dbgPersons");
    // The key column comes first and has no caption, so the widths below start at column 1.
    // btnOkClick and mnuOpenPersonClick read the key from it by field name.
    dbgPersons->setColumns({{QStringLiteral("perID"), QString(), false},
                            {QStringLiteral("perTblNum"), QStringLiteral("Табельный номер"), true},
                            {QStringLiteral("perFIO"), QStringLiteral("ФИО сотрудника"), true},
                            {QStringLiteral("fProfession"), QStringLiteral("Профессия (должность)"), true}});
    dbgPersons->setColWidth(1, 110);
    dbgPersons->setColWidth(2, 260);
    dbgPersons->setColWidth(3, 220);
    TextFit::widenToCaptions(*dbgPersons->horizontalHeader());
    dbgPersons->setMinimumSize(620, 360);

    pmnPerson = PageBuilder::popupMenu<TfrmChoicePerson>(
        QStringLiteral("pmnPerson"), this,
        {{"mnuChoicePerson", "Выбрать сотрудника", std::nullopt, &TfrmChoicePerson::btnOkClick},
         {"mnuSearchPerson", "Поиск сотрудника по ФИО", Icons::Icon::Search, &TfrmChoicePerson::btnSearchClick},
         {"mnuOpenPerson", "Открыть карточку сотрудника", Icons::Icon::OpenPersonCard,
          &TfrmChoicePerson::mnuOpenPersonClick}});
    // Looked up by the object names given in the table above. The names must match: findChild
    // returns null otherwise, and mnuSearchPerson is used right below.
    mnuChoicePerson = pmnPerson->findChild<QAction *>(QStringLiteral("mnuChoicePerson"));
    mnuSearchPerson = pmnPerson->findChild<QAction *>(QStringLiteral("mnuSearchPerson"));
    mnuOpenPerson = pmnPerson->findChild<QAction *>(QStringLiteral("mnuOpenPerson"));
    mnuSearchPerson->setEnabled(false);
    PageBuilder::attachPopup(dbgPersons, pmnPerson);

    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), &TfrmChoicePerson::btnOkClick);
    btnCLose = DialogButtons::button(this, "btnCLose", QStringLiteral("Закрыть"), &TfrmChoicePerson::btnCLoseClick);

    auto *search = new QHBoxLayout;
    search->addWidget(imgSearch);
    search->addWidget(txtSearch, 1);
    search->addWidget(btnSearch);
    search->addSpacing(12);
    search->addWidget(cmbDivisions);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(dbgPersons, 1);
    DialogButtons::addFooter(*this, *layout, {btnOk, btnCLose}, btnOk);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter after a typed name searches; it never picks a person by itself.
    EnterKey::pressesButtonIn(txtSearch, btnSearch);

    connect(txtSearch, &QLineEdit::textChanged, this, Handlers::guarded(this, &TfrmChoicePerson::txtSearchChange));
    connect(btnSearch, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmChoicePerson::btnSearchClick));
    connect(cmbDivisions, &QComboBox::currentIndexChanged, this,
            Handlers::guarded(this, &TfrmChoicePerson::cmbDivisionsChange));
    connect(dbgPersons, &DataGrid::rowDoubleClicked, this, Handlers::guarded(this, &TfrmChoicePerson::btnOkClick));
}

// The file names come first, as both loads query the database.
void TfrmChoicePerson::FormCreate()
{
    dtsPerson.setFileName(AppSetings.DataBasePath);
    dtsDivision.setFileName(AppSetings.DataBasePath);
    FillDivisions();
    LoadPersons();
}

void TfrmChoicePerson::FillDivisions()
{
    // The first item added to an empty combo box becomes current. Unblocked, that would run
    // cmbDivisionsChange, which would overwrite CurrentDivisionID with 0 before selectId reads it
    // below.
    const QSignalBlocker filling(cmbDivisions);
    cmbDivisions->clear();
    cmbDivisions->addItem(QStringLiteral("Все подразделения"), QVariant::fromValue(qint64(0)));
    IdList::appendRows(cmbDivisions, dtsDivision, Divisions::divisionListQuery(AppSetings.Organization.ID),
                       QStringLiteral("divTitle"), QStringLiteral("divID"));
    // A division of no item leaves the list without a selection.
    IdList::selectId(cmbDivisions, CurrentDivisionID);
}

// Reads the filter from CurrentDivisionID, not from the combo box. ChoicePersonRow counts from 1
// with 0 for none, while record numbers count from 0: a remembered row 5 in a list of 3 gives
// min(5, 3) - 1 = 2, the last record. The row is applied again after a change of division.
void TfrmChoicePerson::LoadPersons()
{
    openOn(dtsPerson, Staff::kTable, Staff::choiceListQuery(AppSetings.Organization.ID, CurrentDivisionID));
    // The row of the last choice, whoever stands there now.
    if (ChoicePersonRow != 0 && dtsPerson.recordCount() > 0)
        dtsPerson.setRecNo(std::min(ChoicePersonRow, dtsPerson.recordCount()) - 1);
    dbgPersons->loadFrom(dtsPerson);
}

void TfrmChoicePerson::txtSearchChange()
{
    const bool hasText = !txtSearch->text().isEmpty();
    btnSearch->setEnabled(hasText);
    mnuSearchPerson->setEnabled(hasText);
}

// The search moves the dataset's cursor, and its record number is then used as the grid's row
// index, so both must keep the same order. Without a match the highlighted row stays.
void TfrmChoicePerson::btnSearchClick()
{
    // Within the list shown: the division filter stays.
    if (!Staff::locateFullName(dtsPerson, txtSearch->text())) {
        Messages::warning(QStringLiteral("Запись не найдена!"));
        return;
    }
    dbgPersons->setCurrentRowIndex(dtsPerson.recNo());
}

void TfrmChoicePerson::cmbDivisionsChange()
{
    // Must be set before the reload, which takes its filter from this variable.
    CurrentDivisionID = IdList::selectedId(cmbDivisions);
    LoadPersons();
}

// Copies the current row, then the selected rows, into the shared variables. With an empty list
// the key is 0, ChoicePersonRow becomes -1 + 1 = 0 and ChoicePersons stays empty, yet the dialog
// still returns Accepted, so a caller has to check the key.
void TfrmChoicePerson::btnOkClick()
{
    // An empty list chooses nobody: row -1 reads as empty texts.
    auto personAt = [this](int row) {
        return TChosenPerson{dbgPersons->text(row, QStringLiteral("perID")).toLongLong(),
                             dbgPersons->text(row, QStringLiteral("perFIO")),
                             dbgPersons->text(row, QStringLiteral("perTblNum")),
                             dbgPersons->text(row, QStringLiteral("fProfession"))};
    };
    const int row = dbgPersons->currentRowIndex();
    const TChosenPerson current = personAt(row);
    CurrentPersonID = current.ID;
    CurrentPersonName = current.Name;
    ChoiceProfession.Title = current.Profession;
    ChoicePersonTblNum = current.TblNum;
    ChoicePersonRow = row + 1;
    // The list is shared and may still hold an earlier choice.
    ChoicePersons.clear();
    for (const int selected : dbgPersons->selectedRowIndexes())
        ChoicePersons.append(personAt(selected));
    // Covers a current row that is not selected; the key check keeps a blank person out of the
    // list.
    if (ChoicePersons.isEmpty() && current.ID != 0)
        ChoicePersons.append(current);
    accept();
}

// The person is handed to the card through CurrentPersonID. Without a current row the key reads as
// empty text and nothing opens.
void TfrmChoicePerson::mnuOpenPersonClick()
{
    const QString personID = dbgPersons->currentText(QStringLiteral("perID"));
    if (personID.isEmpty())
        return;
    // The card resets CurrentPersonID when it closes; the list is not re-read.
    CurrentPersonID = personID.toLongLong();
    DialogOpeners::show(SharedDialog::PersonCard, this);
}

// Resets the row only; the other choice variables keep what they held before.
void TfrmChoicePerson::btnCLoseClick()
{
    ChoicePersonRow = 0;
    reject();
}

void TfrmChoicePerson::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Puts the keyboard in the list rather than in the search box, so the arrow keys move through
    // people at once.
    dbgPersons->setFocus();
}

void TfrmChoicePerson::keyPressEvent(QKeyEvent *event)
{
    // Escape is "Закрыть"; only the window's close box keeps the row.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own handling of Escape would call reject() directly and leave ChoicePersonRow
        // as it was.
        btnCLose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Reached through accept(), reject() and the close box alike, so the datasets are closed whichever
// way the dialog ends.
void TfrmChoicePerson::done(int result)
{
    dtsPerson.close();
    dtsDivision.close();
    QDialog::done(result);
}

} // namespace Orven02
