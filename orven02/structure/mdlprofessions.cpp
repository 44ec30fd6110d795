/*
 * Shows the directory of professions in a grid and lets the user add, change, delete, search for
 * and pick an entry. ProfessionsMode decides what the shared fields and btnSave mean: showing the
 * current row, entering data or searching. The dataset stays open until the dialog closes, and its
 * cursor follows the current grid row, even during an edit. Changes go through saveEntry or the
 * delete command to writeChanges, which reloads the list if the database refuses. The choice goes
 * back to the caller in ChoiceProfession, filled by btnOkClick and emptied by done when nothing
 * was picked.
 */
#include "mdlprofessions.h"

#include "professions.h"

#include "data/apperror.h"
#include "data/datasetaction.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "kit/pagebuilder.h"
#include "ui/datagrid.h"
#include "ui/dialogbuttons.h"
#include "ui/enterkey.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/requiredfield.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Orven02 {

namespace {
const QString kSaveCaption = QStringLiteral("Сохранить");
const QString kFindCaption = QStringLiteral("Найти");
} // namespace

TfrmProfessions::TfrmProfessions(QWidget *parent)
    : QDialog(parent), m_unsaved([this] { return fieldContents({txtCode, txtTitle, memNotes}); })
{
    named(this, "frmProfessions");
    setWindowTitle(QStringLiteral("Справочник профессий и должностей"));
    buildControls();
    SetEditMode(false);
    FormCreate();
}

