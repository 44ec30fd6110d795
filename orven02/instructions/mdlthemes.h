#pragma once

// The topic editor: a new topic of CurrentInstructionID (CurrentThemeID 0)
// or the topic CurrentThemeID. A topic needs a title; closing without "ОК"
// asks whether to save what was changed.

#include "instructionstore.h"

#include "data/dataset.h"
#include "ui/unsavedwork.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Orven02 {

class TfrmThemes : public QDialog {
    Q_OBJECT

public:
    explicit TfrmThemes(QWidget *parent = nullptr);

    void done(int result) override;

    QLabel *stxInstructions;
    QLineEdit *txtTitle;
    QLineEdit *txtDuration;
    QPlainTextEdit *memDescribe;
    QPushButton *btnOk;
    QPushButton *btnClose;

    TSqlite3Dataset dtsThemes;

    void btnOkClick();

private:
    void FormCreate();

    ThemeRecord m_shownTheme; // the edited row as it was shown
    UnsavedWork m_unsaved;
};

} // namespace Orven02
