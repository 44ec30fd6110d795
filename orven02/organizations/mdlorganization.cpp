/*
 * Runs the organizations dialog as a small state machine: browsing, adding or editing, held in
 * OrgEditMode. Each reload reads the table once into m_organizations and the grid, and the grid's
 * current row then picks the record shown in the fields. While a row is being added or edited the
 * toolbar is disabled and moving in the list leaves the fields alone; saving or discarding returns
 * to browsing. The chosen organization lives both in AppSetings.Organization and as a flag in the
 * table, and the two are compared when the dialog closes through closeWithCheck.
 */
#include "mdlorganization.h"

#include "organizationstore.h"

#include "data/checkdigits.h"
#include "data/datasetaction.h"
#include "kit/appsettings.h"
#include "kit/columnsizing.h"
#include "kit/icons.h"
#include "ui/datagrid.h"
#include "ui/dialogbuttons.h"
#include "ui/dialogsize.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/requiredfield.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orven02 {

namespace {

// Each editor's text of the record, in the order the fields are emptied.
struct FieldBinding {
    QWidget *editor;
    // A pointer to member, so one loop can read or write a different text of any
    // OrganizationRecord for each editor.
    QString OrganizationRecord::*text;
};

QString editorText(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    // Whatever is not a QLineEdit is cast unchecked to QPlainTextEdit. Another kind of editor in
    // bindings() needs its own branch here and in setEditorText.
    return static_cast<QPlainTextEdit *>(editor)->toPlainText();
}

void setEditorText(QWidget *editor, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(editor)->setPlainText(text);
}

QToolButton *orgButton(QToolBar *bar, const char *name, const char *hint, Icons::Icon icon)
{
    auto *button = named(new QToolButton(bar), name);
    // The hints are Cyrillic text in plain char literals, hence the decoding from UTF-8.
    button->setToolTip(QString::fromUtf8(hint));
    button->setIcon(Icons::icon(icon));
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

} // namespace

TfrmOrganizations::TfrmOrganizations(QWidget *parent)
    : QDialog(parent), m_unsaved([this] {
          // Lists the same nine editors as bindings(). An editor missing here could be changed
          // without the question about saving.
          return fieldContents({dbtxtTitle, dbtxtInn, dbmFullTitle, dbmAddress, dbmContacts, dbtxtDirectorPosition,
                                dbtxtDirectorsName, dbtxtResponsePosition, dbtxtResponseName});
      })
{
    named(this, "frmOrganizations");
    setWindowTitle(QStringLiteral("Справочники: Организации"));

    tlbMainOrg = named(new QToolBar, "tlbMainOrg");
    tbtnNewOrg = orgButton(tlbMainOrg, "tbtnNewOrg", "Добавить организацию", Icons::Icon::Add);
    tbtnEditOrg = orgButton(tlbMainOrg, "tbtnEditOrg", "Изменить данные организации", Icons::Icon::Edit);
    tbtnDelOrg = orgButton(tlbMainOrg, "tbtnDelOrg", "Удалить организацию из справочника", Icons::Icon::Delete);
    tlbMainOrg->addSeparator();
    tbtSetCurOrg = orgButton(tlbMainOrg, "tbtSetCurOrg", "Выбрать текущей организацией",
                             Icons::Icon::CurrentOrganization);

    grdOrganizations = named(new DataGrid, "grdOrganizations");
    grdOrganizations->setColumns({{QStringLiteral("orgID"), QString(), false},
                                  {QStringLiteral("orgCurent"), QString(), true, true},
                                  {QStringLiteral("orgShortName"), QStringLiteral("Наименование организации"), true,
                                   false, true}});
    grdOrganizations->setDecoration([this](int row, int column) {
        // Columns count from 0 in the order given to setColumns, so 1 is orgCurent. A row whose
        // text there is "1" gets the icon, and other cells get an empty one.
        const bool current = column == 1 && grdOrganizations->text(row, QStringLiteral("orgCurent")) == "1";
        return current ? Icons::icon(Icons::Icon::CurrentOrganization) : QIcon();
    });
    grdOrganizations->setFixedWidth(260);

    btnOk = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), &TfrmOrganizations::btnOkClick);
    btnOk->setToolTip(QStringLiteral("Сохранить изменения и закрыть окно"));
    btnCancel = DialogButtons::button(this, "btnCancel", QStringLiteral("Отмена"), &TfrmOrganizations::btnCancelClick);
    btnCancel->setToolTip(QStringLiteral("Закрыть окно без сохранения данных"));

    auto *body = new QHBoxLayout;
    body->addWidget(grdOrganizations);
    body->addWidget(buildFields(), 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tlbMainOrg);
    layout->addLayout(body, 1);
    // Enter never runs "ОК" or "Отмена" here: the fields take several lines
    // of typing, and either button would end the edit.
    DialogButtons::addFooter(*this, *layout, {btnOk, btnCancel}, nullptr);
    DialogSize::fixAtLeast(*this, QSize(820, 560));

    connect(tbtnNewOrg, &QToolButton::clicked, this, Handlers::guarded(this, &TfrmOrganizations::tbtnNewOrgClick));
    connect(tbtnEditOrg, &QToolButton::clicked, this, Handlers::guarded(this, &TfrmOrganizations::tbtnEditOrgClick));
    connect(tbtnDelOrg, &QToolButton::clicked, this, Handlers::guarded(this, &TfrmOrganizations::tbtnDelOrgClick));
    connect(tbtSetCurOrg, &QToolButton::clicked, this, Handlers::guarded(this, &TfrmOrganizations::tbtSetCurOrgClick));
    // The connection belongs to the selection model the grid has now; giving the grid another
    // model later would create a new selection model without it.
    connect(grdOrganizations->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Handlers::guarded(this, &TfrmOrganizations::dtsOrganizationAfterScroll));
    // Comes last because it loads the list and fills controls that must exist by then.
    FormCreate();
}

