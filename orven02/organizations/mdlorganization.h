#pragma once

// The organizations directory: add, edit, delete with all their data, and
// choose the current organization. An organization needs a name; typed
// fields are never dropped without the question whether to save them.

#include "organizationstore.h"

#include "ui/unsavedwork.h"

#include <QDialog>

class DataGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;

namespace Orven02 {

class TfrmOrganizations : public QDialog {
    Q_OBJECT

public:
    explicit TfrmOrganizations(QWidget *parent = nullptr);

    // Escape and "Отмена" act as btnCancelClick; the window's close box
    // closes, after asking whether to save a pending row.
    void reject() override;

    QToolBar *tlbMainOrg;
    QToolButton *tbtnNewOrg;
    QToolButton *tbtnEditOrg;
    QToolButton *tbtnDelOrg;
    QToolButton *tbtSetCurOrg;
    DataGrid *grdOrganizations;
    QLabel *lblDisplayCurOrg;
    QLineEdit *dbtxtTitle;
    QLineEdit *dbtxtInn;
    QPlainTextEdit *dbmFullTitle;
    QPlainTextEdit *dbmAddress;
    QPlainTextEdit *dbmContacts;
    QGroupBox *gbDirector;
    QLineEdit *dbtxtDirectorPosition;
    QLineEdit *dbtxtDirectorsName;
    QGroupBox *gbResponse;
    QLineEdit *dbtxtResponsePosition;
    QLineEdit *dbtxtResponseName;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    TSqlite3Dataset dtsOrganization;

    int editMode() const { return OrgEditMode; }

    void tbtnNewOrgClick();
    void tbtnEditOrgClick();
    void tbtnDelOrgClick();
    void tbtSetCurOrgClick();
    void btnOkClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    static constexpr int kBrowsing = 3;
    static constexpr int kAdding = 0;
    static constexpr int kEditing = 1;

    QWidget *buildFields();
    void FormCreate();
    void reloadList(qint64 selectID);
    void dtsOrganizationAfterScroll();
    void SetTextField(bool enabled);
    void ClearTextField();
    void SetButton(bool enabled);
    // Writes the typed fields; returns the row's key.
    qint64 saveRow();
    void closeWithCheck(int result);
    void makeCurrent(const OrganizationRow &organization);
    // A new organization while none is current: made current at once when
    // it is the only one, otherwise after asking.
    void offerAsCurrent();
    // Empty, with key 0, when no row is selected.
    OrganizationRow selectedOrganization() const;

    int OrgEditMode = kBrowsing;
    // The row opened by "Изменить": the list may be clicked while editing.
    qint64 EditedOrgID = 0;
    OrganizationRecord m_shownRecord; // the edited row as it was shown
    // The list as loaded into the grid, row for row.
    QList<OrganizationRow> m_organizations;
    bool m_closingByBox = false;
    UnsavedWork m_unsaved; // pending only while adding or editing
};

} // namespace Orven02
