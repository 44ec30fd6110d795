#pragma once

// A list too long for a message box, shown whole: a line above saying what
// it is, every row in a table (Ctrl+C copies the selected rows), and the
// buttons of the answer. Titled as the program's message boxes; it opens at
// a size a small laptop screen takes and may be made larger.

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class StringGrid;

struct ListContents {
    QString summary;
    QStringList columns;
    QList<QStringList> rows; // a text per column each
};

class ListWindow : public QDialog {
    Q_OBJECT

public:
    // With a goOnCaption its button accepts the window and Enter presses it;
    // without, Enter presses the closing button. The closing button, Escape
    // and the close box reject it.
    ListWindow(const ListContents &contents, const QString &goOnCaption, const QString &closeCaption,
               QWidget *parent = nullptr);

    QLabel *lblSummary;
    StringGrid *sgrdList;
    QPushButton *btnGoOn = nullptr;
    QPushButton *btnClose;
};