QWidget *TfrmOrganizations::buildFields()
{
    auto *pnlCurrentOrg = named(new QWidget, "pnlCurrentOrg");
    lblDisplayCurOrg = named(new QLabel(QStringLiteral("Текущая организация")), "lblDisplayCurOrg");
    lblDisplayCurOrg->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto *currentLayout = new QHBoxLayout(pnlCurrentOrg);
    currentLayout->addWidget(lblDisplayCurOrg);

    auto line = [](const char *name) { return named(new QLineEdit, name); };
    auto memo = [](const char *name) {
        auto *edit = named(new QPlainTextEdit, name);
        // Tab moves on to the next field instead of typing a tab character into the text.
        edit->setTabChangesFocus(true);
        return edit;
    };
    dbtxtTitle = line("dbtxtTitle");
    dbtxtInn = line("dbtxtInn");
    dbmFullTitle = memo("dbmFullTitle");
    dbmAddress = memo("dbmAddress");
    dbmContacts = memo("dbmContacts");
    dbtxtDirectorPosition = line("dbtxtDirectorPosition");
    dbtxtDirectorsName = line("dbtxtDirectorsName");
    dbtxtResponsePosition = line("dbtxtResponsePosition");
    dbtxtResponseName = line("dbtxtResponseName");

    auto person = [](QGroupBox *box, QLineEdit *position, QLineEdit *name) {
        auto *form = new QFormLayout(box);
        form->addRow(QStringLiteral("Должность:"), position);
        form->addRow(QStringLiteral("ФИО:"), name);
    };
    gbDirector = named(new QGroupBox(QStringLiteral("  Руководитель организации  ")), "gbDirector");
    person(gbDirector, dbtxtDirectorPosition, dbtxtDirectorsName);
    gbResponse = named(new QGroupBox(QStringLiteral("  Ответственный за охрану труда в организации  ")),
                       "gbResponse");
    person(gbResponse, dbtxtResponsePosition, dbtxtResponseName);

    // Created without a parent: the layout in the constructor that receives the returned widget
    // takes it into the dialog.
    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    form->addRow(pnlCurrentOrg);
    form->addRow(QStringLiteral("Наименование:"), dbtxtTitle);
    form->addRow(QStringLiteral("ИНН:"), dbtxtInn);
    form->addRow(QStringLiteral("Полное\nнаименование:"), dbmFullTitle);
    form->addRow(QStringLiteral("Почтовый\nадрес:"), dbmAddress);
    form->addRow(QStringLiteral("Контактные\nтелефоны:"), dbmContacts);
    form->addRow(gbDirector);
    form->addRow(gbResponse);
    return fields;
}

