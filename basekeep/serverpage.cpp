/*
 * Lets the user move the whole database between the program's file and a PostgreSQL server, in
 * either direction. Both button handlers first take the connection string from typedServer(),
 * which answers a bad one with a warning and an empty string, then pass a source and a target to
 * the same copy(). copy() runs DatabaseMove under a progress display and hands the row counts to
 * showCounts(). The direction lies only in the order of those two arguments.
 */
#include "serverpage.h"

#include "data/conventions.h"
#include "data/database.h"
#include "data/programdatabase.h"
#include "data/serveraddress.h"
#include "databasemove.h"
#include "importprogressdisplay.h"
#include "servertools.h"
#include "system/clock.h"
#include "system/suggestedfilename.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace BaseKeep {

namespace {

const QString kDatabaseFilter = QStringLiteral("Базы данных Orven 2.0 (*.db)");

} // namespace

// Keeps a reference to process, so that display must outlive the page. createControls() has to run
// before the lines after it, which fill the edit field and connect the buttons it makes.
ServerPage::ServerPage(const QString &appPath, ProcessDisplay &process, QWidget *parent)
    : QWidget(parent), m_appPath(appPath), m_process(process)
{
    setObjectName(QStringLiteral("tshServer"));
    createControls();
    // A string holding a password is refused everywhere, and never shown.
    const QString configured = ProgramDatabase::serverConnection(appPath);
    // With a problem found, the field is left blank and the user types the string anew.
    if (ServerAddress::problem(configured).isEmpty())
        edtServerConnection->setText(configured);
    connect(btnCopyToServer, &QPushButton::clicked, this, Handlers::guarded(this, &ServerPage::btnCopyToServerClick));
    connect(btnCopyFromServer, &QPushButton::clicked, this,
            Handlers::guarded(this, &ServerPage::btnCopyFromServerClick));
}

void ServerPage::createControls()
{
    // The widgets are made without a parent; adding them to the layout of this page below gives
    // them to the page, which then deletes them.
    lblServerConnection
        = named(new QLabel(QStringLiteral("Строка подключения к серверу PostgreSQL (без пароля, например "
                                          "host=server dbname=orven user=engineer):")),
                "lblServerConnection");
    lblServerConnection->setWordWrap(true);
    edtServerConnection = named(new QLineEdit, "edtServerConnection");
    btnCopyToServer = named(new QPushButton(QStringLiteral("Перенести базу на сервер")), "btnCopyToServer");
    btnCopyFromServer = named(new QPushButton(QStringLiteral("Сохранить базу сервера в файл...")), "btnCopyFromServer");
    lstCopiedTables = named(new QTreeWidget, "lstCopiedTables");
    lstCopiedTables->setHeaderLabels({QStringLiteral("Таблица"), QStringLiteral("Записей")});
    // The rows have no children, so no space is kept for expanding arrows.
    lstCopiedTables->setRootIsDecorated(false);
    lstCopiedTables->setUniformRowHeights(true);
    memServerTools = named(new QPlainTextEdit(ServerTools::summary()), "memServerTools");
    memServerTools->setReadOnly(true);
    // Four text lines high at most, in the widget's own font; longer text scrolls.
    memServerTools->setMaximumHeight(memServerTools->fontMetrics().lineSpacing() * 4);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnCopyToServer);
    buttons->addWidget(btnCopyFromServer);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblServerConnection);
    layout->addWidget(edtServerConnection);
    layout->addLayout(buttons);
    // The stretch of 1 gives the table list the spare height when the window grows.
    layout->addWidget(lstCopiedTables, 1);
    layout->addWidget(memServerTools);
}

// An empty result means the user has been warned already, so callers just stop without a message
// of their own. Spaces around the typed text are dropped before the check and do not reach the
// copy.
QString ServerPage::typedServer() const
{
    const QString server = edtServerConnection->text().trimmed();
    if (!DbConnection::isServerAddress(server)) {
        Messages::warning(QStringLiteral("Укажите строку подключения к серверу PostgreSQL, например "
                                         "host=server dbname=orven user=engineer."));
        return {};
    }
    return server;
}

void ServerPage::btnCopyToServerClick()
{
    // Checked before the file path is asked for; the path itself is looked up on each click, not
    // kept from when the page was made.
    const QString server = typedServer();
    if (!server.isEmpty())
        copy(ProgramDatabase::filePath(m_appPath), server);
}

void ServerPage::btnCopyFromServerClick()
{
    // The server string comes before the save dialog, so nobody picks a file name only to be told
    // that the address is wrong.
    const QString server = typedServer();
    if (server.isEmpty())
        return;
    QString fileName = Messages::saveFileName(
        QStringLiteral("Сохранить базу сервера в файл"), kDatabaseFilter,
        suggestedFileName({QStringLiteral("Orven"), QStringLiteral("база сервера"),
                           Conventions::textFromDate(Clock::today())},
                          QStringLiteral("db")));
    // The dialog was cancelled: nothing has been cleared or copied yet.
    if (fileName.isEmpty())
        return;
    // A name without an extension gets one: "base" becomes "base.db", while "base.sqlite" stays as
    // typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".db");
    copy(server, fileName);
}

void ServerPage::copy(const QString &source, const QString &target)
{
    // Cleared before the copy, so that a copy that throws does not leave the counts of an earlier
    // one on view. The inner block ends the progress display before the rows and the final message
    // are shown.
    lstCopiedTables->clear();
    QList<TableRowCount> counts;
    {
        // The label names each table as it goes; the bar counts the tables.
        const ImportProgressDisplay display(m_process);
        const ImportProgress &progress = display.progress();
        progress.stepsStarted(int(DatabaseCopy::programTables().size()));
        int table = 0;
        // The callback uses progress and table by reference, which holds because both live until
        // the block ends. The table number is raised before it is passed on, so the first call
        // reports step 1, not 0.
        counts = DatabaseMove::copy(
            source, target, DatabaseMove::templatePath(m_appPath), [&](const QString &name, qint64 rows) {
                progress.stepDone(++table);
                progress.stageStarted(QStringLiteral("Перенос таблицы %1, записей: %2...").arg(name).arg(rows));
            });
    }
    showCounts(counts);
    Messages::plain(QStringLiteral("Перенесено записей: %1").arg(DatabaseMove::totalRows(counts)));
}

void ServerPage::showCounts(const QList<TableRowCount> &counts)
{
    for (const TableRowCount &count : counts) {
        // Giving the tree as parent both appends the row and makes the tree its owner; clear()
        // deletes it later.
        auto *item = new QTreeWidgetItem(lstCopiedTables, {count.table, QString::number(count.rows)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Done after the last row is in, since the width is taken from the contents.
    lstCopiedTables->resizeColumnToContents(0);
}

} // namespace BaseKeep
