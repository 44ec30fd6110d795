// The generated organization of 10,000 persons (L, and XL: benchsizes.h) on the PostgreSQL test
// server reached through a proxy that holds each direction 0.5 ms (about
// 1 ms a round trip, as across a LAN), against the same organization in the
// file, in the same run:
//   BENCH gui_<size>_net startup_ms=.. round_trips=.. peak_mb=.. file_startup_ms=.. client_mb=.. file_client_mb=..
//     page_round_trips=.. refresh_round_trips=..
//   BENCH protocols_<size>_net ms=.. file_ms=.. round_trips=..
// startup_ms: the main window from its constructor until it is idle with
// every page loaded; round_trips: those of one start-up (one load of the
// protocol list) through the proxy; peak_mb: the process's peak resident
// memory after the starts on the server, before those on the file;
// page_round_trips: the most of one change to any page after the start;
// refresh_round_trips: those of one refresh of the organization;
// client_mb: the peak resident memory of one build of the control table
// on the server (file_client_mb: on the file), each from a reset peak.
// Waiting on the network is what is measured, so times are wall-clock
// milliseconds, medians of 3. Each size is measured in a process of its own.

#include "benchclock.h"
#include "benchsizes.h"
#include "controldata.h"
#include "delayingproxy.h"
#include "idleloop.h"
#include "measuringprocess.h"
#include "pgtestschema.h"
#include "programfolder.h"
#include "recordingframe.h"

#include "app/mdlMain.h"
#include "control/controlsort.h"
#include "control/controltable.h"
#include "data/database.h"
#include "data/databasecopy.h"
#include "kit/appsettings.h"
#include "protocols/pageprotocols.h"
#include "system/clock.h"
#include "ui/datagrid.h"
#include "ui/reportingapplication.h"

#include <libpq-fe.h>

#include <QFile>
#include <QStringList>
#include <QTabWidget>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Orven02;
using namespace BenchClock;

