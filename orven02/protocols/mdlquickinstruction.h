#pragma once

// The quick instruction: records that CurrentPersonID (CurrentPersonName)
// was given CurrentInstructionID (CurrentInstructionTitle) on the chosen
// date. OK writes the record and leaves its protocol's key in
// CurrentProtocolID; "Отмена" and Escape set CurrentProtocolID to 0; the
// window's close box changes nothing.

#include <QDialog>

class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Orven02 {

class TfrmQuickInstruction : public QDialog {
    Q_OBJECT

public:
    explicit TfrmQuickInstruction(QWidget *parent = nullptr);

    DateBox *dtpDateInstr;
    QLabel *lblWarning;
    QLineEdit *txtInstructionTitle;
    QLineEdit *txtPerson;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    void btnOkClick();
    void btnCancelClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void showWhole(QLineEdit *field, const QString &text);
    void FormCreate();
};

} // namespace Orven02
