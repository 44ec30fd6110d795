/*
 * Edits one protocol: its header fields, the examined persons and the commission.
 * CurrentProtocolID tells FormCreate whether to open an existing protocol, a copy or a new one.
 * Header and rows go from ProtocolStore into the controls, and OK gathers them back through
 * StoreProtocol and gridItems into one writeProtocol call. The two grids share helper methods that
 * rely on the key being in column 0 and the number in column 1. A cell being typed in must be
 * committed before the grids are read for saving, and closing without OK passes the unsaved check
 * in done.
 */
#include "mdlprotocol.h"

#include "choicelist.h"
#include "commissionfile.h"
#include "gridrows.h"
#include "protocolreason.h"
#include "protocolrules.h"
#include "registerexportflow.h"

#include "data/conventions.h"
#include "kit/appsettings.h"
#include "kit/bannerpause.h"
#include "kit/handover.h"
#include "output/htmlreport.h"
#include "output/protocolexport.h"
#include "output/protocolreport.h"
#include "structure/mdlchoiceperson.h"
#include "system/clock.h"
#include "system/datafolder.h"
#include "ui/busycursor.h"
#include "ui/datebox.h"
#include "ui/dialogrunner.h"
#include "ui/gridcelledit.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace Orven02 {

namespace {

// Grid columns of the examined persons and of the commission.
namespace PersonCol {
// Rows are built elsewhere as plain cell lists in this order, and btnPrintClick uses bare column
// numbers, so a change here must be repeated there.
constexpr int ID = 0, Number = 1, TblNum = 2, Name = 3, Profession = 4, Result = 5, Document = 6, RegisterNum = 7;
}
namespace MemberCol {
// ID and Number must equal those of PersonCol, since shared code uses the PersonCol names for both
// grids.
constexpr int ID = 0, Number = 1, Name = 2, Position = 3;
}

// Ties the busy cursor to a scope, so that it is taken off also when the save throws. Copying is
// barred because a second destructor would switch the cursor off early.
class HourglassWhileSaving {
public:
    HourglassWhileSaving() { BusyCursor::set(true); }
    ~HourglassWhileSaving() { BusyCursor::set(false); }
    HourglassWhileSaving(const HourglassWhileSaving &) = delete;
    HourglassWhileSaving &operator=(const HourglassWhileSaving &) = delete;
};

// The persons chosen in one round of the person chooser, several at once,
// none when it was closed otherwise. It opens on the protocol's division
// (all divisions when the protocol has none); the division picked there
// does not stay for the main window's staff list.
QList<TChosenPerson> choosePersons(QWidget *parent, qint64 protocolDivisionID)
{
    // The chooser works through global variables. CurrentDivisionID is borrowed and put back
    // afterwards; the others are emptied so that an earlier choice does not carry over into this
    // round.
    const qint64 shownDivision = CurrentDivisionID;
    CurrentDivisionID = protocolDivisionID;
    CurrentPersonID = 0;
    CurrentPersonName.clear();
    ChoiceProfession.Title.clear();
    ChoicePersons.clear();
    TfrmChoicePerson chooser(parent, TfrmChoicePerson::Choice::SeveralPersons);
    const bool chosen = DialogRunner::exec(chooser) == QDialog::Accepted;
    CurrentDivisionID = shownDivision;
    CurrentPersonID = 0;
    CurrentPersonName.clear();
    return chosen ? ChoicePersons : QList<TChosenPerson>();
}

} // namespace

// The function given to m_unsaved reads the controls, so it is usable only once buildControls has
// made them. markSaved comes last, after FormCreate has filled the fields, so that loaded values
// do not count as changes.
TfrmProtocol::TfrmProtocol(QWidget *parent)
    : QDialog(parent), m_unsaved([this] {
          return fieldContents({txtNumProtocol, dtpDateProtocol, cmbStatusProtocol, cmbInstruction, cmbDivisions,
                                dtpDateOrder, txtNumOrder, cmbReason, sgdPersons, sgdCommission});
      })
{
    named(this, "frmProtocol");
    buildControls();
    connectHandlers();
    FormCreate();
    m_unsaved.markSaved();
}