namespace {

constexpr std::chrono::microseconds kOneWay{500};

struct ProxiedServer {
    std::string socketPath;
    QString address;
};

QString quotedValue(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The address with its Unix socket (host=DIR port=N) traded for the
// proxy's port on 127.0.0.1.
ProxiedServer throughProxy(const QString &address, int proxyPort)
{
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(address.toUtf8().constData(), nullptr), PQconninfoFree);
    QString host;
    QString port = QStringLiteral("5432");
    QStringList kept{QStringLiteral("host=127.0.0.1"), QStringLiteral("port=%1").arg(proxyPort),
                     QStringLiteral("sslmode=disable")};
    for (const PQconninfoOption *option = options.get(); option && option->keyword; ++option) {
        if (!option->val || !*option->val)
            continue;
        const QString keyword = QString::fromUtf8(option->keyword);
        const QString value = QString::fromUtf8(option->val);
        if (keyword == QLatin1String("host"))
            host = value;
        else if (keyword == QLatin1String("port"))
            port = value;
        else if (keyword != QLatin1String("hostaddr") && keyword != QLatin1String("sslmode"))
            kept << keyword + QLatin1Char('=') + quotedValue(value);
    }
    return {(host + QStringLiteral("/.s.PGSQL.") + port).toStdString(), kept.join(QLatin1Char(' '))};
}

void writeSettings(const QString &programFolder, qint64 orgID, const QString &serverConnection)
{
    QString text = QStringLiteral("[CurrentOrganization]\nID=%1\n[Service]\nRefreshAuto=1\n").arg(orgID);
    if (!serverConnection.isEmpty())
        text += QStringLiteral("[DataBase]\nServerConnection=%1\n").arg(serverConnection);
    QFile settings(programFolder + QStringLiteral("orven.ini"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write the settings file\n");
        std::exit(1);
    }
}

double startupMilliseconds(const QString &programFolder)
{
    return medianMilliseconds([&] {
        TfrmMain main(programFolder, TfrmMain::Loading::WhenSeen);
        main.showMaximized();
        runUntilIdle([&] { return main.pagesLoaded(); });
    });
}

double protocolListMilliseconds(const QString &databaseAddress, qint64 orgID)
{
    AppSetings.Organization.ID = orgID;
    RecordingFrame frame;
    PageProtocols protocols(frame);
    protocols.setDatabase(databaseAddress);
    protocols.resetFilter();
    protocols.resize(1200, 700);
    protocols.show();
    return medianMilliseconds([&] {
        protocols.LoadProtocols();
        protocols.dbgProtocols->viewport()->repaint();
    });
}

struct WindowRoundTrips {
    long pageChange = 0;
    long refresh = 0;
};

// Round trips of the started window's page changes, each page shown once,
// and of a refresh.
WindowRoundTrips windowRoundTrips(const QString &programFolder, DelayingProxy &proxy)
{
    TfrmMain main(programFolder, TfrmMain::Loading::WhenSeen);
    main.showMaximized();
    runUntilIdle([&] { return main.pagesLoaded(); });
    auto *pages = main.findChild<QTabWidget *>(QStringLiteral("pgMain"));
    WindowRoundTrips trips;
    for (int page = pages->count() - 1; page >= 0; --page) {
        proxy.resetRoundTrips();
        pages->setCurrentIndex(page);
        runUntilIdle([] { return true; });
        trips.pageChange = std::max(trips.pageChange, proxy.roundTrips());
    }
    proxy.resetRoundTrips();
    main.RefreshOrganization();
    runUntilIdle([] { return true; });
    trips.refresh = proxy.roundTrips();
    return trips;
}

// The peak resident memory of a build of the control table, from a reset
// peak with what earlier work freed given back to the system.
double controlBuildMegabytes(const QString &databaseAddress, qint64 orgID)
{
    malloc_trim(0);
    resetPeakMemory();
    const ControlTable table = buildControlTable(
        databaseAddress, orgID, QString::fromLatin1(kControlSortOrders[0].orderBy), RequirementRule::Everyone);
    return peakMegabytes();
}

void measure(const QString &sizeName, const QString &fileFolder, const QString &serverFolder,
             const QString &schemaAddress, qint64 orgID)
{
    const ProxiedServer probe = throughProxy(schemaAddress, 0);
    DelayingProxy proxy(probe.socketPath, kOneWay);
    const QString proxied = throughProxy(schemaAddress, proxy.port()).address;
    writeSettings(serverFolder, orgID, proxied);

    proxy.resetRoundTrips();
    const double serverStartupMs = startupMilliseconds(serverFolder);
    const long startupRoundTrips = proxy.roundTrips() / kRuns;
    const double serverPeakMb = peakMegabytes();
    const WindowRoundTrips windowTrips = windowRoundTrips(serverFolder, proxy);
    const double fileStartupMs = startupMilliseconds(fileFolder);
    const double fileClientMb = controlBuildMegabytes(fileFolder + QStringLiteral("database/orven.db"), orgID);
    const double clientMb = controlBuildMegabytes(proxied, orgID);
    std::printf("BENCH gui_%s_net startup_ms=%.0f round_trips=%ld peak_mb=%.0f file_startup_ms=%.0f client_mb=%.0f "
                "file_client_mb=%.0f page_round_trips=%ld refresh_round_trips=%ld\n",
                qPrintable(sizeName), serverStartupMs, startupRoundTrips, serverPeakMb, fileStartupMs, clientMb,
                fileClientMb, windowTrips.pageChange, windowTrips.refresh);
    std::fflush(stdout);

    proxy.resetRoundTrips();
    const double serverListMs = protocolListMilliseconds(proxied, orgID);
    const long listRoundTrips = proxy.roundTrips() / kRuns;
    const double fileListMs = protocolListMilliseconds(fileFolder + QStringLiteral("database/orven.db"), orgID);
    std::printf("BENCH protocols_%s_net ms=%.0f file_ms=%.0f round_trips=%ld\n", qPrintable(sizeName), serverListMs,
                fileListMs, listRoundTrips);
    std::fflush(stdout);
}

// The tables as the server's autovacuum leaves them soon after a copy:
// counted for the planner, and their pages marked all-visible so that a
// covering index is read without the table.
void settle(const QString &schemaAddress)
{
    DbConnection server(schemaAddress);
    for (const QString &table : DatabaseCopy::programTables())
        server.exec(QStringLiteral("VACUUM (ANALYZE) %1").arg(table));
}

// A file and a server copy of the generated organization, measured by a
// process of its own.
bool benchSize(const ControlDataSize &size)
{
    const ProgramFolder fileFolder;
    const qint64 orgID = generateControlOrganization(fileFolder.databasePath(), size, Clock::today());
    writeSettings(fileFolder.path(), orgID, {});
    const PgTestSchema schema(QStringLiteral("orven_net_bench"));
    DatabaseCopy::copyContents(fileFolder.databasePath(), schema.address());
    settle(schema.address());
    const ProgramFolder serverFolder;
    return runMeasuringProcess({QStringLiteral("--measure"), QLatin1String(size.name), fileFolder.path(),
                                serverFolder.path(), schema.address(), QString::number(orgID)});
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVEN_SOURCE_DIR "/tests/screens/laptop-1366x768.json");
    if (argc == 7 && std::strcmp(argv[1], "--measure") == 0) {
        ReportingApplication app(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        measure(arguments.at(2), arguments.at(3), arguments.at(4), arguments.at(5), arguments.at(6).toLongLong());
        return 0;
    }
    QCoreApplication app(argc, argv);
    if (PgTestSchema::serverAddress().isEmpty()) {
        std::printf("BENCH gui_L_net skipped: ORVEN_PG_TEST not set\n");
        return 0;
    }
    for (const ControlDataSize &size : benchSizes({kControlLarge})) {
        if (!benchSize(size))
            return 1;
    }
    return 0;
}
