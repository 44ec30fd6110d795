#pragma once

// Page "Контроль": the table of deadlines, person by instruction.

#include <QWidget>

class MainFrame;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class StringGrid;

class PageControl : public QWidget {
    Q_OBJECT

public:
    explicit PageControl(MainFrame &frame, QWidget *parent = nullptr);

    void BuildControlTable();

    QLabel *lblTitleInstruction;
    QToolBar *tlbControl;
    QToolButton *tbtnRefreshControls;
    QToolButton *tbtnOpenPerson;
    QToolButton *tbtnOpenProtocol;
    QToolButton *tbtnSortControl;
    QToolButton *btnInstructPerson;
    QToolButton *tbtExcelImport;
    StringGrid *sgrdControl;
    QMenu *pmnControl;
    QMenu *pmnSortControl;

    QString ControlOrderBy = QStringLiteral(" ORDER BY perFIO ASC");

private:
    MainFrame &m_frame;

    QMenu *buildSortMenu();

    void tbtnRefreshControlsClick();
    void tbtnOpenPersonClick();
    void sgrdControlClick();
    void sgrdControlDblClick();
    void btnInstructPersonClick();
    void tbtExcelImportClick();
    void mnuNameAscClick();
    void mnuNameDescClick();
    void mnuProffesionAscClick();
    void mnuProffesionDescClick();
    void mnuDivisionAscClick();
    void mnuDivisionDescClick();
};
