/*
 * Edits one division of the current organization or adds a new one. FormCreate fills the fields
 * and keeps a copy of the row as shown; btnOkClick checks the input, builds a record and hands it
 * to the write together with that copy, so that a row changed meanwhile can be recognized. Parent
 * and manager are labels that carry a key beside their caption, and the key is what gets stored.
 * Closing without OK goes through done(), which may hold the dialog open over unsaved work.
 */
#include "mdldivision.h"

#include "divisions.h"
#include "mdlchoicedivision.h"
#include "mdlchoiceperson.h"

#include "data/database.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "ui/dialogbuttons.h"
#include "ui/dialogrunner.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/requiredfield.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orven02 {

namespace {

// Not a property QLabel declares, so Qt keeps it as a dynamic one on each label.
const char *const kTag = "Tag";
// Caption of a label whose tag is 0.
const QString kNone = QStringLiteral("-");

// A read-only text framed like an input field. The tag starts at 0, so tagOf reads "none" until
// showTagged sets a key.
QLabel *staticText(const char *name, const QString &text)
{
    auto *label = named(new QLabel(text), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setProperty(kTag, qint64(0));
    return label;
}

QPushButton *smallButton(const char *name, const QString &caption, const QString &hint)
{
    auto *button = named(new QPushButton(caption), name);
    button->setToolTip(hint);
    // Push buttons in a dialog are auto-default otherwise, and Enter could press one of these
    // instead of OK.
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    return button;
}

// Sets caption and key together. Changing the text alone would show one division or person and
// store another.
void showTagged(QLabel *label, const QString &caption, qint64 tag)
{
    label->setText(caption);
    label->setProperty(kTag, tag);
}

// A label without the property also gives 0, as an invalid QVariant converts to 0.
qint64 tagOf(const QLabel *label)
{
    return label->property(kTag).toLongLong();
}

} // namespace

// The function given to m_unsaved reads controls that buildControls has yet to create, so it must
// not be called before that has run.
TfrmDivision::TfrmDivision(QWidget *parent)
    : QDialog(parent), m_unsaved([this] { return fieldContents({txtTitleDiv, stxParentDivision, stxManager, mtxNote}); })
{
    named(this, "frmDivision");
    buildControls();
    FormCreate();
}

void TfrmDivision::buildControls()
{
    // A placeholder; FormCreate replaces it with the organization's short title.
    stxCurOrgTitle = staticText("stxCurOrgTitle", QStringLiteral("Нет выбранной организации"));
    QFont bold = stxCurOrgTitle->font();
    bold.setBold(true);
    stxCurOrgTitle->setFont(bold);
    txtTitleDiv = named(new QLineEdit, "txtTitleDiv");
    txtTitleDiv->setMinimumWidth(360);
    stxParentDivision = staticText("stxParentDivision", kNone);
    btnChoiceDivision = smallButton("btnChoiceDivision", QStringLiteral("..."),
                                    QStringLiteral("Выбрать головное подразделение"));
    btnClearDivision = smallButton("btnClearDivision", QStringLiteral("X"),
                                   QStringLiteral("Удалить головное подразделение"));
    stxManager = staticText("stxManager", kNone);
    btnChoiceManager = smallButton("btnChoiceManager", QStringLiteral("..."),
                                   QStringLiteral("Выбрать руководителя подразделения"));
    btnClearManager = smallButton("btnClearManager", QStringLiteral("X"),
                                  QStringLiteral("Удалить руководителя подразделения"));
    mtxNote = named(new QPlainTextEdit, "mtxNote");
    mtxNote->setFixedHeight(80);
    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("OK"), &TfrmDivision::btnOkClick);
    // Leads through reject() to done(), where the question about unsaved changes is asked.
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(named(new QLabel(QStringLiteral("Организация:")), "Label1"), 0, 0);
    grid->addWidget(stxCurOrgTitle, 0, 1, 1, 3);
    grid->addWidget(named(new QLabel(QStringLiteral("Наименование:")), "Label2"), 1, 0);
    grid->addWidget(txtTitleDiv, 1, 1, 1, 3);
    grid->addWidget(named(new QLabel(QStringLiteral("Подчиняется:")), "Label3"), 2, 0);
    grid->addWidget(stxParentDivision, 2, 1);
    grid->addWidget(btnChoiceDivision, 2, 2);
    grid->addWidget(btnClearDivision, 2, 3);
    grid->addWidget(named(new QLabel(QStringLiteral("Руководитель:")), "Label4"), 3, 0);
    grid->addWidget(stxManager, 3, 1);
    grid->addWidget(btnChoiceManager, 3, 2);
    grid->addWidget(btnClearManager, 3, 3);
    grid->addWidget(named(new QLabel(QStringLiteral("Примечание:")), "Label5"), 4, 0, Qt::AlignTop);
    grid->addWidget(mtxNote, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    DialogButtons::addFooter(*this, *layout, {btnOk, btnClose}, btnOk);
    // The dialog follows its size hint, so it grows when a longer parent or manager name is shown,
    // and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnChoiceDivision, &QPushButton::clicked, this,
            Handlers::guarded(this, &TfrmDivision::btnChoiceDivisionClick));
    connect(btnClearDivision, &QPushButton::clicked, this,
            Handlers::guarded(this, &TfrmDivision::btnClearDivisionClick));
    connect(btnChoiceManager, &QPushButton::clicked, this,
            Handlers::guarded(this, &TfrmDivision::btnChoiceManagerClick));
    connect(btnClearManager, &QPushButton::clicked, this, Handlers::guarded(this, &TfrmDivision::btnClearManagerClick));
}

