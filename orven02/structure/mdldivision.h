#pragma once

// The division editor: a new division (CurrentDivisionID 0) or the division
// CurrentDivisionID, with its parent and manager picked in the choosers.
// Closing without "OK" asks whether to save what was changed.

#include "divisions.h"

#include "data/dataset.h"
#include "ui/unsavedwork.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Orven02 {

class TfrmDivision : public QDialog {
    Q_OBJECT

public:
    explicit TfrmDivision(QWidget *parent = nullptr);

    void done(int result) override;

    void btnChoiceDivisionClick();
    void btnChoiceManagerClick();
    void btnOkClick();

    QLabel *stxCurOrgTitle;
    QLineEdit *txtTitleDiv;
    // Their "Tag" property holds the key of what they show, 0 for none.
    QLabel *stxParentDivision;
    QPushButton *btnChoiceDivision;
    QPushButton *btnClearDivision;
    QLabel *stxManager;
    QPushButton *btnChoiceManager;
    QPushButton *btnClearManager;
    QPlainTextEdit *mtxNote;
    QPushButton *btnOk;
    QPushButton *btnClose;

    TSqlite3Dataset dtsDivisions;
    TSqlite3Dataset dtsPersons;

    bool dataChanged() const { return m_unsaved.pending(); }

private:
    void buildControls();
    void FormCreate();
    void btnClearDivisionClick();
    void btnClearManagerClick();

    qint64 EditedDivisionID = 0;
    DivisionRecord m_shownDivision; // the edited row as it was shown
    UnsavedWork m_unsaved;
};

} // namespace Orven02
