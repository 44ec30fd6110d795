// What the main window reads from the database at start, on a resize and on
// a change of page, and how often: each list once at start, after the
// window's first picture; again only when something it reads has changed.

#include "app/mdlMain.h"
#include "controldata.h"
#include "controls.h"
#include "data/database.h"
#include "data/databasecopy.h"
#include "pgtestschema.h"
#include "kit/appsettings.h"
#include "programfolder.h"
#include "programstate.h"
#include "scriptedmessages.h"
#include "system/clock.h"
#include "testmain.h"
#include "ui/datagrid.h"
#include "ui/stringgrid.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace Orven02;

namespace {

// A generated organization, current in the settings file, messages on.
struct OrganizationFolder {
    OrganizationFolder()
    {
        const qint64 orgID = generateControlOrganization(folder.databasePath(), kControlSmall, Clock::today());
        QFile settings(folder.filePath("orven.ini"));
        if (!settings.open(QIODevice::WriteOnly))
            qFatal("cannot write the settings file");
        settings.write(QString("[CurrentOrganization]\nID=%1\nShortTitle=Предприятие S\n[Service]\nRefreshAuto=1\n")
                           .arg(orgID)
                           .toUtf8());
    }
    ProgramFolder folder;
};

// Each list's and computation's fills: a fill resets its model.
struct Reads {
    explicit Reads(TfrmMain &main)
        : controlTable(control<StringGrid>(&main, "sgrdControl")->model(), &QAbstractItemModel::modelReset),
          messageList(control<StringGrid>(&main, "sgrdMessage")->model(), &QAbstractItemModel::modelReset),
          protocolList(control<DataGrid>(&main, "dbgProtocols")->model(), &QAbstractItemModel::modelReset),
          staffList(control<DataGrid>(&main, "dbgPerson")->model(), &QAbstractItemModel::modelReset),
          divisionTree(control<QTreeWidget>(&main, "trvDivisions")->model(), &QAbstractItemModel::modelReset)
    {
    }
    // control table, messages, protocol list, staff list, division tree
    QList<qsizetype> counts() const
    {
        return {controlTable.count(), messageList.count(), protocolList.count(), staffList.count(),
                divisionTree.count()};
    }
    QSignalSpy controlTable;
    QSignalSpy messageList;
    QSignalSpy protocolList;
    QSignalSpy staffList;
    QSignalSpy divisionTree;
};

class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *window) { window->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void clickTab(TfrmMain &main, int index)
{
    QTabBar *bar = control<QTabWidget>(&main, "pgMain")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Resizes by small steps, as a dragged window edge does, and waits until
// the window has done what follows the last of them.
void dragWindowEdge(TfrmMain &main)
{
    for (int step = 1; step <= 5; ++step) {
        main.resize(main.width() - 10, main.height() - 5);
        QTest::qWait(1);
    }
    QTRY_VERIFY(!control<QTimer>(&main, "tmrResizeSettled")->isActive());
}

// Everything the pages show once each has been seen: the control table and
// the messages cell by cell, the lengths of the other lists; no box shown.
QStringList windowContents(const QString &programFolder)
{
    ScriptedMessages messages;
    TfrmMain main(programFolder, TfrmMain::Loading::WhenSeen);
    main.resize(1366, 768);
    main.show();
    if (!QTest::qWaitFor([&main] { return main.pagesLoaded(); }))
        return {"the pages were not loaded"};
    for (int page = 1; page <= 4; ++page)
        clickTab(main, page);
    QStringList contents;
    for (const char *name : {"sgrdControl", "sgrdMessage", "sgrdInstructions"}) {
        const StringGrid *grid = control<StringGrid>(&main, name);
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < grid->colCount(); ++col)
                contents << grid->cell(col, row);
    }
    for (const char *name : {"dbgProtocols", "dbgPerson"})
        contents << QString("%1: %2").arg(name).arg(control<DataGrid>(&main, name)->rowCountLoaded());
    contents << QString("divisions: %1").arg(control<QTreeWidget>(&main, "trvDivisions")->topLevelItemCount());
    return contents + messages.texts();
}

} // namespace

class TestStartLoads : public QObject {
    Q_OBJECT

private slots:
    void init() { resetProgramState(); }

    // The program's way: the window is painted before the first read; the
    // long lists of the pages out of sight are read when a page is first shown.
    void startReadsOnceAfterTheFirstPictureAndHiddenListsWhenSeen()
    {
        OrganizationFolder organization;
        ScriptedMessages messages;
        TfrmMain main(organization.folder.path(), TfrmMain::Loading::WhenSeen);
        QVERIFY(!main.pagesLoaded());

        const Reads reads(main);
        const PaintCount painted(&main);
        int paintsBeforeBuild = -1;
        connect(control<StringGrid>(&main, "sgrdControl")->model(), &QAbstractItemModel::modelAboutToBeReset, &main,
                [&] { paintsBeforeBuild = paintsBeforeBuild < 0 ? painted.paints : paintsBeforeBuild; });
        main.resize(1366, 768);
        main.show();
        QTRY_VERIFY(main.pagesLoaded());
        dragWindowEdge(main);

        QVERIFY(paintsBeforeBuild > 0);
        QCOMPARE(reads.counts(), (QList<qsizetype>{1, 1, 0, 0, 1}));
        QCOMPARE(control<StringGrid>(&main, "sgrdControl")->rowCount(), 2 + kControlSmall.persons);
        QVERIFY(control<StringGrid>(&main, "sgrdMessage")->rowCount() > 2);
        QCOMPARE(control<QLabel>(&main, "stbMainPanel")->text(), QString("Готово"));

        clickTab(main, 3);
        QVERIFY(control<DataGrid>(&main, "dbgProtocols")->rowCountLoaded() > 0);
        clickTab(main, 1);
        QCOMPARE(control<DataGrid>(&main, "dbgPerson")->rowCountLoaded(), kControlSmall.persons);
        clickTab(main, 3);
        clickTab(main, 1);
        QCOMPARE(reads.counts(), (QList<qsizetype>{1, 1, 1, 1, 1}));

        // A write while a list is out of sight is read when its page shows.
        clickTab(main, 0);
        organization.folder.exec("UPDATE tblProtocols SET prtNum = prtNum || 'а' WHERE prtID = 1");
        dragWindowEdge(main);
        QCOMPARE(reads.counts(), (QList<qsizetype>{2, 2, 1, 1, 2}));
        clickTab(main, 3);
        QCOMPARE(reads.counts(), (QList<qsizetype>{2, 2, 2, 1, 2}));
        QVERIFY(messages.shown().isEmpty());
    }

