#pragma once

// The instruction editor: a new instruction (CurrentInstructionID 0) or the
// instruction CurrentInstructionID of the current organization. Closing
// without "ОК" asks whether to save what was changed.

#include "instructionstore.h"

#include "data/dataset.h"
#include "ui/unsavedwork.h"

#include <QDialog>

class PopupNote;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Orven02 {

class TfrmInstruction : public QDialog {
    Q_OBJECT

public:
    explicit TfrmInstruction(QWidget *parent = nullptr);

    void done(int result) override;

    QLineEdit *txtTitle;
    QLineEdit *txtPeriod;
    QComboBox *cmbKind;
    QComboBox *cmbRegisterProgram;
    QToolButton *imIconInfo;
    QPlainTextEdit *memNote;
    QPushButton *btnOk;
    QPushButton *btnClose;
    PopupNote *pntPeriodHelp;

    TSqlite3Dataset dtsInstructions;

    void btnOkClick();
    void imIconInfoClick();

private:
    void FormCreate();
    void ShowInstruction();
    InstructionRecord enteredInstruction() const;

    InstructionRecord m_shownInstruction; // the edited row as it was shown
    UnsavedWork m_unsaved;
};

} // namespace Orven02
