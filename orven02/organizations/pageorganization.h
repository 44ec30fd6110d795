/*
 * Declares a widget whose constructor creates every control through the three build methods; the
 * pointers have no other initial value. The owner calls setDatabase and then LoadTasks, after
 * which the private handlers reload the list themselves. The controls are public, so code outside
 * the class can fill the strip and the messages, for which no handler is declared here.
 */
#pragma once

// Page "Организация": the current organization strip, the system messages
// and the task list.

#include "tasklist.h"

#include "data/dataset.h"

#include <QIcon>

#include <QWidget>

class DataGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSplitter;
class QToolBar;
class QToolButton;
class StringGrid;

namespace Orven02 {

class MainFrame;

class PageOrganization : public QWidget {
    Q_OBJECT

public:
    explicit PageOrganization(MainFrame &frame, QWidget *parent = nullptr);

    void setDatabase(const QString &path);

    void LoadTasks(bool LoadGroups);

    // Top strip
    QFrame *pnlOrgSheet;
    QLabel *imgOrg;
    QLabel *Label1;
    QLabel *stxCurOrgTitle;
    QToolButton *btnChangeOrg;
    QLabel *imgAdv;

    QSplitter *spltOrg;

    // Messages, with the counts of each topic and the filter that hides rows
    QLabel *lblMessageCounts;
    QToolBar *tlbrMessage;
    QToolButton *tbtnRefreshMessage;
    QToolButton *tbtnOpenPersonCard;
    QComboBox *cmbMessageTopic;
    QComboBox *cmbMessageDivision;
    QLineEdit *txtFindMessage;
    QComboBox *cmbMessageGroup;
    StringGrid *sgrdMessage;

    // Tasks
    QRadioButton *optAllTask;
    QRadioButton *optDoneTask;
    QRadioButton *optNotDoneTask;
    QRadioButton *optGroup;
    QComboBox *cmbGroupTask;
    QToolBar *tlbrTasks;
    QToolButton *tbtnNewTask;
    QToolButton *tbtnEditTask;
    QToolButton *tbtnDeleteTask;
    QToolButton *tbtnMarkTask;
    DataGrid *grdTasks;
    QMenu *pmnTasks;

    // Holds the rows last loaded into grdTasks. Deletion finds its record by the grid's row
    // number, so the two must be refreshed together.
    TSqlite3Dataset dtsTasks;

private:
    // Not owned: the frame must outlive the page, whose handlers show their status through it.
    MainFrame &m_frame;

    QWidget *buildTopStrip();
    QWidget *buildMessages();
    QWidget *buildTasks();

    TaskFilter checkedFilter() const;
    QIcon taskPicture(int row) const;
    qint64 selectedTaskID() const;
    void openTaskEditor(const QString &status);

    void optAllTaskChange();
    void cmbGroupTaskChange();
    void tbtnNewTaskClick();
    void tbtnEditTaskClick();
    void tbtnDeleteTaskClick();
    void tbtnMarkTaskClick();
    void grdTasksColumnSized(int column);
};

} // namespace Orven02