void TfrmProfessions::buildControls()
{
    tlbProfessions = PageBuilder::toolBar(QStringLiteral("tlbProfessions"));
    tbtnNewProfession = PageBuilder::toolButton(tlbProfessions, QStringLiteral("tbtnNewProfession"),
                                                QStringLiteral("Добавить профессию"), Icons::Icon::Add, this,
                                                &TfrmProfessions::tbtnNewProfessionClick);
    tbtnEditProfession = PageBuilder::toolButton(tlbProfessions, QStringLiteral("tbtnEditProfession"),
                                                 QStringLiteral("Изменить профессию"), Icons::Icon::Edit, this,
                                                 &TfrmProfessions::tbtnEditProfessionClick);
    tbtnDeleteProfession = PageBuilder::toolButton(tlbProfessions, QStringLiteral("tbtnDeleteProfession"),
                                                   QStringLiteral("Удалить профессию"), Icons::Icon::Delete, this,
                                                   &TfrmProfessions::tbtnDeleteProfessionClick);
    tbtnFindProfession = PageBuilder::toolButton(tlbProfessions, QStringLiteral("tbtnFindProfession"),
                                                 QStringLiteral("Найти профессию"), Icons::Icon::Search, this,
                                                 &TfrmProfessions::tbtnFindProfessionClick);

    Label1 = named(new QLabel(QStringLiteral("Код:")), "Label1");
    txtCode = named(new QLineEdit, "txtCode");
    Label2 = named(new QLabel(QStringLiteral("Наименование профессии (должности):")), "Label2");
    txtTitle = named(new QLineEdit, "txtTitle");
    Label3 = named(new QLabel(QStringLiteral("Примечание:")), "Label3");
    memNotes = named(new QPlainTextEdit, "memNotes");
    memNotes->setFixedHeight(60);
    btnSave = DialogButtons::button(this, "btnSave", kSaveCaption, &TfrmProfessions::btnSaveClick);
    btnCancel = DialogButtons::button(this, "btnCancel", QStringLiteral("Отмена"), &TfrmProfessions::btnCancelClick);

    dbgProfessions = named(new DataGrid, "dbgProfessions");
    dbgProfessions->setColumns({{QStringLiteral("prfID"), QString(), false},
                                {QStringLiteral("prfCode"), QStringLiteral("Код"), true},
                                {QStringLiteral("prfTitle"), QStringLiteral("Наименование"), true},
                                {QStringLiteral("prfNote"), QString(), false}});
    dbgProfessions->setColWidth(1, 90);
    dbgProfessions->setColWidth(2, 380);
    dbgProfessions->setMinimumSize(500, 280);

    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), &TfrmProfessions::btnOkClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Label2, 0, 1);
    fields->addWidget(txtCode, 1, 0);
    fields->addWidget(txtTitle, 1, 1);
    fields->addWidget(Label3, 2, 0, 1, 2);
    fields->addWidget(memNotes, 3, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    // Enter is settled by SetEditMode, as the editing changes.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tlbProfessions);
    layout->addLayout(fields);
    layout->addLayout(DialogButtons::row({btnSave, btnCancel}));
    layout->addWidget(dbgProfessions, 1);
    layout->addLayout(DialogButtons::row({btnOk, btnClose}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(dbgProfessions, &DataGrid::clicked, this,
            Handlers::guarded(this, &TfrmProfessions::dbgProfessionsCellClick));
    // The first click of a double-click has already left any edit or search.
    connect(dbgProfessions, &DataGrid::rowDoubleClicked, this, Handlers::guarded(this, &TfrmProfessions::btnOkClick));
    // This also catches moves by keyboard, which send no click. Setting a new model on a view
    // gives it a new selection model, so the grid has to keep its model for this connection to
    // last.
    connect(dbgProfessions->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Handlers::guarded([this](const QModelIndex &current) { dtsProfessionsAfterScroll(current.row()); }));
}

void TfrmProfessions::FormCreate()
{
    dtsProfessions.setFileName(AppSetings.DataBasePath);
    openOn(dtsProfessions, Professions::kTable, {Professions::kDirectoryQuery, {}});
    // Set before the grid is filled: a row change reported during loading reaches ShowProfession,
    // which displays entries only while browsing.
    ProfessionsMode = Mode::Browse;
    showRows();
    ShowProfession();
}

void TfrmProfessions::showRows()
{
    dbgProfessions->loadFrom(dtsProfessions);
}

// Grid rows and records share the same zero-based numbers, so the grid must keep the order of the
// dataset. The range check also covers -1, the row Qt reports when nothing is current.
void TfrmProfessions::dtsProfessionsAfterScroll(int row)
{
    if (row < 0 || row >= dtsProfessions.recordCount())
        return;
    dtsProfessions.setRecNo(row);
    ShowProfession();
}

void TfrmProfessions::ShowProfession()
{
    // During an edit or search the fields hold typed text, which a move to another row must not
    // overwrite.
    if (ProfessionsMode != Mode::Browse)
        return;
    if (dtsProfessions.recordCount() == 0) {
        ClearFields();
        return;
    }
    txtCode->setText(dtsProfessions.fieldByName(QStringLiteral("prfCode")).asString());
    txtTitle->setText(dtsProfessions.fieldByName(QStringLiteral("prfTitle")).asString());
    memNotes->setPlainText(dtsProfessions.fieldByName(QStringLiteral("prfNote")).asString());
}

// Switches the fields and the commands in opposite directions, so another entry cannot be started
// or picked in the middle of an edit. The grid stays enabled, as clicking it is a way to leave.
void TfrmProfessions::SetEditMode(bool Editing)
{
    for (QWidget *field : std::initializer_list<QWidget *>{txtCode, txtTitle, memNotes, btnSave, btnCancel})
        field->setEnabled(Editing);
    for (QWidget *command : std::initializer_list<QWidget *>{btnOk, btnClose, tbtnNewProfession, tbtnEditProfession,
                                                             tbtnDeleteProfession, tbtnFindProfession})
        command->setEnabled(!Editing);
    // Enter saves (or searches) while editing, and picks the entry otherwise.
    EnterKey::pressesButton(*this, Editing ? btnSave : btnOk);
}

void TfrmProfessions::ClearFields()
{
    txtCode->clear();
    txtTitle->clear();
    memNotes->clear();
}

void TfrmProfessions::tbtnNewProfessionClick()
{
    // Comes first, because a disabled field cannot take the focus; markSaved comes last, so the
    // comparison starts from empty fields. No record is appended until saveEntry.
    SetEditMode(true);
    ClearFields();
    txtCode->setFocus();
    ProfessionsMode = Mode::NewEntry;
    m_unsaved.markSaved();
}

void TfrmProfessions::tbtnEditProfessionClick()
{
    // The id is kept and not the row, since the cursor follows the grid during the edit. An empty
    // directory gives 0.
    EditedProfessionID =
        dtsProfessions.recordCount() > 0 ? dtsProfessions.fieldByName(QStringLiteral("prfID")).asInteger() : 0;
    SetEditMode(true);
    ProfessionsMode = Mode::EditEntry;
    m_unsaved.markSaved();
}

void TfrmProfessions::tbtnFindProfessionClick()
{
    SetEditMode(true);
    txtCode->clear();
    txtCode->setEnabled(false);
    memNotes->clear();
    memNotes->setEnabled(false);
    txtTitle->clear();
    txtTitle->setFocus();
    btnSave->setText(kFindCaption);
    ProfessionsMode = Mode::Search;
}

void TfrmProfessions::btnSaveClick()
{
    switch (ProfessionsMode) {
    case Mode::NewEntry:
    case Mode::EditEntry:
        saveEntry();
        break;
    case Mode::Search:
        findEntry();
        break;
    case Mode::Browse:
        break;
    }
}

// Returns with the mode unchanged if the title is empty, and leaves by an exception if the write
// is refused. In both cases the typed text and the edit mode stay; callers can tell success by
// Mode::Browse.
void TfrmProfessions::saveEntry()
{
    if (!RequiredField::filled(txtTitle, QStringLiteral("Не указано наименование профессии (должности)!")))
        return;
    // A new entry stays at the end of the list until the directory is
    // opened again.
    if (ProfessionsMode == Mode::NewEntry) {
        dtsProfessions.append();
    } else {
        // The cursor may have moved: if entry 7 is being edited and the user clicks entry 9 and
        // chooses to save, the cursor is on 9 and has to return to 7 before edit.
        if (!dtsProfessions.locate(QStringLiteral("prfID"), QString::number(EditedProfessionID)))
            throw AppError(QStringLiteral("Профессия %1 не найдена").arg(EditedProfessionID));
        dtsProfessions.edit();
    }
    dtsProfessions.fieldByName(QStringLiteral("prfCode")).setAsString(txtCode->text());
    dtsProfessions.fieldByName(QStringLiteral("prfTitle")).setAsString(txtTitle->text());
    dtsProfessions.fieldByName(QStringLiteral("prfNote")).setAsString(memNotes->toPlainText());
    dtsProfessions.post();
    writeChanges();
    SetEditMode(false);
    ProfessionsMode = Mode::Browse;
    m_unsaved.forget();
    showRows();
    ShowProfession();
}

void TfrmProfessions::findEntry()
{
    // The directory stays in search mode until "Отмена" or a grid click.
    if (!Professions::locateTitle(dtsProfessions, txtTitle->text())) {
        Messages::information(QStringLiteral("Запись не найдена!"));
        return;
    }
    // The row change sets the dataset to the same record, but the mode is still Search, so the
    // search text stays in the field.
    dbgProfessions->setCurrentRowIndex(dtsProfessions.recNo());
}

void TfrmProfessions::writeChanges()
{
    try {
        dtsProfessions.applyUpdates();
    } catch (...) {
        // A refused row must not stay in the list as if it were written.
        const int row = dtsProfessions.recNo();
        // Opening again drops the refused change, and the old position is limited to the rows that
        // exist. With ten stored entries, a refused new one at position 10 gives min(10, 9) = 9.
        dtsProfessions.open();
        if (dtsProfessions.recordCount() > 0)
            dtsProfessions.setRecNo(std::min(row, dtsProfessions.recordCount() - 1));
        showRows();
        // Passed on so that saveEntry and the delete command skip their remaining steps.
        throw;
    }
}

void TfrmProfessions::btnCancelClick()
{
    if (entryMayBeLeft())
        leaveEditing();
}

// More than a question: it may save. A false answer after saving means saveEntry has already ended
// the edit, or kept it open over an empty title, so btnCancelClick has nothing left to do.
bool TfrmProfessions::entryMayBeLeft()
{
    switch (m_unsaved.choice()) {
    case UnsavedWork::Choice::Save:
        saveEntry();
        return false;
    case UnsavedWork::Choice::Stay:
        return false;
    case UnsavedWork::Choice::Discard:
        break;
    }
    return true;
}

void TfrmProfessions::leaveEditing()
{
    m_unsaved.forget();
    SetEditMode(false);
    dtsProfessions.cancel();
    // Has to look at the mode before the next step resets it to Browse, and that reset has to come
    // before ShowProfession, which returns at once in the other modes.
    if (ProfessionsMode == Mode::Search)
        btnSave->setText(kSaveCaption);
    ProfessionsMode = Mode::Browse;
    ShowProfession();
}

// The press moves the current row before the click is reported, so after leaving the edit the
// fields show the clicked entry.
void TfrmProfessions::dbgProfessionsCellClick()
{
    btnCancelClick();
}

void TfrmProfessions::tbtnDeleteProfessionClick()
{
    // Persons and instructions naming the entry keep their reference.
    if (dtsProfessions.recordCount() == 0)
        return;
    if (!Messages::question(
            Professions::deleteQuestion(dtsProfessions.fieldByName(QStringLiteral("prfTitle")).asString())))
        return;
    dtsProfessions.deleteRecord();
    writeChanges();
    showRows();
    ShowProfession();
}

void TfrmProfessions::btnOkClick()
{
    // A double-click whose first click kept the entry being edited picks nothing.
    if (ProfessionsMode != Mode::Browse)
        return;
    // Read before accept, because done closes the dataset. An empty directory gives an empty
    // title, which the person card takes as no choice.
    const bool hasRow = dtsProfessions.recordCount() > 0;
    ChoiceProfession.ID = hasRow ? dtsProfessions.fieldByName(QStringLiteral("prfID")).asInteger() : 0;
    ChoiceProfession.Title = hasRow ? dtsProfessions.fieldByName(QStringLiteral("prfTitle")).asString() : QString();
    accept();
}

void TfrmProfessions::keyPressEvent(QKeyEvent *event)
{
    // Escape is "Закрыть", and like it does nothing while an entry is edited.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The key is consumed even while btnClose is disabled; passed on, QDialog would take
        // Escape as reject.
        if (btnClose->isEnabled())
            btnClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmProfessions::done(int result)
{
    // saveEntry may stop at an empty title and stay in the edit, so the dialog closes only if the
    // mode is back to Browse. The second call to done keeps the first result, so saving on the way
    // out does not pick the entry.
    const auto saveAndClose = [this, result] {
        saveEntry();
        if (ProfessionsMode == Mode::Browse)
            done(result);
    };
    if (result != QDialog::Accepted && !m_unsaved.allowsClose(saveAndClose))
        return;
    if (result != QDialog::Accepted)
        ChoiceProfession = TProfession();
    dtsProfessions.close();
    QDialog::done(result);
}

} // namespace Orven02