namespace {
// The one table behind filling, clearing, enabling and reading the fields. A new text also needs
// an entry in the constructor's fieldContents list and in the store's kTextColumns, or it would be
// shown but not tracked or stored.
QList<FieldBinding> bindings(TfrmOrganizations &form)
{
    return {{form.dbtxtTitle, &OrganizationRecord::ShortName},
            {form.dbtxtInn, &OrganizationRecord::Inn},
            {form.dbmFullTitle, &OrganizationRecord::LongName},
            {form.dbmAddress, &OrganizationRecord::Address},
            {form.dbmContacts, &OrganizationRecord::Phones},
            {form.dbtxtDirectorPosition, &OrganizationRecord::DirectorPosition},
            {form.dbtxtDirectorsName, &OrganizationRecord::DirectorName},
            {form.dbtxtResponsePosition, &OrganizationRecord::ResponsPosition},
            {form.dbtxtResponseName, &OrganizationRecord::ResponsName}};
}
} // namespace

void TfrmOrganizations::FormCreate()
{
    // The file name has to be set before reloadList opens the dataset.
    dtsOrganization.setFileName(AppSetings.DataBasePath);
    OrgEditMode = kBrowsing;
    SetTextField(false);
    reloadList(0);
}

void TfrmOrganizations::showEvent(QShowEvent *event)
{
    // The base call goes first, and the widths are worked out at show time rather than in the
    // constructor, because the viewport has its real width only once the dialog is laid out.
    QDialog::showEvent(event);
    for (const ColumnWidth &width : organizationColumnWidths(grdOrganizations->viewport()->width()))
        grdOrganizations->setColWidth(width.column, width.width);
}

void TfrmOrganizations::reloadList(qint64 selectID)
{
    openOn(dtsOrganization, OrganizationStore::kTable, OrganizationStore::listQuery());
    const ClosedAtEnd closed(dtsOrganization);
    // The rows first: loading the grid moves its current row.
    m_organizations = OrganizationStore::listRows(dtsOrganization);
    grdOrganizations->loadFrom(dtsOrganization);
    // Row 0 is the fallback when selectID is not in the list. With keys 3, 7 and 9, selectID 7
    // gives row 1 and selectID 0 gives row 0; an empty list gives -1, no current row.
    int row = 0;
    for (int r = 0; r < grdOrganizations->rowCountLoaded(); ++r)
        if (grdOrganizations->text(r, QStringLiteral("orgID")).toLongLong() == selectID)
            row = r;
    grdOrganizations->setCurrentRowIndex(grdOrganizations->rowCountLoaded() ? row : -1);
    // Called directly as well, because currentRowChanged stays silent when the current row does
    // not move, although the record behind it may have changed.
    dtsOrganizationAfterScroll();
}

OrganizationRow TfrmOrganizations::selectedOrganization() const
{
    const int row = grdOrganizations->currentRowIndex();
    // The grid row is used as an index into m_organizations, so both must keep the same order. An
    // index of -1 or past the end gives the empty row, whose ID is 0.
    return row >= 0 && row < m_organizations.size() ? m_organizations.at(row) : OrganizationRow();
}

void TfrmOrganizations::dtsOrganizationAfterScroll()
{
    // Clicking in the list during an edit must not overwrite what was typed.
    if (OrgEditMode != kBrowsing)
        return;
    const OrganizationRow selected = selectedOrganization();
    for (const FieldBinding &binding : bindings(*this))
        setEditorText(binding.editor, selected.Record.*binding.text);
    lblDisplayCurOrg->setVisible(selected.Current);
}

void TfrmOrganizations::SetTextField(bool enabled)
{
    for (const FieldBinding &binding : bindings(*this))
        binding.editor->setEnabled(enabled);
    // Focus comes after enabling, since a disabled widget cannot take it.
    if (enabled)
        dbtxtTitle->setFocus();
}

void TfrmOrganizations::ClearTextField()
{
    for (const FieldBinding &binding : bindings(*this))
        setEditorText(binding.editor, QString());
}

