// The person card's controls and their layout.

#include "mdlperson.h"

#include "kit/pagebuilder.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"
#include "ui/dialogbuttons.h"
#include "ui/handlerguard.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace Orven02 {

namespace {

// The number and the date of a protocol read best right-aligned.
class RightAligned final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option from the model first; set before that call, the alignment
    // could be overwritten by the model's own.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // displayAlignment holds both directions, so the vertical centring has to be given along
        // with the right side.
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// Controls put into a layout get the page as their parent once setLayout runs, and addTab later
// hands the page to the tab widget. That is why the builders may create controls without a parent.
QWidget *page(const char *name, QLayout *layout)
{
    auto *widget = named(new QWidget, name);
    widget->setLayout(layout);
    return widget;
}

} // namespace

void TfrmPerson::buildControls()
{
    pgPerson = named(new QTabWidget, "pgPerson");
    // The pages come first: they set the pointers that the connections at the end of this method
    // use.
    tbsPersonalData = buildPersonalData();
    tbsLicences = buildLicences();
    tbsInstructions = buildInstructions();
    pgPerson->addTab(tbsPersonalData, QStringLiteral("Основные данные"));
    pgPerson->addTab(tbsLicences, QStringLiteral("Удостоверения"));
    pgPerson->addTab(tbsInstructions, QStringLiteral("Инструктажи и обучение"));

    btnTrainingCard = DialogButtons::button(this, "btnTrainingCard", QStringLiteral("Карточка обучения"),
                                            &TfrmPerson::btnTrainingCardClick);
    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), &TfrmPerson::btnOkClick);
    // Both buttons lead to btnOkClick, which looks at its sender to decide whether the card stays
    // open.
    btnSave = DialogButtons::button(this, "btnSave", QStringLiteral("Записать"), &TfrmPerson::btnOkClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgPerson, 1);
    DialogButtons::addFooter(*this, *layout, {btnTrainingCard, btnOk, btnSave, btnClose}, btnOk);
    // The dialog is held at the size its contents ask for and the user cannot resize it, so the
    // minimum size given to the licence grid helps decide how large it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textChanged also fires on setText, so loading a person fills the full name without a
    // separate call; textEdited would react to typing only.
    for (QLineEdit *name : {txtLastName, txtFirstName, txtMiddlleName})
        connect(name, &QLineEdit::textChanged, this, Handlers::guarded(this, &TfrmPerson::txtLastNameChange));
    for (DateBox *date : {dteBirthDate, dteHireDate})
        date->setWrongDateHeading(QStringLiteral("Не верно введена дата!"));
    connect(btnProfessionsBook, &QPushButton::clicked, this,
            Handlers::guarded(this, &TfrmPerson::btnProfessionsBookClick));
    // Double-clicking works like the edit button. With no licence listed the handler returns at
    // once, as it counts the rows first.
    connect(sgdLicences, &StringGrid::cellDoubleClicked, this,
            Handlers::guarded(this, &TfrmPerson::tbtnEditLicenceClick));
    connect(dbgProtocols, &DataGrid::rowDoubleClicked, this,
            Handlers::guarded(this, &TfrmPerson::dbgProtocolsDblClick));
}

QWidget *TfrmPerson::buildPersonalData()
{
    txtTabNum = named(new QLineEdit, "txtTabNum");
    cmbDivisions = named(new QComboBox, "cmbDivisions");
    txtLastName = named(new QLineEdit, "txtLastName");
    txtFirstName = named(new QLineEdit, "txtFirstName");
    txtMiddlleName = named(new QLineEdit, "txtMiddlleName");
    stxFullName = named(new QLabel(QStringLiteral("-")), "stxFullName");
    stxFullName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmbSex = named(new QComboBox, "cmbSex");
    // The position is the stored value: ShowPerson selects by person.Sex and enteredPerson reads
    // currentIndex back, so 0 is "Мужской" and 1 is "Женский". Changing the order would change the
    // meaning of rows already written.
    cmbSex->addItems({QStringLiteral("Мужской"), QStringLiteral("Женский")});
    dteBirthDate = named(new DateBox, "dteBirthDate");
    dteHireDate = named(new DateBox, "dteHireDate");
    cmbProfessions = named(new QComboBox, "cmbProfessions");
    btnProfessionsBook = named(new QPushButton(QStringLiteral("...")), "btnProfessionsBook");
    btnProfessionsBook->setToolTip(QStringLiteral("Открыть справочник профессий (должностей)"));
    btnProfessionsBook->setFixedWidth(32);
    txtRank = named(new QLineEdit, "txtRank");
    txtEducation = named(new QLineEdit, "txtEducation");
    txtPhones = named(new QLineEdit, "txtPhones");
    txtAddress = named(new QLineEdit, "txtAddress");
    txtSnils = named(new QLineEdit, "txtSnils");
    txtSnils->setPlaceholderText(QStringLiteral("XXX-XXX-XXX XX"));
    txtCitizenship = named(new QLineEdit, "txtCitizenship");
    txtCitizenship->setToolTip(QStringLiteral("Только для иностранных работников"));
    txtForeignSnils = named(new QLineEdit, "txtForeignSnils");
    txtForeignSnils->setToolTip(QStringLiteral("Номер иностранного работника вместо СНИЛС"));

    auto *profession = new QHBoxLayout;
    // The stretch of 1 gives the spare width to the list, while the button keeps its 32 pixels.
    profession->addWidget(cmbProfessions, 1);
    profession->addWidget(btnProfessionsBook);
    auto *dates = new QHBoxLayout;
    dates->addWidget(dteBirthDate);
    dates->addWidget(new QLabel(QStringLiteral("Дата приема:")));
    dates->addWidget(dteHireDate);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Табельный номер:"), txtTabNum);
    form->addRow(QStringLiteral("Подразделение:"), cmbDivisions);
    form->addRow(QStringLiteral("Фамилия:"), txtLastName);
    form->addRow(QStringLiteral("Имя:"), txtFirstName);
    form->addRow(QStringLiteral("Отчество:"), txtMiddlleName);
    form->addRow(QStringLiteral("ФИО:"), stxFullName);
    form->addRow(QStringLiteral("Пол:"), cmbSex);
    form->addRow(QStringLiteral("Дата рождения:"), dates);
    form->addRow(QStringLiteral("Профессия (должность):"), profession);
    form->addRow(QStringLiteral("Разряд:"), txtRank);
    form->addRow(QStringLiteral("Образование:"), txtEducation);
    form->addRow(QStringLiteral("Телефоны:"), txtPhones);
    form->addRow(QStringLiteral("Адрес:"), txtAddress);
    form->addRow(QStringLiteral("СНИЛС:"), txtSnils);
    form->addRow(QStringLiteral("Гражданство:"), txtCitizenship);
    form->addRow(QStringLiteral("Номер иностранца:"), txtForeignSnils);
    // The default policy depends on the style. This one lets the line edits and combo boxes fill
    // the column, and skips fields with a fixed size policy.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return page("tbsPersonalData", form);
}

