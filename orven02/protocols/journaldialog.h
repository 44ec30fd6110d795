#pragma once

// "Журналы инструктажей": the journal, the division and the period to print
// or export, from the protocols page. A refused period keeps the dialog open
// with what was typed.

#include "briefingjournal.h"

#include <QDialog>

#include <optional>

class DateBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace Orven02 {

class TfrmJournals : public QDialog {
    Q_OBJECT

public:
    explicit TfrmJournals(QWidget *parent = nullptr);

    QComboBox *cmbKind;
    QComboBox *cmbDivision;
    DateBox *dteFrom;
    DateBox *dteTo;
    QPushButton *btnPrint;
    QPushButton *btnExport;
    QPushButton *btnClose;

    void btnPrintClick();
    void btnExportClick();

private:
    // The journal the controls ask for; none, after a warning, when the
    // period is not two dates in order.
    std::optional<Journal> chosenJournal();
};

} // namespace Orven02