void TfrmDivision::FormCreate()
{
    stxCurOrgTitle->setText(AppSetings.Organization.ShortTitle);
    dtsDivisions.setFileName(AppSetings.DataBasePath);
    dtsPersons.setFileName(AppSetings.DataBasePath);
    // Kept apart because the person chooser writes the division picked there into
    // CurrentDivisionID. Had btnOkClick used the shared variable, choosing a manager from another
    // division would make it write to that division's row.
    EditedDivisionID = CurrentDivisionID;
    if (EditedDivisionID != 0) {
        setWindowTitle(QStringLiteral("Изменить подразделение"));
        const DivisionRecord division = Divisions::readDivision(dtsDivisions, EditedDivisionID);
        // Compared at writing time with what the database then holds; for a new division it stays
        // default.
        m_shownDivision = division;
        txtTitleDiv->setText(division.Title);
        mtxNote->setPlainText(division.Note);
        ChoiceDivisionID = division.ParentID;
        // With key 0 the label keeps the "-" and the tag 0 it was built with; the same goes for
        // the manager.
        if (division.ParentID != 0)
            showTagged(stxParentDivision, Divisions::divisionTitle(dtsDivisions, division.ParentID),
                       division.ParentID);
        if (division.ManagerID != 0)
            showTagged(stxManager, Divisions::personFullName(dtsPersons, division.ManagerID), division.ManagerID);
    } else {
        setWindowTitle(QStringLiteral("Новое подразделение"));
    }
    // Comes last, so that filling the fields does not count as a change by the user.
    m_unsaved.markSaved();
}

// A chooser closed without a choice leaves ChoiceDivisionID at 0, and the parent shown before
// stays. Removing a parent is left to btnClearDivisionClick.
void TfrmDivision::btnChoiceDivisionClick()
{
    TfrmChoiceDivision chooser(this);
    DialogRunner::exec(chooser);
    if (ChoiceDivisionID == 0)
        return;
    showTagged(stxParentDivision, ChoiceDivisionTitle, ChoiceDivisionID);
}

void TfrmDivision::btnChoiceManagerClick()
{
    // The chooser starts on the division in CurrentDivisionID: the edited
    // one, or all divisions for a new one.
    TfrmChoicePerson chooser(this);
    DialogRunner::exec(chooser);
    if (CurrentPersonID != 0) {
        showTagged(stxManager, CurrentPersonName, CurrentPersonID);
    }
    // Emptied after use, so that a later chooser closed without a choice does not find this person
    // still standing there.
    CurrentPersonName.clear();
    CurrentPersonID = 0;
}

// Changes the label and its tag only; the stored row keeps its parent until OK writes it.
void TfrmDivision::btnClearDivisionClick()
{
    showTagged(stxParentDivision, kNone, 0);
}

void TfrmDivision::btnClearManagerClick()
{
    showTagged(stxManager, kNone, 0);
}

// Checks first, then writes, then closes; a failed check returns with the editor open. The
// self-subordination check is given the two titles, not the keys.
void TfrmDivision::btnOkClick()
{
    if (!RequiredField::filled(txtTitleDiv, QStringLiteral("Не указано наименование подразделения!")))
        return;
    // The parent's caption is "-" without a parent, so a division titled
    // "-" is refused then too.
    if (Divisions::subordinatedToItself(txtTitleDiv->text(), stxParentDivision->text())) {
        Messages::warning(Divisions::kSelfSubordination);
        return;
    }
    // Filled by position: title, parent key, manager key, note. A division without a parent whose
    // manager has key 12 gives title, 0, 12, note.
    const DivisionRecord division{txtTitleDiv->text(), tagOf(stxParentDivision), tagOf(stxManager),
                                  mtxNote->toPlainText()};
    // The editor closes whether or not the write goes through; a refusal
    // then reaches the error report. A row someone else changed meanwhile
    // is the exception: the editor stays open with what was typed.
    try {
        Divisions::writeDivision(dtsDivisions, division, EditedDivisionID, AppSetings.Organization.ID, m_shownDivision);
    } catch (const DbRowChangedError &) {
        // This handler must stand ahead of the catch-all, which would close the editor and lose
        // the typed text.
        throw;
    } catch (...) {
        // Passes Accepted to done(), which then skips the question about unsaved work. The rethrow
        // afterwards still carries the database's error.
        accept();
        throw;
    }
    accept();
}

// Returning before QDialog::done keeps the dialog open with its datasets untouched. Saving from
// the question runs btnOkClick, whose accept() enters this method again with Accepted and passes
// the check at once.
void TfrmDivision::done(int result)
{
    if (result != QDialog::Accepted && !m_unsaved.allowsClose([this] { btnOkClick(); }))
        return;
    dtsDivisions.close();
    dtsPersons.close();
    QDialog::done(result);
}

} // namespace Orven02
