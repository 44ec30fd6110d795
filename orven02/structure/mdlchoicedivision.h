#pragma once

// The division chooser of the division editor: every division of the
// current organization, flat, by title. OK (or a double-click) sets
// ChoiceDivisionID and ChoiceDivisionTitle to the highlighted row; every
// other way of closing sets them to 0 and an empty text.

#include "data/dataset.h"

#include <QDialog>

class DataGrid;
class QPushButton;

namespace Orven02 {

class TfrmChoiceDivision : public QDialog {
    Q_OBJECT

public:
    explicit TfrmChoiceDivision(QWidget *parent = nullptr);

    void done(int result) override;

    DataGrid *grdDivisions;
    QPushButton *btnOk;
    QPushButton *btnClose;

    TSqlite3Dataset dtsChoiceDivision;

private:
    void FormCreate();
    void btnOkClick();
};

} // namespace Orven02
