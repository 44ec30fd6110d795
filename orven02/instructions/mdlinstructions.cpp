/*
 * Lets the user enter a new instruction or change an existing one, depending on
 * CurrentInstructionID, which must be set before the dialog is constructed. The constructor builds
 * the fields, loads the row if there is one, and then marks the contents as saved. The record as
 * loaded stays in m_shownInstruction and goes along with the write, which uses it to detect
 * changes made meanwhile. Both ways of closing, with and without saving, pass through done, where
 * unsaved changes can hold the dialog open.
 */
#include "mdlinstructions.h"

#include "instructionstore.h"

#include "data/instructionkinds.h"
#include "data/registerprograms.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "kit/icons.h"
#include "ui/dialogbuttons.h"
#include "ui/dialogsize.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/popupnote.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Orven02 {

namespace {

const QString kPeriodHelpTitle = QStringLiteral("Периодичность инструктажей (обучения)");
// The lines are joined into rich text, so a character with a meaning in HTML would have to be
// escaped.
const QStringList kPeriodHelpLines{
    QStringLiteral("Перидичность инструктажа указывается в днях."), QStringLiteral("0 дней - без срока."),
    QStringLiteral("30 дней - 1 раз в месяц."),                   QStringLiteral("90 дней - 1 раз в 3 месяца."),
    QStringLiteral("180 дней - 1 раз в 6 месяцев."),              QStringLiteral("365 дней - 1 раз в 12 месяцев."),
    QStringLiteral("1095 дней - 1 раз в 3 года."),                QStringLiteral("1825 дней - 1 раз в 5 лет и т.д.")};
constexpr int kHelpWidth = 160;

// The user sees the title, while the item's data holds the code that is stored. The empty item has
// to stay first: it stands for no kind, and selectData falls back to index 0.
QComboBox *kindList()
{
    auto *list = named(new QComboBox, "cmbKind");
    list->addItem(QString(), QString());
    for (const InstructionKinds::Kind &kind : InstructionKinds::kKinds)
        list->addItem(QString::fromUtf8(kind.title), QString::fromLatin1(kind.code));
    return list;
}

// Built like kindList, but the data are whole numbers, with 0 for no programme. A programme with
// code 3 is listed as "3. " and its title.
QComboBox *registerProgramList()
{
    auto *list = named(new QComboBox, "cmbRegisterProgram");
    list->addItem(QString(), 0);
    for (const RegisterPrograms::Program &program : RegisterPrograms::kPrograms)
        list->addItem(QStringLiteral("%1. %2").arg(program.code).arg(QString::fromUtf8(program.title)), program.code);
    // The titles are long: the list opens wider than the closed box.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(40);
    // Has to follow the adding of the items, because the width is measured from them.
    list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0));
    list->setToolTip(QStringLiteral("Программа обучения в реестре обученных по охране труда"));
    return list;
}

// An unknown value (written by a newer program) shows as none.
void selectData(QComboBox *list, const QVariant &value)
{
    // findData gives -1 for a value that is not in the list; max turns that into 0, the empty
    // first item, where -1 would leave nothing selected.
    list->setCurrentIndex(std::max(list->findData(value), 0));
}

} // namespace

