#pragma once

// Page "Структура организации": the division tree of the current
// organization on the left, its staff list on the right.

#include "data/dataset.h"
#include "kit/loadedstate.h"

#include <QWidget>

class DataGrid;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Orven02 {

class MainFrame;

class PageStructura : public QWidget {
    Q_OBJECT

public:
    explicit PageStructura(MainFrame &frame, QWidget *parent = nullptr);

    void setDatabase(const QString &path);

    // Rebuilds the whole tree, fully expanded, with nothing selected;
    // without a current organization the tree keeps what it shows.
    void LoadDivisionTree();
    // Each loads unless what it shows is what a load would read.
    void LoadDivisionTreeIfChanged();
    void LoadPersonsIfChanged();
    // On: while the page is out of sight a load of the staff waits until it
    // is shown.
    void setLoadWhenSeen(bool on) { m_loadWhenSeen = on; }
    bool loadsWhenSeen() const { return m_loadWhenSeen; }
    bool DivisionHasPersons(qint64 DivisionID);
    // The staff of the division in CurrentDivisionID (0: every division).
    void LoadPersons();

    void tbntNewDivClick();
    void tbtnEditDivClick();
    void tbtnDeleteDivClick();
    void trvDivisionsClick();
    void btnSearchClick();
    void tbntNewPersonClick();
    void tbtnEditPersonClick();
    void tbtnDeletePersonClick();

    QSplitter *spltStructura;

    QWidget *sideDiv;
    QToolBar *tlbDivisions;
    QToolButton *tbntNewDiv;
    QToolButton *tbtnEditDiv;
    QToolButton *tbtnDeleteDiv;
    QTreeWidget *trvDivisions;
    QMenu *pmnTreeDivisions;

    QWidget *sidePers;
    QLineEdit *txtFindPersons;
    QToolButton *btnSearch;
    QToolBar *tlbPersons;
    QToolButton *tbntNewPerson;
    QToolButton *tbtnEditPerson;
    QToolButton *tbtnDeletePerson;
    DataGrid *dbgPerson;
    QMenu *pmnDGPerson;

    TSqlite3Dataset dtsDivisions;
    TSqlite3Dataset dtsPersons;
    TSqlite3Dataset dtsUtility;

protected:
    void showEvent(QShowEvent *event) override;

private:
    MainFrame &m_frame;
    bool m_loadWhenSeen = false;
    LoadedState m_treeLoaded;
    LoadedState m_personsLoaded;

    void applySplitterPosition();
    QVariantList treeInputs() const;
    QVariantList personsInputs() const;

    QWidget *buildDivisions();
    QWidget *buildPersons();
    QTreeWidgetItem *selectedNode() const;
    // The division of the selected node; 0 for the root or no selection.
    qint64 selectedDivisionID() const;
    void mnuEditDivisionClick();
    void txtFindPersonsChange();
    void reopenPersons();
};

} // namespace Orven02