// The sign of CurrentProtocolID picks the mode: 0 creates, 17 edits protocol 17, and -17 opens a
// copy of protocol 17. For the copy the key turns positive to read the content and drops to 0
// afterwards, so that saving goes as for a new protocol.
void TfrmProtocol::FormCreate()
{
    FillInstructions();
    FillDivisions();
    pgcProtocol->setCurrentWidget(tbsPersonals);
    if (CurrentProtocolID == 0) {
        setWindowTitle(QStringLiteral("Создать протокол"));
        dtpDateProtocol->setDate(Clock::today());
        return;
    }
    const bool copy = CurrentProtocolID < 0;
    setWindowTitle(copy ? QStringLiteral("Создать протокол") : QStringLiteral("Изменить протокол"));
    CurrentProtocolID = qAbs(CurrentProtocolID);
    m_shownContent = ProtocolStore::readContent(AppSetings.DataBasePath, CurrentProtocolID);
    if (m_shownContent) {
        ShowProtocol(m_shownContent->Header);
        LoadProtocolItems(sgdPersons, m_shownContent->Persons, false);
        LoadProtocolItems(sgdCommission, m_shownContent->Commission, true);
    }
    if (copy) {
        // The register numbers the records of the copied protocol.
        for (int row = sgdPersons->fixedRows(); row < sgdPersons->rowCount(); ++row)
            sgdPersons->setCell(PersonCol::RegisterNum, row, QString());
        // writeProtocol is handed this content along with the key; a copy must come with neither,
        // like a new protocol.
        m_shownContent.reset();
        CurrentProtocolID = 0;
        txtNumProtocol->clear();
        dtpDateProtocol->setDate(Clock::today());
    }
}

