#pragma once

// Page "Структура организации": the division tree and the staff list.

#include "data/dataset.h"

#include <QWidget>

class DataGrid;
class QLineEdit;
class MainFrame;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class PageStructura : public QWidget {
    Q_OBJECT

public:
    explicit PageStructura(MainFrame &frame, QWidget *parent = nullptr);

    void setDatabase(const QString &path);

    void LoadDivisionTree();
    void LoadPersons();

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

private:
    MainFrame &m_frame;

    QWidget *buildDivisions();
    QWidget *buildPersons();

    void tbntNewDivClick();
    void tbtnEditDivClick();
    void tbtnDeleteDivClick();
    void trvDivisionsClick();
    void trvDivisionsExpanding(QTreeWidgetItem *node);
    void txtFindPersonsChange();
    void btnSearchClick();
    void tbntNewPersonClick();
    void tbtnEditPersonClick();
    void tbtnDeletePersonClick();
};