void TfrmOrganizations::SetButton(bool enabled)
{
    // Disabled for the length of an edit, so no second edit, deletion or change of the current
    // organization can start from the toolbar in the middle of it.
    for (QToolButton *button : {tbtnNewOrg, tbtnEditOrg, tbtnDelOrg, tbtSetCurOrg})
        button->setEnabled(enabled);
}

void TfrmOrganizations::tbtnNewOrgClick()
{
    OrgEditMode = kAdding;
    SetButton(false);
    SetTextField(true);
    ClearTextField();
    lblDisplayCurOrg->hide();
    // Marked after clearing, so the blank form is the starting point; marked earlier, the texts of
    // the row shown before would count and the blank form would look changed.
    m_unsaved.markSaved();
}

void TfrmOrganizations::tbtnEditOrgClick()
{
    if (grdOrganizations->currentRowIndex() < 0)
        return;
    OrgEditMode = kEditing;
    EditedOrgID = selectedOrganization().ID;
    // Taken from the loaded list, not from the editors, so it holds the texts exactly as they were
    // read. saveRow passes it on for the comparison with the stored row.
    m_shownRecord = selectedOrganization().Record;
    SetButton(false);
    SetTextField(true);
    lblDisplayCurOrg->hide();
    // The fields already hold the selected row, filled while browsing, so they are the state later
    // changes are measured against.
    m_unsaved.markSaved();
}

qint64 TfrmOrganizations::saveRow()
{
    OrganizationRecord typed;
    for (const FieldBinding &binding : bindings(*this))
        typed.*binding.text = editorText(binding.editor);
    // btnOkClick checks the trimmed number, so the trimmed number is what gets stored.
    typed.Inn = typed.Inn.trimmed();
    // With key 0 the store appends a row and does not read m_shownRecord, which may still hold a
    // row edited earlier. Otherwise EditedOrgID is used rather than the selection, which can have
    // moved.
    return OrganizationStore::writeOrganization(dtsOrganization, typed, OrgEditMode == kAdding ? 0 : EditedOrgID,
                                                m_shownRecord);
}

void TfrmOrganizations::btnOkClick()
{
    // Nothing is being edited, so the button simply closes the dialog.
    if (OrgEditMode == kBrowsing) {
        closeWithCheck(QDialog::Accepted);
        return;
    }
    if (!RequiredField::filled(dbtxtTitle, QStringLiteral("Не указано наименование организации!")))
        return;
    if (const QString wrongInn = Inn::problemOf(dbtxtInn->text().trimmed()); !wrongInn.isEmpty()) {
        Messages::warning(wrongInn);
        dbtxtInn->setFocus();
        return;
    }
    // A refused save leaves the typed values in the fields and the list as stored.
    const bool added = OrgEditMode == kAdding;
    // If this throws, nothing below runs: the mode stays adding or editing, the toolbar stays
    // disabled and the changes are still pending, so the user can correct them and press the
    // button again.
    const qint64 savedID = saveRow();
    if (savedID == AppSetings.Organization.ID) {
        // The documents print the current organization's head and safety officer.
        TOrganization &current = AppSetings.Organization;
        // Copied from the editors before reloadList refills them. The ID is already equal, and
        // TOrganization takes no tax number, address or phones.
        current.ShortTitle = dbtxtTitle->text();
        current.FullTitle = dbmFullTitle->toPlainText();
        current.DirectorPosition = dbtxtDirectorPosition->text();
        current.DirectorName = dbtxtDirectorsName->text();
        current.ResponsPosition = dbtxtResponsePosition->text();
        current.ResponsName = dbtxtResponseName->text();
    }
    SetButton(true);
    SetTextField(false);
    // Has to precede reloadList: in another mode dtsOrganizationAfterScroll returns at once and
    // the fields would not be refilled from the stored row.
    OrgEditMode = kBrowsing;
    m_unsaved.forget();
    reloadList(savedID);
    // Runs after the reload, which has selected the new row, because offerAsCurrent works on the
    // selection. An edited row is not offered.
    if (added && AppSetings.Organization.ID == 0)
        offerAsCurrent();
}

void TfrmOrganizations::offerAsCurrent()
{
    if (m_organizations.size() == 1)
        makeCurrent(selectedOrganization());
    else
        tbtSetCurOrgClick();
}

