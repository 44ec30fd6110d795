#pragma once

// Page "Контроль": the table of deadlines, person by instruction.

#include "controlsort.h"
#include "controltable.h"

#include "kit/loadedstate.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class StringGrid;

namespace Orven02 {

class ControlLegend;
class MainFrame;

class PageControl : public QWidget {
    Q_OBJECT

public:
    explicit PageControl(MainFrame &frame, QWidget *parent = nullptr);

    // Rebuilds the whole grid for the current organization; callers show
    // the busy indication around it.
    void BuildControlTable();
    // Builds unless the grid shows what a build would read.
    void BuildControlTableIfChanged();
    // Who the table takes to need an instruction, as the settings say.
    static RequirementRule requirementRule();
    // The grid's table while a build would read the same; null otherwise.
    std::shared_ptr<const ControlTable> currentTable() const;
    // The compliance overview of the current organization over the grid's
    // table, or over one built for it when the grid's is not current.
    void ShowCompliance();
    // One character per sort menu item, "1" checks it.
    void SetSortChecks(const QString &code);

    QLabel *lblTitleInstruction;
    QToolBar *tlbControl;
    QToolButton *tbtnRefreshControls;
    QToolButton *tbtnOpenPerson;
    QToolButton *tbtnOpenProtocol;
    QToolButton *tbtnSortControl;
    QToolButton *btnInstructPerson;
    QToolButton *tbtExcelImport;
    QToolButton *tbtnCompliance;
    QToolButton *tbtnPlan;
    StringGrid *sgrdControl;
    ControlLegend *pnlControlLegend;
    QMenu *pmnControl;
    QAction *mnuOpenProtocol;
    QMenu *pmnSortControl;

    QString ControlOrderBy = QString::fromLatin1(sortOrder(ControlSort::NameAsc).orderBy);

private:
    MainFrame &m_frame;
    std::shared_ptr<const ControlTable> m_table; // the grid's source
    LoadedState m_tableBuilt;
    int m_styledTitles = 0;

    QVariantList tableInputs() const;
    QMenu *buildSortMenu();
    void SetControlHeader();
    void styleTitles(int cols);
    void rememberInstructionWidth(int col, int width);
    QColor cellBackground(int col, int row) const;
    QColor cellForeground(int col, int row) const;
    bool hasProtocolBehind(int col, int row) const;
    void sortBy(ControlSort sort);
    // Sets CurrentPersonID to the person of the current row; false when
    // there is none.
    bool takeCurrentPerson();
    void followWrites();

    void tbtnRefreshControlsClick();
    void tbtnOpenPersonClick();
    void sgrdControlClick();
    void sgrdControlDblClick();
    void sgrdControlMouseDown(int col, int row, Qt::MouseButton button, QPoint globalPos);
    void sgrdControlHeaderDown(int col);
    void sgrdControlMouseUp();
    void btnInstructPersonClick();
    void tbtExcelImportClick();
    void mnuTrainingCardClick();
    void tbtnPlanClick();
    void mnuNameAscClick();
    void mnuNameDescClick();
    void mnuProffesionAscClick();
    void mnuProffesionDescClick();
    void mnuDivisionAscClick();
    void mnuDivisionDescClick();
};

} // namespace Orven02
