#pragma once

// The protocol editor for CurrentProtocolID: 0 a new protocol, positive that
// protocol, negative a new protocol copied from the protocol whose key is
// the absolute value. On OK CurrentProtocolID holds the saved protocol's
// key; closed without saving it is 0 for a new or copied protocol and
// unchanged for an edited one. Closing without "ОК" asks whether to save
// what was changed.

#include "protocolstore.h"

#include "kit/handover.h"
#include "ui/unsavedwork.h"

#include <QDialog>

#include <functional>

class DateBox;
class GridCellEditing;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class StringGrid;

namespace Orven02 {

class TfrmProtocol : public QDialog {
    Q_OBJECT

public:
    explicit TfrmProtocol(QWidget *parent = nullptr);

    QFrame *pnlTopProtocol;
    QLineEdit *txtNumProtocol;
    DateBox *dtpDateProtocol;
    QComboBox *cmbStatusProtocol;
    QComboBox *cmbInstruction;
    QComboBox *cmbDivisions;
    DateBox *dtpDateOrder;
    QLineEdit *txtNumOrder;
    QComboBox *cmbReason;

    QTabWidget *pgcProtocol;
    QWidget *tbsPersonals;
    QToolBar *tlbPersonProtocol;
    QToolButton *btnAddPerson;
    QToolButton *btnDelPerson;
    StringGrid *sgdPersons;
    QMenu *pmnPerson;
    QAction *mnuAddPerson;
    QAction *mnuDelPerson;
    QWidget *tbsComissions;
    QToolBar *tlbComissionProtocol;
    QToolButton *btnAddMember;
    QToolButton *btnDelMember;
    QToolButton *tbtnLoadCommission;
    QToolButton *tbtnSaveCommission;
    StringGrid *sgdCommission;
    QMenu *pmnComission;
    QAction *mnuAddMember;
    QAction *mnuDelMember;

    QFrame *pnlBottomProtocol;
    QPushButton *btnPrint;
    QPushButton *btnImportExcel;
    QPushButton *btnRegister;
    QLabel *lblWarning;
    QPushButton *btnOk;
    QPushButton *btnClose;

    GridCellEditing *personsEditing;
    GridCellEditing *commissionEditing;

    void btnAddPersonClick();
    void btnDelPersonClick();
    void btnAddMemberClick();
    void btnDelMemberClick();
    void tbtnLoadCommissionClick();
    void tbtnSaveCommissionClick();
    void btnOkClick();
    void btnCloseClick();
    void btnPrintClick();
    void btnImportExcelClick();
    // The register's file of this protocol, as stored: it must be saved first.
    void btnRegisterClick();
    // The choices of a cell editor: only "Сдано" or "Не сдано" in the
    // result column, free text elsewhere.
    QStringList sgdPersonsSelectEditor(const StringGrid *grid, int col) const;

    void done(int result) override;

protected:
    bool event(QEvent *event) override;

private:
    std::optional<ProtocolContent> m_shownContent; // the stored protocol as the editor opened it
    UnsavedWork m_unsaved;

    void buildControls();
    QWidget *buildHeader();
    QWidget *buildPersonsPage();
    QWidget *buildCommissionPage();
    QWidget *buildButtons();
    void connectHandlers();

    void FormCreate();
    void FormActivate();
    void FillInstructions();
    void FillDivisions();
    void ShowProtocol(const ProtocolRecord &protocol);
    void LoadProtocolItems(StringGrid *grid, const QList<ProtocolItem> &items, bool commission);
    void NumberRows(StringGrid *grid);
    ProtocolRecord StoreProtocol() const;
    QList<ProtocolItem> gridItems(const StringGrid *grid, bool commission) const;
    QString commissionFile() const;
    // Adds the persons chosen in one round of the chooser, each as rowOf
    // makes its row; those already in the grid are named in one warning.
    void addChosenPersons(StringGrid *grid, const std::function<QStringList(const TChosenPerson &)> &rowOf);
    void removeCurrentRow(StringGrid *grid, int nameCol, const QString &question);
    void selectRowUnderRightClick(StringGrid *grid, int col, int row, Qt::MouseButton button,
                                  Qt::KeyboardModifiers modifiers);

    void pgcProtocolChange();
    void txtNumProtocolChange();
};

} // namespace Orven02