    // The same organization moved to a shared server shows the same pages,
    // and reads them again only after a write, as on the file.
    void theSameWindowOnAServer()
    {
        if (PgTestSchema::serverAddress().isEmpty())
            QSKIP(PgTestSchema::skipText());
        OrganizationFolder organization;
        ProgramFolder &folder = organization.folder;
        const QStringList onFile = windowContents(folder.path());
        QVERIFY(onFile.size() > kControlSmall.persons);

        PgTestSchema schema("start_loads");
        DatabaseCopy::copyContents(folder.databasePath(), schema.address());
        QVERIFY(QFile::remove(folder.databasePath()));
        QFile settings(folder.filePath("orven.ini"));
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("[DataBase]\nServerConnection=" + schema.address().toUtf8() + "\n");
        settings.close();

        QCOMPARE(windowContents(folder.path()), onFile);
        QVERIFY(!QFile::exists(folder.databasePath()));

        // The server's change counter: a resize reads nothing again until
        // another engineer writes; then what the write changed is read.
        ScriptedMessages messages;
        TfrmMain main(folder.path(), TfrmMain::Loading::WhenSeen);
        const Reads reads(main);
        main.resize(1366, 768);
        main.show();
        QTRY_VERIFY(main.pagesLoaded());
        dragWindowEdge(main);
        QCOMPARE(reads.counts(), (QList<qsizetype>{1, 1, 0, 0, 1}));
        DbConnection other(schema.address());
        other.exec("UPDATE tblPersons SET perLastName = 'Другая' WHERE perID = (SELECT MIN(perID) FROM tblPersons)");
        dragWindowEdge(main);
        QCOMPARE(reads.counts(), (QList<qsizetype>{2, 2, 0, 0, 2}));
        clickTab(main, 4);
        const StringGrid *table = control<StringGrid>(&main, "sgrdControl");
        QStringList names;
        for (int row = 0; row < table->rowCount(); ++row)
            names << table->cell(1, row);
        QVERIFY2(names.join('|').contains("Другая "), qPrintable(names.mid(0, 5).join('|')));
        QVERIFY(messages.shown().isEmpty());
    }

    // A database that cannot be read is told once at start and once when
    // the staff page is first shown, as a click on the tab always told it.
    void unreadableDatabaseIsToldOncePerShownPage()
    {
        ProgramFolder folder;
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QFile settings(folder.filePath("orven.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[CurrentOrganization]\nID=1\nShortTitle=ООО Север\n");
        settings.close();
        ScriptedMessages messages;
        TfrmMain main(folder.path(), TfrmMain::Loading::WhenSeen);
        main.resize(1366, 768);
        main.show();
        QTRY_VERIFY(main.pagesLoaded());
        QCOMPARE(messages.texts(), QStringList{"Unable to connect to table Tasks!\n" + folder.databasePath()});

        messages.clear();
        clickTab(main, 1);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
    }

    // Resizing and changing pages read again only what a write has changed
    // since it was last read; a resize reads once when the resizing stops.
    void resizesAndPagesReadOnlyAfterAChange()
    {
        OrganizationFolder organization;
        ScriptedMessages messages;
        TfrmMain main(organization.folder.path());
        main.resize(1366, 768);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        dragWindowEdge(main);
        const Reads reads(main);

        dragWindowEdge(main);
        clickTab(main, 4);
        clickTab(main, 1);
        clickTab(main, 0);
        QCOMPARE(reads.counts(), (QList<qsizetype>{0, 0, 0, 0, 0}));

        organization.folder.exec("UPDATE tblProtocols SET prtNum = prtNum || 'а' WHERE prtID = 1");
        dragWindowEdge(main);
        QCOMPARE(reads.counts(), (QList<qsizetype>{1, 1, 1, 0, 1}));
        clickTab(main, 4);
        QCOMPARE(reads.counts(), (QList<qsizetype>{1, 1, 1, 0, 1}));
        clickTab(main, 1);
        QCOMPARE(reads.counts(), (QList<qsizetype>{1, 1, 1, 1, 1}));

        organization.folder.exec("UPDATE tblPersons SET perTblNum = '0' WHERE perID = 1");
        clickTab(main, 4);
        QCOMPARE(reads.counts(), (QList<qsizetype>{2, 1, 1, 1, 1}));
        QVERIFY(messages.shown().isEmpty());
    }
};

ORVEN_TEST_MAIN(TestStartLoads)
#include "tst_start_loads.moc"