// The function given to m_unsaved reads the fields when it is called, not when it is created, so
// it may be set up here although the body has yet to create them. It must not be called before
// they exist.
TfrmInstruction::TfrmInstruction(QWidget *parent)
    : QDialog(parent), m_unsaved([this] { return fieldContents({txtTitle, txtPeriod, cmbKind, cmbRegisterProgram, memNote}); })
{
    named(this, "frmInstruction");
    txtTitle = named(new QLineEdit, "txtTitle");
    txtPeriod = named(new QLineEdit(QStringLiteral("0")), "txtPeriod");
    txtPeriod->setAlignment(Qt::AlignRight);
    txtPeriod->setMaximumWidth(80);
    // Digits only: any other key enters nothing.
    txtPeriod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), txtPeriod));
    imIconInfo = named(new QToolButton, "imIconInfo");
    imIconInfo->setIcon(Icons::icon(Icons::Icon::MessageInfo));
    imIconInfo->setAutoRaise(true);
    imIconInfo->setToolTip(kPeriodHelpTitle);
    cmbKind = kindList();
    cmbRegisterProgram = registerProgramList();
    memNote = named(new QPlainTextEdit, "memNote");
    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), &TfrmInstruction::btnOkClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    // The note refers to the info button, so the button has to be created first.
    pntPeriodHelp = named(new PopupNote(QStringLiteral("<b>%1</b>").arg(kPeriodHelpTitle) + QStringLiteral("<br>")
                                            + kPeriodHelpLines.join(QStringLiteral("<br>")),
                                        *imIconInfo),
                          "pntPeriodHelp");
    pntPeriodHelp->setFixedWidth(kHelpWidth);

    auto *period = new QHBoxLayout;
    period->addWidget(txtPeriod);
    period->addWidget(named(new QLabel(QStringLiteral("дней.")), "Label3"));
    period->addWidget(imIconInfo);
    period->addStretch(1);
    auto *form = new QFormLayout;
    form->addRow(named(new QLabel(QStringLiteral("Наименование:")), "Label1"), txtTitle);
    form->addRow(named(new QLabel(QStringLiteral("Периодичность:")), "Label2"), period);
    form->addRow(named(new QLabel(QStringLiteral("Вид:")), "lblKind"), cmbKind);
    form->addRow(named(new QLabel(QStringLiteral("Программа в реестре:")), "lblRegisterProgram"), cmbRegisterProgram);
    form->addRow(named(new QLabel(QStringLiteral("Примечание:")), "Label4"), memNote);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    DialogButtons::addFooter(*this, *layout, {btnOk, btnClose}, btnOk);
    DialogSize::fixAtLeast(*this, QSize(480, 300));

    connect(imIconInfo, &QToolButton::clicked, this, Handlers::guarded(this, &TfrmInstruction::imIconInfoClick));
    FormCreate();
    // Has to come after FormCreate: loading changes the fields, and marked earlier, an untouched
    // instruction would count as changed.
    m_unsaved.markSaved();
}

void TfrmInstruction::FormCreate()
{
    // Needed for a new instruction too, since the write goes through the same dataset.
    dtsInstructions.setFileName(AppSetings.DataBasePath);
    // A new instruction keeps the defaults set by the constructor: period 0 and the empty first
    // item in both lists.
    if (CurrentInstructionID == 0) {
        setWindowTitle(QStringLiteral("Добавить новый инструктаж"));
        return;
    }
    setWindowTitle(QStringLiteral("Изменить инструктаж"));
    ShowInstruction();
}

void TfrmInstruction::ShowInstruction()
{
    const std::optional<InstructionRecord> instruction =
        InstructionStore::readInstruction(dtsInstructions, CurrentInstructionID);
    // If the row has been deleted meanwhile, the fields stay at their defaults, and a later write
    // is refused because the row is gone.
    if (!instruction)
        return;
    // Kept as read from the database, not as the fields show it, so a code that the lists display
    // as none does not upset the comparison when saving.
    m_shownInstruction = *instruction;
    txtTitle->setText(instruction->Title);
    txtPeriod->setText(QString::number(instruction->Period));
    memNote->setPlainText(instruction->Notes);
    selectData(cmbKind, instruction->Kind);
    selectData(cmbRegisterProgram, instruction->RegisterProgram);
}

// The values follow the member order of InstructionRecord. Six typed digits fit the period easily;
// an empty text would give 0, which btnOkClick rules out beforehand.
InstructionRecord TfrmInstruction::enteredInstruction() const
{
    return {txtTitle->text(), txtPeriod->text().toLongLong(), memNote->toPlainText(), cmbKind->currentData().toString(),
            cmbRegisterProgram->currentData().toInt()};
}

void TfrmInstruction::btnOkClick()
{
    // The validator accepts an empty field so that it can be cleared while typing. Left empty, it
    // would be stored as 0, meaning without a term, so the user is asked to enter that on purpose.
    if (txtPeriod->text().isEmpty()) {
        Messages::warning(QStringLiteral("Укажите периодичность инструктажа в днях (0 - без срока)."));
        txtPeriod->setFocus();
        return;
    }
    // A refused write raises the error and leaves the editor open as typed.
    InstructionStore::writeInstruction(dtsInstructions, enteredInstruction(), CurrentInstructionID,
                                       AppSetings.Organization.ID, m_shownInstruction);
    accept();
}

// QDialog sends accept, reject, Escape and the close box through here. After "ОК" the data are
// already written and nothing is asked. Otherwise allowsClose may run btnOkClick to save: its
// accept calls this method again with Accepted, which closes the dialog, while a missing period
// returns without accept and leaves it open.
void TfrmInstruction::done(int result)
{
    if (result != QDialog::Accepted && !m_unsaved.allowsClose([this] { btnOkClick(); }))
        return;
    QDialog::done(result);
}

void TfrmInstruction::imIconInfoClick()
{
    pntPeriodHelp->toggleAt(QCursor::pos());
}

} // namespace Orven02
