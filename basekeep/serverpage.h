#pragma once

// The page "Сервер PostgreSQL" of the service window: the database file
// moved to an empty database on a PostgreSQL server, or the server's
// database saved into a new file, with the rows moved per table; and what
// the server's own tools do for a database kept there.

#include "data/databasecopy.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace BaseKeep {

class ProcessDisplay;

class ServerPage final : public QWidget {
    Q_OBJECT

public:
    // appPath: the program folder with a trailing separator.
    ServerPage(const QString &appPath, ProcessDisplay &process, QWidget *parent = nullptr);

    void btnCopyToServerClick();
    void btnCopyFromServerClick();

    QLabel *lblServerConnection;
    QLineEdit *edtServerConnection;
    QPushButton *btnCopyToServer;
    QPushButton *btnCopyFromServer;
    // One row per table: its name and the rows moved.
    QTreeWidget *lstCopiedTables;
    QPlainTextEdit *memServerTools;

private:
    void createControls();
    // The connection string typed; empty, after a warning, when it is not one.
    QString typedServer() const;
    void copy(const QString &source, const QString &target);
    void showCounts(const QList<TableRowCount> &counts);

    const QString m_appPath;
    ProcessDisplay &m_process;
};

} // namespace BaseKeep
