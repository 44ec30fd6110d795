// The two longest lists of the main window on the generated organization of
// 10,000 persons (L): the protocol list (page "Протоколы", about 48,000
// rows) and the whole staff list (page "Структура"), each loaded and its
// grid painted once:
//   BENCH lists_L protocols_ms=.. protocols_sql_ms=.. persons_ms=.. persons_sql_ms=.. base_mb=.. peak_mb=..
// *_sql_ms: the list's statement alone, stepped through every row by
// SQLite without reading a value; base_mb: the process's peak resident
// memory with the pages built but nothing loaded; peak_mb: the same after
// both lists are loaded, each loaded three times (an old list is held while
// its successor loads, as on the page). Times are milliseconds of CPU of the
// whole process, medians of 3; the measuring runs in a process of its own,
// on a database generated beforehand.

#include "benchclock.h"
#include "controldata.h"
#include "measuringprocess.h"
#include "programfolder.h"
#include "recordingframe.h"

#include "data/sqlitehandle.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "protocols/pageprotocols.h"
#include "protocols/protocolfilter.h"
#include "structure/pagestructura.h"
#include "structure/staff.h"
#include "system/clock.h"
#include "ui/datagrid.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

using namespace Orven02;
using namespace BenchClock;

namespace {

double statementMilliseconds(const QString &databasePath, const SqlCommand &command)
{
    SqliteConnection db(databasePath);
    return medianOf(cpuMillisecondsOf, [&] {
        SqliteStatement statement(db, command.sql);
        statement.bindAll(command.params);
        while (statement.step()) { }
    });
}

// Loads the list and paints the grid's first picture.
double loadMilliseconds(DataGrid *grid, const std::function<void()> &load)
{
    return medianOf(cpuMillisecondsOf, [&] {
        load();
        grid->viewport()->repaint();
    });
}

void measure(const QString &databasePath, qint64 orgID)
{
    AppSetings.Organization.ID = orgID;
    CurrentDivisionID = 0;
    RecordingFrame frame;
    PageProtocols protocols(frame);
    protocols.setDatabase(databasePath);
    protocols.resetFilter();
    protocols.resize(1200, 700);
    protocols.show();
    PageStructura structure(frame);
    structure.setDatabase(databasePath);
    structure.resize(1200, 700);
    structure.show();
    QApplication::processEvents();
    const double baseMb = peakMegabytes();

    const double protocolsMs = loadMilliseconds(protocols.dbgProtocols, [&] { protocols.LoadProtocols(); });
    const double personsMs = loadMilliseconds(structure.dbgPerson, [&] { structure.LoadPersons(); });
    const double protocolsSqlMs
        = statementMilliseconds(databasePath, ProtocolList::query(ProtocolList::unfilteredWhere(orgID)));
    const double personsSqlMs = statementMilliseconds(databasePath, Staff::staffListQuery(orgID, 0));

    std::printf("BENCH lists_L protocols_ms=%.0f protocols_sql_ms=%.0f persons_ms=%.0f persons_sql_ms=%.0f "
                "base_mb=%.0f peak_mb=%.0f\n",
                protocolsMs, protocolsSqlMs, personsMs, personsSqlMs, baseMb, peakMegabytes());
    std::printf("# lists_L protocols_ms=%.0f persons_ms=%.0f: protocols/sql=%.2f persons/sql=%.2f, %d protocols, "
                "%d persons\n",
                protocolsMs, personsMs, protocolsMs / protocolsSqlMs, personsMs / personsSqlMs,
                protocols.dbgProtocols->rowCountLoaded(), structure.dbgPerson->rowCountLoaded());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--measure") == 0) {
        QApplication app(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        measure(arguments.at(2), arguments.at(3).toLongLong());
        return 0;
    }
    QCoreApplication app(argc, argv);
    const ProgramFolder folder;
    const qint64 orgID = generateControlOrganization(folder.databasePath(), kControlLarge, Clock::today());
    return runMeasuringProcess({QStringLiteral("--measure"), folder.databasePath(), QString::number(orgID)}) ? 0 : 1;
}
