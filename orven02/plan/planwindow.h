#pragma once

// The window "План обучения": the period, the instructions and divisions
// chosen, and the persons due in it with their counts per instruction and
// division; from the persons selected "Создать протоколы" makes planned
// protocols, and the schedule and a planned protocol's attendance sheet
// print from here.

#include "trainingplan.h"

#include "structure/divisiontree.h"

#include <QDialog>

#include <memory>

class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;
class QToolButton;
class StringGrid;

namespace Orven02 {

// The columns of the persons list; the first two are hidden.
namespace PlanColumns {
constexpr int Entry = 0; // index into the plan's entries
constexpr int Protocol = 1; // the planned protocol holding the person, empty none
constexpr int Instruction = 2;
constexpr int Name = 3;
constexpr int Division = 4;
constexpr int Profession = 5;
constexpr int Due = 6;
constexpr int Planned = 7;
constexpr int Count = 8;
} // namespace PlanColumns

class TfrmPlan : public QDialog {
    Q_OBJECT

public:
    TfrmPlan(std::shared_ptr<const ControlTable> table, QVector<DivisionBranch> divisions, QWidget *parent = nullptr);

    const TrainingPlan &plan() const { return *m_plan; }

    QComboBox *cmbPeriod;
    DateBox *dtpPlanFrom;
    DateBox *dtpPlanTo;
    QListWidget *lstPlanInstructions;
    QListWidget *lstPlanDivisions;
    QToolBar *tlbPlan;
    QToolButton *tbtnPrintSchedule;
    QToolButton *tbtnExportSchedule;
    QToolButton *tbtnPrintAttendance;
    QCheckBox *chkScheduleNames;
    StringGrid *sgrdPlanCounts;
    QLabel *lblPlanPersons;
    StringGrid *sgrdPlan;
    DateBox *dtpProtocolDate;
    QCheckBox *chkPerDivision;
    QPushButton *btnCreateProtocols;
    QPushButton *btnClose;

private:
    void FormCreate();
    void ShowPlan();
    void showCounts();
    PlanScope chosenScope() const;
    QList<int> selectedEntries() const;
    void cmbPeriodChange();
    void sgrdPlanCountsClick(int col, int row);
    void btnCreateProtocolsClick();
    void tbtnPrintScheduleClick();
    void tbtnExportScheduleClick();
    void tbtnPrintAttendanceClick();

    std::shared_ptr<const ControlTable> m_table;
    QVector<DivisionBranch> m_divisions;
    std::unique_ptr<TrainingPlan> m_plan;
    // Per row of the counts grid the plan's entries it counts.
    QVector<QList<int>> m_countedEntries;
};

// The window over a control table of the current organization built for it.
void openTrainingPlan(QWidget *parent);

} // namespace Orven02