void TfrmOrganizations::btnCancelClick()
{
    if (OrgEditMode == kBrowsing) {
        closeWithCheck(QDialog::Rejected);
        return;
    }
    switch (m_unsaved.choice()) {
    case UnsavedWork::Choice::Save:
        // Saving from here follows the same checks as the OK button. Success returns to browsing
        // with the dialog still open; a refusal leaves the edit going.
        Handlers::run([this] { btnOkClick(); });
        return;
    case UnsavedWork::Choice::Stay:
        return;
    case UnsavedWork::Choice::Discard:
        break;
    }
    SetButton(true);
    SetTextField(false);
    OrgEditMode = kBrowsing;
    m_unsaved.forget();
    // Refills the fields from the row selected now, which need not be the one that was edited. It
    // works only because the mode is already browsing.
    dtsOrganizationAfterScroll();
}

void TfrmOrganizations::tbtnDelOrgClick()
{
    // A row without a name, left by an older database, can go too.
    const OrganizationRow selected = selectedOrganization();
    // Key 0 marks the empty row that selectedOrganization returns when nothing is selected.
    if (selected.ID == 0)
        return;
    if (!Messages::question(QStringLiteral("Удалить организацию: \"%1\"?\nВНИМАНИЕ!\nБудут удалены все данные "
                                           "связанные с организацией.\nДанную операцию нельзя отменить!")
                                .arg(selected.Record.ShortName)))
        return;
    // Any deletion leaves the program without a current organization.
    AppSetings.Organization.ID = 0;
    OrganizationStore::deleteOrganizationWithData(dtsOrganization, selected.ID);
    // The deleted key is gone, so the first remaining row is selected, or none if the list is now
    // empty.
    reloadList(0);
}

void TfrmOrganizations::tbtSetCurOrgClick()
{
    const OrganizationRow selected = selectedOrganization();
    const OrganizationRecord &organization = selected.Record;
    // Stops both when no row is selected, since that record is empty, and when the row has no name
    // to show in the question.
    if (organization.ShortName.isEmpty())
        return;
    if (!Messages::question(QStringLiteral("Установить текущей организацию:\n\"%1\"?").arg(organization.ShortName)))
        return;
    makeCurrent(selected);
}

void TfrmOrganizations::makeCurrent(const OrganizationRow &selected)
{
    const OrganizationRecord &organization = selected.Record;
    // Filled by position, so the order must stay that of TOrganization; a swapped pair of texts
    // would still compile.
    AppSetings.Organization = {selected.ID,
                               organization.ShortName,
                               organization.LongName,
                               organization.DirectorPosition,
                               organization.DirectorName,
                               organization.ResponsPosition,
                               organization.ResponsName};
    // The table's flag has to follow the settings: closeWithCheck drops a current organization
    // whose row is not flagged. The reload then moves the icon and the label to the new row.
    OrganizationStore::flagCurrentOrganization(dtsOrganization, selected.ID);
    reloadList(selected.ID);
}

void TfrmOrganizations::closeWithCheck(int result)
{
    // The current organization stays only while its row exists and is flagged.
    if (!OrganizationStore::isFlaggedCurrent(dtsOrganization, AppSetings.Organization.ID))
        AppSetings.Organization = TOrganization();
    QDialog::done(result);
}

void TfrmOrganizations::reject()
{
    // Escape arrives here with the flag unset and acts as the cancel button, so during an edit it
    // ends the edit and not the dialog. While browsing, btnCancelClick closes through
    // QDialog::done, which does not come back to reject().
    if (!m_closingByBox) {
        btnCancelClick();
        return;
    }
    const auto saveAndClose = [this] {
        btnOkClick();
        // Being back in browsing mode is the sign that the save went through. After a refused
        // check the mode is unchanged and the dialog stays open.
        if (OrgEditMode == kBrowsing)
            QDialog::reject();
    };
    if (m_unsaved.allowsClose(saveAndClose))
        QDialog::reject();
}

void TfrmOrganizations::closeEvent(QCloseEvent *event)
{
    // QDialog::closeEvent calls reject() before it returns, so the flag is set just for that call.
    // Resetting it matters when the user chooses to stay: the next Escape must count as a cancel
    // again.
    m_closingByBox = true;
    QDialog::closeEvent(event);
    m_closingByBox = false;
}

} // namespace Orven02