QWidget *TfrmPerson::buildLicences()
{
    tlbLicences = PageBuilder::toolBar(QStringLiteral("tlbLicences"));
    tbtnNewLicence = PageBuilder::toolButton(tlbLicences, QStringLiteral("tbtnNewLicence"),
                                             QStringLiteral("Добавить удостоверение"), Icons::Icon::Add, this,
                                             &TfrmPerson::tbtnNewLicenceClick);
    tbtnEditLicence = PageBuilder::toolButton(tlbLicences, QStringLiteral("tbtnEditLicence"),
                                              QStringLiteral("Изменить удостоверение"), Icons::Icon::Edit, this,
                                              &TfrmPerson::tbtnEditLicenceClick);
    tbtnDeleteLicence = PageBuilder::toolButton(tlbLicences, QStringLiteral("tbtnDeleteLicence"),
                                                QStringLiteral("Удалить удостоверение"), Icons::Icon::Delete, this,
                                                &TfrmPerson::tbtnDeleteLicenceClick);

    sgdLicences = named(new StringGrid, "sgdLicences");
    // Six columns, as many as kLicenceTitles has. LoadLicences later replaces the contents and
    // passes its own counts.
    sgdLicences->setColCount(6);
    sgdLicences->setRowCount(1);
    // The title row is row 0, so licences start at row 1; selectedLicenceRow and the row checks in
    // the handlers rely on this.
    sgdLicences->setFixedRows(1);
    sgdLicences->setRowSelect(true);
    // Column 0 carries the licence id that editing and deleting read, so it is hidden, not left
    // out.
    sgdLicences->setColVisible(0, false);
    // Only the first pair names its type; the plain braces after it take the same one. The five
    // visible widths add up to 30 + 170 + 110 + 80 + 80 = 470, within the minimum width of 500.
    // FormCreate later fits the columns to their titles.
    for (const auto &[col, width] : {std::pair{1, 30}, {2, 170}, {3, 110}, {4, 80}, {5, 80}})
        sgdLicences->setColWidth(col, width);
    sgdLicences->setMinimumSize(500, 320);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tlbLicences);
    layout->addWidget(sgdLicences, 1);
    return page("tbsLicences", layout);
}

QWidget *TfrmPerson::buildInstructions()
{
    dbgProtocols = named(new DataGrid, "dbgProtocols");
    // The protocol id has no heading and is not shown, but dbgProtocolsDblClick reads it by name.
    // It still counts in the column numbers below, where 1 is the number and 2 the date.
    dbgProtocols->setColumns({{QStringLiteral("itprIDProtocol"), QString(), false},
                              {QStringLiteral("fNum"), QStringLiteral("№"), true},
                              {QStringLiteral("fDate"), QStringLiteral("Дата"), true},
                              {QStringLiteral("fTitle"), QStringLiteral("Наименование инструктажа, обучения"), true},
                              {QStringLiteral("itprResult"), QStringLiteral("Результат"), true}});
    // A view does not take ownership of a column delegate, so the grid is made its parent and
    // deletes it. One instance serves both columns.
    auto *rightAligned = new RightAligned(dbgProtocols);
    dbgProtocols->setItemDelegateForColumn(1, rightAligned);
    dbgProtocols->setItemDelegateForColumn(2, rightAligned);
    dbgProtocols->setColWidth(1, 60);
    dbgProtocols->setColWidth(2, 80);
    dbgProtocols->setColWidth(3, 260);
    dbgProtocols->setColWidth(4, 80);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbgProtocols);
    return page("tbsInstructions", layout);
}

} // namespace Orven02
