#pragma once

// The protocol list's filter dialog. It opens with the criteria of
// ProtocolFilter; OK checks and stores them and hands the list its new
// query tail in ProtocolWhere and ProtocolFilterOn. "Закрыть" changes
// nothing.

#include "data/dataset.h"

#include <QDialog>

class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace Orven02 {

struct TFilterProtocol;

class TfrmFilterProtocol : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFilterProtocol(QWidget *parent = nullptr);

    QCheckBox *chkDate;
    QLabel *lblDate1;
    DateBox *dteStartDate;
    QLabel *lblDate2;
    DateBox *dteEndDate;
    QCheckBox *chkInstructions;
    QComboBox *cmbInstructions;
    QCheckBox *chkDivisions;
    QComboBox *cmbDivisions;
    QCheckBox *chkStatus;
    QComboBox *cmbStatus;
    QPushButton *btnOk;
    QPushButton *btnClose;

    // Set by OK: the list's WHERE and ORDER BY tail, and whether it filters.
    SqlCommand ProtocolWhere;
    bool ProtocolFilterOn = false;

    void chkDateClick();
    void btnOkClick();
    void btnCloseClick();

private:
    void buildControls();
    void FormCreate();
    void FillInstructions();
    void FillDivisions();
    void ShowFilter();
    void UpdateFilterControls();
    bool CheckFilter();
    void StoreFilter();
    TFilterProtocol filterFromControls() const;
};

} // namespace Orven02
