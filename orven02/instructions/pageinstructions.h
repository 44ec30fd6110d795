#pragma once

// Page "Инструктажи, обучение": the instructions, the topics of the selected
// instruction with their total time, and the professions that take it.

#include "data/dataset.h"

#include <QWidget>

class DataGrid;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class StringGrid;

namespace Orven02 {

class MainFrame;

class PageInstructions : public QWidget {
    Q_OBJECT

public:
    explicit PageInstructions(MainFrame &frame, QWidget *parent = nullptr);

    void setDatabase(const QString &path);

    void LoadInstructions();
    void LoadThemes();
    void LoadInstrProfessions();
    // False, with a warning, when a profession of that title is listed already.
    bool ProfessionInList(const QString &title);

    QSplitter *spltInstructions;
    QWidget *sideInstructions;
    QToolBar *tlbInstructions;
    QToolButton *tbntNewIns;
    QToolButton *tbtnEditIns;
    QToolButton *tbtnDeleteIns;
    StringGrid *sgrdInstructions;
    QMenu *pmnInstructions;

    QSplitter *spltThemesProf;
    QToolBar *tlbThemes;
    QToolButton *tbntNewTheme;
    QToolButton *tbtnEditTheme;
    QToolButton *tbtnDeleteTheme;
    QToolButton *tbtnPrintTheme;
    QToolButton *tbtnExportExcelTheme;
    StringGrid *sgrdThemes;
    QMenu *pmnThemes;
    QLabel *pnlTotalDuration;

    QToolBar *tlbInsProf;
    QToolButton *tbntNewInsProf;
    QToolButton *tbtnDeleteInsProf;
    DataGrid *grdInstProff;

    TSqlite3Dataset dtsInstructions;
    TSqlite3Dataset dtsThemes;
    TSqlite3Dataset dtsInstrProff;
    TSqlite3Dataset dtsUtility;

    void tbntNewInsClick();
    void tbtnEditInsClick();
    void tbtnDeleteInsClick();
    void sgrdInstructionsSelection();
    void tbntNewThemeClick();
    void tbtnEditThemeClick();
    void tbtnDeleteThemeClick();
    void tbntNewInsProfClick();
    void tbtnDeleteInsProfClick();

signals:
    // The instruction pane changed size: its columns are sized anew.
    void sideInstructionsResized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainFrame &m_frame;

    QWidget *buildInstructions();
    QWidget *buildThemes();
    QWidget *buildProfessions();

    QString selectedInstructionCell(int col) const;
    void selectOnRightClick(StringGrid *grid, int col, int row, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers);
    void openThemeEditor(const QString &status, qint64 themeID);
    void tbtnPrintThemeClick();
    void tbtnExportExcelThemeClick();
};

} // namespace Orven02
