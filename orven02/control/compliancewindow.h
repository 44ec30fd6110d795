#pragma once

// The window "Сводка по соответствию": the overview's rows for all the
// instructions or one chosen, a chart of the shares up to date of the
// top-level divisions, and below the persons behind a count clicked in the
// grid; a double-click on one of them opens the person card.

#include "compliancesummary.h"

#include <QDialog>

#include <memory>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class StringGrid;

namespace Orven02 {

class TfrmCompliance : public QDialog {
    Q_OBJECT

public:
    TfrmCompliance(std::shared_ptr<const ComplianceSummary> summary, QString organizationTitle,
                   QWidget *parent = nullptr);

    const ComplianceSummary &summary() const { return *m_summary; }
    // The instruction chosen in the combo, or ComplianceSummary::AllInstructions.
    int chosenInstruction() const;

    QToolBar *tlbCompliance;
    QToolButton *tbtnExportCompliance;
    QToolButton *tbtnPrintCompliance;
    QLabel *lblInstruction;
    QComboBox *cmbInstruction;
    StringGrid *sgrdCompliance;
    QChartView *chtCompliance;
    QScrollArea *scrChart;
    QLabel *lblPersons;
    StringGrid *sgrdCompliancePersons;
    QPushButton *btnClose;

private:
    void FormCreate();
    void ShowSummary();
    void showPersons(const QVector<ComplianceCell> &cells);
    void cmbInstructionChange();
    void sgrdComplianceClick(int col, int row);
    void sgrdCompliancePersonsDblClick();
    void tbtnExportComplianceClick();
    void tbtnPrintComplianceClick();

    std::shared_ptr<const ComplianceSummary> m_summary;
    QString m_organizationTitle;
};

} // namespace Orven02
