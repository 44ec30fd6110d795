// The protocol editor's controls and their connections.

#include "mdlprotocol.h"

#include "protocolrules.h"

#include "kit/pagebuilder.h"
#include "ui/datebox.h"
#include "ui/dialogsize.h"
#include "ui/enterkey.h"
#include "ui/gridcelledit.h"
#include "ui/handlerguard.h"
#include "ui/namedcontrol.h"
#include "ui/stringgrid.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSizePolicy>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orven02 {

namespace {

// An editable box also takes text outside its list, as the status and the reason do; a box that is
// not editable lets only one of its items be chosen, as the instruction and the division do.
QComboBox *comboBox(const char *name, bool editable)
{
    auto *box = named(new QComboBox, name);
    box->setEditable(editable);
    return box;
}

// Builds an empty grid for either page. The two lists run in parallel: widths.at(col) is read for
// each title, so there must be at least as many widths as titles. Column numbers used elsewhere
// are positions in these lists, counted from 0 with the hidden key column included.
StringGrid *titledGrid(const char *name, const QStringList &titles, const QList<int> &widths)
{
    auto *grid = named(new StringGrid, name);
    grid->setColCount(int(titles.size()));
    // The only row at the start is the fixed title row, so the grid holds no data yet and data
    // rows begin at index 1.
    grid->setRowCount(1);
    grid->setFixedRows(1);
    for (int col = 0; col < titles.size(); ++col) {
        grid->setCell(col, 0, titles.at(col));
        grid->setColWidth(col, widths.at(col));
    }
    // Column 0 is the IDPerson column of both grids. It stays in the grid, so a row carries its
    // person's key, but the user does not see it; the first visible column is therefore number 1.
    grid->setColVisible(0, false);
    grid->setRowSelect(true);
    grid->setAlternatingColors(true);
    return grid;
}

// With no hint given the tooltip is set to an empty string, so no tooltip appears, as for btnOk
// and btnClose.
QPushButton *button(const char *name, const QString &caption, const QString &hint = {})
{
    auto *pushButton = named(new QPushButton(caption), name);
    pushButton->setToolTip(hint);
    return pushButton;
}

// The bar keeps its own height and the grid, with stretch 1, takes the rest. Adding both to the
// layout makes the new widget their parent, so they are destroyed with the page.
QWidget *page(QToolBar *bar, StringGrid *grid)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(grid, 1);
    return widget;
}

} // namespace

// Gives the control pointers their values. They have no initial value in the class, so this must
// run before connectHandlers or anything else that touches a control.
void TfrmProtocol::buildControls()
{
    pgcProtocol = named(new QTabWidget, "pgcProtocol");
    tbsPersonals = named(buildPersonsPage(), "tbsPersonals");
    tbsComissions = named(buildCommissionPage(), "tbsComissions");
    pgcProtocol->addTab(tbsPersonals, QStringLiteral("Сотрудники"));
    pgcProtocol->addTab(tbsComissions, QStringLiteral("Комиссия"));

    // The tabs take the spare height; the header and the button row keep their own. Each part
    // joins the dialog through this layout, which is what gives it its parent.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(pgcProtocol, 1);
    layout->addWidget(buildButtons());
    DialogSize::fixAtLeast(*this, QSize(800, 593));
    // btnOk exists only after buildButtons has run, so this line cannot move above the layout.
    EnterKey::pressesButton(*this, btnOk);
}