bool TfrmProtocol::event(QEvent *event)
{
    // WindowActivate comes each time the window becomes active, also after a message or the
    // chooser closes, so the focus returns to the number then too.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TfrmProtocol::FormActivate()
{
    txtNumProtocol->setFocus();
    txtNumProtocol->setCursorPosition(0);
}

void TfrmProtocol::FillInstructions()
{
    ChoiceList::fill(cmbInstruction,
                     ProtocolStore::instructionChoices(AppSetings.DataBasePath, AppSetings.Organization.ID));
}

void TfrmProtocol::FillDivisions()
{
    ChoiceList::fill(cmbDivisions, ProtocolStore::divisionChoices(AppSetings.DataBasePath, AppSetings.Organization.ID));
}

void TfrmProtocol::ShowProtocol(const ProtocolRecord &protocol)
{
    txtNumProtocol->setText(protocol.Num);
    dtpDateProtocol->setText(protocol.Date);
    cmbStatusProtocol->setCurrentText(protocol.Status);
    // Reason, order date and order number are stored as one text; StoreProtocol packs them
    // together again.
    const ProtocolReason reason = ProtocolReasons::unpack(protocol.Reason);
    dtpDateOrder->setText(reason.orderDate);
    txtNumOrder->setText(reason.orderNumber);
    cmbReason->setCurrentText(reason.reason);
    ChoiceList::select(cmbInstruction, protocol.InstructionID);
    ChoiceList::select(cmbDivisions, protocol.DivisionID);
}

void TfrmProtocol::LoadProtocolItems(StringGrid *grid, const QList<ProtocolItem> &items, bool commission)
{
    // One row leaves just the titles, so the items replace earlier rows. The empty number cells
    // are filled by NumberRows at the end.
    grid->setRowCount(1);
    for (const ProtocolItem &item : items) {
        const QString id = QString::number(item.PersonID);
        GridRows::append(grid, commission ? QStringList{id, QString(), item.FullName, item.Profession}
                                          : QStringList{id, QString(), item.TblNum, item.FullName, item.Profession,
                                                        item.Result, item.Document, item.RegisterNum});
    }
    NumberRows(grid);
}

void TfrmProtocol::NumberRows(StringGrid *grid)
{
    GridRows::number(grid, PersonCol::Number);
}

QStringList TfrmProtocol::sgdPersonsSelectEditor(const StringGrid *grid, int col) const
{
    return grid == sgdPersons && col == PersonCol::Result ? ProtocolRules::kResults : QStringList();
}

void TfrmProtocol::pgcProtocolChange()
{
    lblWarning->setVisible(pgcProtocol->currentWidget() == tbsComissions);
}

void TfrmProtocol::txtNumProtocolChange()
{
    // The number is taken whole or refused whole: when acceptedNumber gives back anything but the
    // typed text, the field is emptied, not cut down to what would pass.
    const QString typed = txtNumProtocol->text();
    if (ProtocolRules::acceptedNumber(typed) != typed)
        txtNumProtocol->clear();
}

// Makes the clicked cell current, so that removeCurrentRow, which works on the current row, then
// applies to the row under the mouse. Title rows and clicks with a modifier key held are left
// alone.
void TfrmProtocol::selectRowUnderRightClick(StringGrid *grid, int col, int row, Qt::MouseButton button,
                                            Qt::KeyboardModifiers modifiers)
{
    if (button == Qt::RightButton && modifiers == Qt::NoModifier && row >= grid->fixedRows())
        grid->setCurrentCell(col, row);
}

void TfrmProtocol::btnAddPersonClick()
{
    addChosenPersons(sgdPersons, [](const TChosenPerson &person) {
        return QStringList{QString::number(person.ID), QString(), person.TblNum, person.Name, person.Profession,
                           ProtocolRules::kResults.first()};
    });
}

void TfrmProtocol::btnAddMemberClick()
{
    // The profession becomes the member's position; it can be edited in place.
    addChosenPersons(sgdCommission, [](const TChosenPerson &person) {
        return QStringList{QString::number(person.ID), QString(), person.Name, person.Profession};
    });
}

// Each person is checked against the grid as it stands by then, so one who comes twice in a round
// is added once. Refusals are collected and shown in a single message after the others are in.
void TfrmProtocol::addChosenPersons(StringGrid *grid, const std::function<QStringList(const TChosenPerson &)> &rowOf)
{
    QStringList alreadyListed;
    for (const TChosenPerson &person : choosePersons(this, ChoiceList::chosenID(cmbDivisions))) {
        // Both grids keep the person key in column 0.
        if (GridRows::contains(grid, PersonCol::ID, QString::number(person.ID)))
            alreadyListed << ProtocolRules::alreadyListedWarning(person.Name);
        else
            GridRows::append(grid, rowOf(person));
    }
    NumberRows(grid);
    if (!alreadyListed.isEmpty())
        Messages::warning(alreadyListed.join(QLatin1Char('\n')));
}

void TfrmProtocol::btnDelPersonClick()
{
    removeCurrentRow(sgdPersons, PersonCol::Name, QStringLiteral("Удалить сотрудника "));
}

void TfrmProtocol::btnDelMemberClick()
{
    removeCurrentRow(sgdCommission, MemberCol::Name, QStringLiteral("Удалить члена комиссии "));
}

void TfrmProtocol::removeCurrentRow(StringGrid *grid, int nameCol, const QString &question)
{
    const int row = grid->currentRow();
    // The title row and a row without a key are not removable, and no question is asked for them.
    if (row < grid->fixedRows() || grid->cell(0, row).isEmpty())
        return;
    if (!Messages::question(question + QLatin1Char('"') + grid->cell(nameCol, row) + QStringLiteral("\"?")))
        return;
    GridRows::remove(grid, row);
    // Numbers follow row positions: once 2 is removed from 1, 2, 3, the former 3 becomes 2.
    NumberRows(grid);
}

QString TfrmProtocol::commissionFile() const
{
    return CommissionFile::path(AppSetings.AppPath);
}

void TfrmProtocol::tbtnLoadCommissionClick()
{
    if (!QFileInfo::exists(commissionFile())) {
        Messages::warning(QStringLiteral("Файл с составом комиссии по умолчанию не найден!"));
        return;
    }
    if (!Messages::question(QStringLiteral("Загрузить состав комиссии по умолчанию?")))
        return;
    // The file is read before the grid is emptied, so a failed read throws with the present
    // commission still in place.
    const QList<TCommissionMember> members = CommissionFile::read(commissionFile());
    sgdCommission->setRowCount(1);
    for (const TCommissionMember &member : members)
        GridRows::append(sgdCommission, {QString::number(member.ID), QString(), member.Name, member.Position});
    NumberRows(sgdCommission);
}

void TfrmProtocol::tbtnSaveCommissionClick()
{
    commissionEditing->commitEditing();
    // An empty commission stops here and does not overwrite the stored default.
    if (sgdCommission->rowCount() <= sgdCommission->fixedRows())
        return;
    if (!Messages::question(QStringLiteral("Сохранить данный состав комиссии по умолчанию?")))
        return;
    QList<TCommissionMember> members;
    // Row order becomes record order, so the first row is stored as the chairman.
    for (int row = sgdCommission->fixedRows(); row < sgdCommission->rowCount(); ++row)
        members.append({sgdCommission->cell(MemberCol::ID, row).toInt(), sgdCommission->cell(MemberCol::Name, row),
                        sgdCommission->cell(MemberCol::Position, row)});
    DataFolder::makeFolderFor(AppSetings.AppPath, commissionFile());
    CommissionFile::write(commissionFile(), members);
}

// Writes nothing itself: it gathers the header for writeProtocol. A list without a selection would
// give key 0, which btnOkClick tests for before it calls this.
ProtocolRecord TfrmProtocol::StoreProtocol() const
{
    return {txtNumProtocol->text(),
            dtpDateProtocol->text(),
            cmbStatusProtocol->currentText(),
            ChoiceList::chosenID(cmbInstruction),
            ChoiceList::chosenID(cmbDivisions),
            ProtocolReasons::pack({cmbReason->currentText(), dtpDateOrder->text(), txtNumOrder->text()})};
}

// The number column is not read, as it only repeats the row's position. Commission rows fill just
// the key, name and position; the position travels in Profession, where LoadProtocolItems looks
// for it.
QList<ProtocolItem> TfrmProtocol::gridItems(const StringGrid *grid, bool commission) const
{
    QList<ProtocolItem> items;
    for (int row = grid->fixedRows(); row < grid->rowCount(); ++row) {
        ProtocolItem item;
        item.PersonID = grid->cell(PersonCol::ID, row).toLongLong();
        if (commission) {
            item.FullName = grid->cell(MemberCol::Name, row);
            item.Profession = grid->cell(MemberCol::Position, row);
        } else {
            item.TblNum = grid->cell(PersonCol::TblNum, row);
            item.FullName = grid->cell(PersonCol::Name, row);
            item.Profession = grid->cell(PersonCol::Profession, row);
            item.Result = grid->cell(PersonCol::Result, row);
            item.Document = grid->cell(PersonCol::Document, row);
            // Trimmed so that a cell of blanks counts as no register number.
            item.RegisterNum = grid->cell(PersonCol::RegisterNum, row).trimmed();
        }
        items.append(item);
    }
    return items;
}

void TfrmProtocol::btnOkClick()
{
    personsEditing->commitEditing();
    commissionEditing->commitEditing();
    if (!DateBox::checkDates({dtpDateProtocol, dtpDateOrder}))
        return;
    // Key 0 means nothing is chosen, and the title row is taken off the count: 4 rows with 1 fixed
    // make 3 persons.
    const QString missing = ProtocolRules::missingItemsWarning(
        {txtNumProtocol->text(), dtpDateProtocol->text(), ChoiceList::chosenID(cmbInstruction) != 0,
         ChoiceList::chosenID(cmbDivisions) != 0, sgdPersons->rowCount() - sgdPersons->fixedRows()});
    if (!missing.isEmpty()) {
        Messages::warning(missing);
        return;
    }
    {
        // A refused write throws past this point: the editor stays open
        // with everything typed, and CurrentProtocolID keeps its value.
        const HourglassWhileSaving hourglass;
        // A new protocol goes in with key 0, and the returned key stays in CurrentProtocolID.
        // m_shownContent carries what the editor read when it opened.
        CurrentProtocolID = ProtocolStore::writeProtocol(
            AppSetings.DataBasePath, AppSetings.Organization.ID, CurrentProtocolID, StoreProtocol(),
            gridItems(sgdPersons, false), gridItems(sgdCommission, true), m_shownContent);
    }
    accept();
}

void TfrmProtocol::btnCloseClick()
{
    reject();
}

// accept and reject both end here, so Escape and the window's cross meet the unsaved check as well
// as the close button. When allowsClose runs btnOkClick, its accept returns here as Accepted and
// passes without a second question.
void TfrmProtocol::done(int result)
{
    if (result != QDialog::Accepted) {
        // A cell still being typed in is part of the work.
        personsEditing->commitEditing();
        commissionEditing->commitEditing();
        if (!m_unsaved.allowsClose([this] { btnOkClick(); }))
            return;
    }
    QDialog::done(result);
}

// Printing and the spreadsheet export of a protocol come with the document
// output.

void TfrmProtocol::btnPrintClick()
{
    // The data comes from the controls, so the print shows the fields as they stand, saved or not.
    ProtocolPrintData data;
    data.organizationFullTitle = AppSetings.Organization.FullTitle;
    data.number = txtNumProtocol->text();
    data.instruction = cmbInstruction->currentText();
    data.protocolDate = dtpDateProtocol->text();
    data.orderDate = dtpDateOrder->text();
    data.orderNumber = txtNumOrder->text();
    data.division = cmbDivisions->currentText();
    data.reason = cmbReason->currentText();
    for (int row = 1; row < sgdPersons->rowCount(); ++row)
        data.persons.append({sgdPersons->cell(1, row), sgdPersons->cell(3, row), sgdPersons->cell(4, row),
                             sgdPersons->cell(5, row), sgdPersons->cell(6, row), sgdPersons->cell(7, row)});
    for (int row = 1; row < sgdCommission->rowCount(); ++row)
        data.commission.append({sgdCommission->cell(2, row), sgdCommission->cell(3, row)});
    HtmlReport::printPieces(AppSetings.AppPath, protocolPieces(AppSetings.AppPath, data));
}

void TfrmProtocol::btnImportExcelClick()
{
    // Exports, in spite of the method's name. The header and both grids come from the controls;
    // only the programme's minutes are looked up in the database, by the chosen instruction.
    const TProtocol protocol = protocolHeader(
        txtNumProtocol->text(), Conventions::dateFromText(dtpDateProtocol->text()), cmbInstruction->currentText(),
        cmbDivisions->currentText(), dtpDateOrder->text(), txtNumOrder->text(), cmbReason->currentText());
    const BannerPause bannerStill;
    ExportProtocol(protocol, *sgdPersons, *sgdCommission,
                   ProtocolStore::programmeMinutes(AppSetings.DataBasePath, ChoiceList::chosenID(cmbInstruction)));
}

void TfrmProtocol::btnRegisterClick()
{
    // Done before pending is asked, so that a half-typed cell counts as a change.
    personsEditing->commitEditing();
    // The export gets just the key, so edits not yet written would be missing from it, and a
    // protocol never saved has only key 0 to give.
    if (CurrentProtocolID == 0 || m_unsaved.pending()) {
        Messages::warning(QStringLiteral("Протокол не сохранен. В реестр выгружается сохраненный протокол."));
        return;
    }
    RegisterExportFlow::run({CurrentProtocolID, {}, {}, 0});
}

} // namespace Orven02
