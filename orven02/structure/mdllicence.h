#pragma once

// The document editor of the person card: a new document of the person
// CurrentPersonID (CurrentLicenceID 0) or the document CurrentLicenceID.
// "Без срока" stores the validity date 01.01.1900. Closing without "OK"
// asks whether to save what was changed.

#include "licences.h"

#include "data/dataset.h"
#include "ui/unsavedwork.h"

#include <QDialog>

class DateBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Orven02 {

class TfrmLicence : public QDialog {
    Q_OBJECT

public:
    explicit TfrmLicence(QWidget *parent = nullptr);

    void done(int result) override;

    QLineEdit *txtNumDoc;
    DateBox *dtpDateIssue;
    QLineEdit *txtTypeDoc;
    QLineEdit *txtIssueDoc;
    DateBox *dtpDateValid;
    QCheckBox *chkValidDate;
    QPushButton *btnOk;
    QPushButton *btnClose;

    TSqlite3Dataset dtsLicence;

private:
    void buildControls();
    void FormCreate();
    void chkValidDateChange();
    void btnOkClick();

    LicenceRecord m_shownLicence; // the edited document as it was shown
    UnsavedWork m_unsaved;
};

} // namespace Orven02