// Fills the header panel and returns it with no parent; buildControls places it in the dialog's
// layout. The instruction and division boxes are left empty here, as their items are not fixed
// lists.
QWidget *TfrmProtocol::buildHeader()
{
    pnlTopProtocol = named(new QFrame, "pnlTopProtocol");
    pnlTopProtocol->setFrameStyle(QFrame::Panel | QFrame::Raised);
    txtNumProtocol = named(new QLineEdit, "txtNumProtocol");
    txtNumProtocol->setAlignment(Qt::AlignRight);
    dtpDateProtocol = named(new DateBox, "dtpDateProtocol");
    dtpDateProtocol->setWrongDateHeading(QStringLiteral("Не верно введена дата протокола!"));
    cmbStatusProtocol = comboBox("cmbStatusProtocol", true);
    // Adding items to an empty box makes the first one current, so the first status is
    // preselected, unlike the reason below.
    cmbStatusProtocol->addItems(ProtocolRules::kStatuses);
    cmbInstruction = comboBox("cmbInstruction", false);
    cmbDivisions = comboBox("cmbDivisions", false);
    dtpDateOrder = named(new DateBox, "dtpDateOrder");
    txtNumOrder = named(new QLineEdit, "txtNumOrder");
    // The validator made below has the field as its parent and goes with it. Typing "12" and then
    // "@" leaves "12".
    txtNumOrder->setAlignment(Qt::AlignRight);
    // "@" separates the parts of the stored reason: the order number must
    // not hold one, typed or pasted.
    txtNumOrder->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^@]*")), txtNumOrder));
    cmbReason = comboBox("cmbReason", true);
    cmbReason->addItems(ProtocolRules::kReasons);
    // Undoes the selection of the first item made by addItems, so no reason is suggested until one
    // is chosen, typed or loaded.
    cmbReason->setCurrentIndex(-1);

    // Six columns, 0 to 5, hold label and field pairs. Rows 0 and 3 have three pairs each; rows 1
    // and 2 have one label and one wide box.
    auto *grid = new QGridLayout(pnlTopProtocol);
    grid->addWidget(new QLabel(QStringLiteral("Номер:")), 0, 0);
    grid->addWidget(txtNumProtocol, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("от")), 0, 2, Qt::AlignRight);
    grid->addWidget(dtpDateProtocol, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Статус документа:")), 0, 4, Qt::AlignRight);
    grid->addWidget(cmbStatusProtocol, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Инструктаж:")), 1, 0);
    // The span of 1 row and 5 columns covers columns 1 to 5, the whole width beside the label, as
    // long instruction titles need; the division box below does the same.
    grid->addWidget(cmbInstruction, 1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Подразделение:")), 2, 0);
    grid->addWidget(cmbDivisions, 2, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Приказ от:")), 3, 0);
    grid->addWidget(dtpDateOrder, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("номер:")), 3, 2, Qt::AlignRight);
    grid->addWidget(txtNumOrder, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Причина проведения:")), 3, 4, Qt::AlignRight);
    grid->addWidget(cmbReason, 3, 5);
    // All the spare width goes to column 5, so the number and date fields stay narrow while the
    // status and reason boxes grow, and the two spanning boxes with them.
    grid->setColumnStretch(5, 1);
    return pnlTopProtocol;
}

// Builds the persons page. The toolbar buttons and the context menu items lead to the same two
// handlers, so a change in adding or removing a person is made once.
QWidget *TfrmProtocol::buildPersonsPage()
{
    tlbPersonProtocol = PageBuilder::toolBar(QStringLiteral("tlbPersonProtocol"));
    btnAddPerson = PageBuilder::toolButton(tlbPersonProtocol, QStringLiteral("btnAddPerson"),
                                           QStringLiteral("Добавить сотрудника в протокол"), Icons::Icon::Add, this,
                                           &TfrmProtocol::btnAddPersonClick);
    btnDelPerson = PageBuilder::toolButton(tlbPersonProtocol, QStringLiteral("btnDelPerson"),
                                           QStringLiteral("Удалить сотрудника из протокола"), Icons::Icon::Delete,
                                           this, &TfrmProtocol::btnDelPersonClick);
    // The column order is a contract: code addresses cells by number, with 0 the key, 1 the row
    // number, 3 the full name and 5 the result. A column inserted in the middle shifts every later
    // number, the list of editable columns below included.
    sgdPersons = titledGrid("sgdPersons",
                            {QStringLiteral("IDPerson"), QStringLiteral("№"), QStringLiteral("Таб. номер"),
                             QStringLiteral("ФИО"), QStringLiteral("Профессия (должность)"),
                             QStringLiteral("Результат"), QStringLiteral("Выдан документ"),
                             QStringLiteral("№ в реестре")},
                            {0, 36, 80, 220, 180, 90, 150, 130});
    // Only the personnel number (2), the result (5), the issued document (6) and the register
    // number (7) can be edited in place. The row number, the name and the profession are not. The
    // callback is asked for the choices of the column being edited.
    personsEditing = new GridCellEditing(sgdPersons, {2, 5, 6, 7},
                                         [this](int col) { return sgdPersonsSelectEditor(sgdPersons, col); });
    pmnPerson = PageBuilder::popupMenu<TfrmProtocol>(
        QStringLiteral("pmnPerson"), this,
        {{"mnuAddPerson", "Добавить сотрудника в протокол", Icons::Icon::Add, &TfrmProtocol::btnAddPersonClick},
         {"mnuDelPerson", "Удалить сотрудника из протокола", Icons::Icon::Delete, &TfrmProtocol::btnDelPersonClick}});
    // The actions are looked up by object name, so these strings must match the names in the menu
    // table above exactly; otherwise findChild returns null and the pointer is unusable.
    mnuAddPerson = pmnPerson->findChild<QAction *>(QStringLiteral("mnuAddPerson"));
    mnuDelPerson = pmnPerson->findChild<QAction *>(QStringLiteral("mnuDelPerson"));
    PageBuilder::attachPopup(sgdPersons, pmnPerson);
    return page(tlbPersonProtocol, sgdPersons);
}

// Builds the commission page on the pattern of the persons page, with two more buttons that load
// and save the default commission. Those two have no counterpart in the context menu.
QWidget *TfrmProtocol::buildCommissionPage()
{
    tlbComissionProtocol = PageBuilder::toolBar(QStringLiteral("tlbComissionProtocol"));
    btnAddMember = PageBuilder::toolButton(tlbComissionProtocol, QStringLiteral("btnAddMember"),
                                           QStringLiteral("Добавить члена комиссии"), Icons::Icon::Add, this,
                                           &TfrmProtocol::btnAddMemberClick);
    btnDelMember = PageBuilder::toolButton(tlbComissionProtocol, QStringLiteral("btnDelMember"),
                                           QStringLiteral("Удалить члена комиссии из списка"), Icons::Icon::Delete,
                                           this, &TfrmProtocol::btnDelMemberClick);
    PageBuilder::separator(tlbComissionProtocol, QStringLiteral("sepCommissionFile"));
    // The default commission is a file: the file-open and file-save pictures.
    auto fileButton = [this](const char *name, const QString &hint, QStyle::StandardPixmap picture,
                             void (TfrmProtocol::*handler)()) {
        // Made by hand rather than by PageBuilder::toolButton because the picture comes from the
        // widget style and not from Icons. The bar's icon size and the raised-on-hover look are
        // therefore set here, to match the buttons around it.
        auto *tool = named(new QToolButton, name);
        tool->setToolTip(hint);
        tool->setIcon(style()->standardIcon(picture));
        tool->setIconSize(tlbComissionProtocol->iconSize());
        tool->setAutoRaise(true);
        // The toolbar takes over the button, which is created without a parent.
        tlbComissionProtocol->addWidget(tool);
        connect(tool, &QToolButton::clicked, this, Handlers::guarded(this, handler));
        return tool;
    };
    tbtnLoadCommission = fileButton("tbtnLoadCommission", QStringLiteral("Загрузить состав комиссии по умолчанию"),
                                    QStyle::SP_DialogOpenButton, &TfrmProtocol::tbtnLoadCommissionClick);
    tbtnSaveCommission = fileButton("tbtnSaveCommission", QStringLiteral("Сохранить состав комиссии по умолчанию"),
                                    QStyle::SP_DialogSaveButton, &TfrmProtocol::tbtnSaveCommissionClick);
    // The numbering differs from the persons grid: here the full name is column 2 and the position
    // column 3, while there column 3 is the name. Code shared by both grids has to be told which
    // one it works on.
    sgdCommission = titledGrid("sgdCommission",
                               {QStringLiteral("IDPerson"), QStringLiteral("№"), QStringLiteral("ФИО"),
                                QStringLiteral("Должность")},
                               {0, 36, 320, 320});
    // Only the position can be edited. The grid is passed along with the column because one method
    // serves both editors and a column number alone does not tell the grids apart.
    commissionEditing = new GridCellEditing(sgdCommission, {3},
                                            [this](int col) { return sgdPersonsSelectEditor(sgdCommission, col); });
    pmnComission = PageBuilder::popupMenu<TfrmProtocol>(
        QStringLiteral("pmnComission"), this,
        {{"mnuAddMember", "Добавить члена комиссии в список", Icons::Icon::Add, &TfrmProtocol::btnAddMemberClick},
         {"mnuDelMember", "Удалить члена комиссии из списка", Icons::Icon::Delete, &TfrmProtocol::btnDelMemberClick}});
    mnuAddMember = pmnComission->findChild<QAction *>(QStringLiteral("mnuAddMember"));
    mnuDelMember = pmnComission->findChild<QAction *>(QStringLiteral("mnuDelMember"));
    PageBuilder::attachPopup(sgdCommission, pmnComission);
    return page(tlbComissionProtocol, sgdCommission);
}

// Builds the bottom row: output buttons at the left, the chairman warning in the middle, "ОК" and
// "Закрыть" at the right.
QWidget *TfrmProtocol::buildButtons()
{
    pnlBottomProtocol = named(new QFrame, "pnlBottomProtocol");
    btnPrint = button("btnPrint", QStringLiteral("Печать"), QStringLiteral("Печать протокола"));
    btnImportExcel = button("btnImportExcel", QStringLiteral("Импорт"), QStringLiteral("Импорт протокола в Excel"));
    btnRegister = button("btnRegister", QStringLiteral("Реестр"),
                         QStringLiteral("Выгрузка протокола в реестр обученных по охране труда"));
    lblWarning = named(new QLabel(QStringLiteral("Внимание! Первый член комиссии является председателем!")),
                       "lblWarning");
    lblWarning->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    // Hidden at first because the dialog opens on the "Сотрудники" tab, the first one added, and
    // the warning concerns only the commission.
    lblWarning->setVisible(false);
    // The warning comes and goes with the "Комиссия" tab: its room stays, so
    // the buttons beside it keep their places.
    QSizePolicy keepsRoom = lblWarning->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    lblWarning->setSizePolicy(keepsRoom);
    btnOk = button("btnOk", QStringLiteral("ОК"));
    btnClose = button("btnClose", QStringLiteral("Закрыть"));

    auto *layout = new QHBoxLayout(pnlBottomProtocol);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btnPrint);
    layout->addWidget(btnImportExcel);
    layout->addWidget(btnRegister);
    // Stretch 1 gives the label all the spare width, which pushes the last two buttons to the
    // right edge. Because a hidden label keeps its room, this holds on both tabs.
    layout->addWidget(lblWarning, 1, Qt::AlignCenter);
    layout->addWidget(btnOk);
    layout->addWidget(btnClose);
    return pnlBottomProtocol;
}

// Must run after buildControls, since connecting needs the finished controls, and once only: a
// second call would run each handler twice per signal.
void TfrmProtocol::connectHandlers()
{
    connect(btnPrint, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmProtocol::btnPrintClick));
    connect(btnImportExcel, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmProtocol::btnImportExcelClick));
    connect(btnRegister, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmProtocol::btnRegisterClick));
    connect(btnOk, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmProtocol::btnOkClick));
    connect(btnClose, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmProtocol::btnCloseClick));
    connect(pgcProtocol, &QTabWidget::currentChanged, this, Handlers::guarded(this, &TfrmProtocol::pgcProtocolChange));
    // textChanged is also emitted when code sets the text, not only when the user types, so the
    // handler runs while a protocol is being shown too.
    connect(txtNumProtocol, &QLineEdit::textChanged, this,
            Handlers::guarded(this, &TfrmProtocol::txtNumProtocolChange));
    // Each connection captures its own grid by value, so one handler serves both and knows which
    // grid was clicked. The mouse position is not needed and is dropped.
    for (StringGrid *grid : {sgdPersons, sgdCommission})
        connect(grid, &StringGrid::cellMousePressed, this,
                [this, grid](int col, int row, Qt::MouseButton pressed, QPoint, Qt::KeyboardModifiers modifiers) {
                    selectRowUnderRightClick(grid, col, row, pressed, modifiers);
                });
}

} // namespace Orven02
