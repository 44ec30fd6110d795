// The control table and the system messages on generated organizations of
// three sizes (four with XL, benchsizes.h), one line each:
//   BENCH control_<size> build_ms=.. scan_ms=.. naive_ms=.. messages_ms=.. filter_ms=.. group_ms=.. peak_mb=.. messages_mb=..
// build_ms: BuildControlTable into the grid's model; scan_ms: reading every
// passed item of the organization once with its protocol's date, the floor
// of any build; naive_ms: one query per person and instruction; messages_ms:
// FillMessages over the built grid; filter_ms: the message filter bar taking
// freshly filled messages, their counts and a search text that hides most
// rows; group_ms: the whole list grouped by division from the plain list
// (each the median of 3 runs, naive_ms once).
// peak_mb: the process's peak resident memory so far; messages_mb: the
// memory one fill of an empty message grid takes at its height.
// Then the L (and XL) organization on the PostgreSQL server named by
// ORVEN_PG_TEST, copied into a private schema, timed the same way:
//   BENCH control_<size>_pg build_ms=.. scan_ms=..

#include "benchclock.h"
#include "benchdatabase.h"
#include "benchsizes.h"
#include "controldata.h"
#include "percellcontrol.h"
#include "pgtestschema.h"

#include "control/controltable.h"
#include "control/messagefilterbar.h"
#include "control/pagecontrol.h"
#include "control/systemmessages.h"
#include "data/database.h"
#include "data/databasecopy.h"
#include "kit/appsettings.h"
#include "kit/mainframe.h"
#include "organizations/pageorganization.h"
#include "system/clock.h"
#include "ui/stringgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace Orven02;
using namespace BenchClock;

namespace {

// The per-cell way at L takes minutes: from L up, 500 persons spread over
// the staff are timed and the time scaled to the whole staff.
constexpr int kNaiveSampledPersons = 500;

class QuietFrame final : public MainFrame {
public:
    void ShowBusy(bool) override {}
    void showStatus(const QString &) override {}
    void showNotice(const QString &) override {}
    void RefreshMessages() override {}
};

// Medians of two pieces of work run by turns, so that both meet the same
// load of the machine.
std::pair<double, double> pairedMedians(const std::function<void()> &first, const std::function<void()> &second)
{
    std::vector<double> firstTimes;
    std::vector<double> secondTimes;
    for (int i = 0; i < kRuns; ++i) {
        firstTimes.push_back(millisecondsOf(first));
        secondTimes.push_back(millisecondsOf(second));
    }
    return {median(firstTimes), median(secondTimes)};
}

// Every passed item read once with its protocol's date, and nothing done with it.
void scanPassedItems(const QString &databasePath)
{
    DbConnection connection(databasePath);
    qint64 sum = 0;
    forEachPassedItem(connection, AppSetings.Organization.ID,
                      [&sum](const PassedItem &item) { sum += item.protocolId + item.day.value_or(0); });
    volatile qint64 kept = sum;
    (void)kept;
}

void benchSize(const QString &databasePath, const ControlDataSize &size)
{
    AppSetings.DataBasePath = databasePath;
    AppSetings.Organization.ID = generateControlOrganization(databasePath, size, Clock::today());

    QuietFrame frame;
    PageControl page(frame);
    const auto [buildMs, scanMs] =
        pairedMedians([&page] { page.BuildControlTable(); }, [&databasePath] { scanPassedItems(databasePath); });

    const ControlTable table =
        buildControlTable(databasePath, AppSetings.Organization.ID, page.ControlOrderBy);
    const int rowStep = size.persons >= kControlLarge.persons ? size.persons / kNaiveSampledPersons : 1;
    const double naiveMs = millisecondsOf([&] { perCellDates(databasePath, table, rowStep); }) * rowStep;
    if (rowStep > 1)
        std::printf("# control_%s naive_ms from every %dth person, times %d\n", size.name, rowStep, rowStep);

    StringGrid messages;
    messages.setColCount(3);
    messages.setRowCount(1);
    messages.setFixedRows(1);
    const double messagesMs = medianMilliseconds([&] { FillMessages(messages, *page.sgrdControl); });

    PageOrganization organization(frame);
    MessageFilterBar filterBar(organization);
    organization.txtFindMessage->setText(QStringLiteral("просрочена"));
    std::vector<double> filterTimes;
    for (int i = 0; i < kRuns; ++i) {
        QVector<MessageTag> tags = FillMessages(*organization.sgrdMessage, *page.sgrdControl);
        filterTimes.push_back(millisecondsOf([&] { filterBar.setMessages(std::move(tags)); }));
    }

    organization.txtFindMessage->clear();
    std::vector<double> groupTimes;
    for (int i = 0; i < kRuns; ++i) {
        organization.cmbMessageGroup->setCurrentIndex(0);
        groupTimes.push_back(millisecondsOf([&] { organization.cmbMessageGroup->setCurrentIndex(2); }));
    }

    // Taken before the messages' own figure starts the peak over.
    const double peakMb = peakMegabytes();
    const double messagesMb = peakMegabytesOf([&] {
        StringGrid fresh;
        fresh.setColCount(3);
        fresh.setRowCount(1);
        fresh.setFixedRows(1);
        FillMessages(fresh, *page.sgrdControl);
    });

    std::printf("BENCH control_%s build_ms=%.1f scan_ms=%.1f naive_ms=%.0f messages_ms=%.1f filter_ms=%.1f "
                "group_ms=%.1f peak_mb=%.0f messages_mb=%.1f\n",
                size.name, buildMs, scanMs, naiveMs, messagesMs, median(filterTimes), median(groupTimes), peakMb,
                messagesMb);
    std::fflush(stdout);
}

// The organization just generated in a copy of the whole database on the
// test server.
void benchServer(const QString &databasePath, const ControlDataSize &size)
{
    if (PgTestSchema::serverAddress().isEmpty()) {
        std::printf("BENCH control_%s_pg skipped: ORVEN_PG_TEST not set\n", size.name);
        return;
    }
    const PgTestSchema schema(QStringLiteral("orven_bench"));
    DatabaseCopy::copyContents(databasePath, schema.address());
    AppSetings.DataBasePath = schema.address();

    QuietFrame frame;
    PageControl page(frame);
    const auto [buildMs, scanMs]
        = pairedMedians([&page] { page.BuildControlTable(); }, [&schema] { scanPassedItems(schema.address()); });
    std::printf("BENCH control_%s_pg build_ms=%.1f scan_ms=%.1f\n", size.name, buildMs, scanMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString databasePath = dir.filePath(QStringLiteral("orven.db"));
    if (!copyTemplateDatabase(databasePath))
        return 1;
    for (const ControlDataSize &size : benchSizes({kControlSmall, kControlMedium, kControlLarge})) {
        benchSize(databasePath, size);
        if (size.persons >= kControlLarge.persons)
            benchServer(databasePath, size);
    }
    return 0;
}
