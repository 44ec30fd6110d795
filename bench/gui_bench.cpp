// The whole main window, offscreen, on generated organizations of 2,000 (M)
// and 10,000 (L) persons (and 50,000, XL: benchsizes.h), one line each:
//   BENCH gui_<size> startup_ms=.. control_tab_ms=.. messages_ms=.. resize_ms=.. build_ms=.. peak_mb=.. messages_mb=..
// startup_ms: from the window's constructor until it is idle with every
// page loaded (the splash's minimum second is not the window's);
// control_tab_ms: a click on the control page's tab until the page is
// painted; resize_ms: one resize of the window on that page until the
// reloads after the resizing have run and it is idle; build_ms: one
// rebuild of the control table; messages_ms: one computation and fill of
// the messages over it; peak_mb: the process's peak resident memory;
// messages_mb: the memory one fill of the messages takes at its height
// beyond what the window held before it.
// Times are milliseconds of CPU of the whole process, so that the ratios
// between them hold on a busy machine; every figure is the median of 3.
// Each size is measured in a process of its own, on a database generated
// beforehand, so that its peak memory is the window's alone.

#include "benchclock.h"
#include "benchsizes.h"
#include "controldata.h"
#include "idleloop.h"
#include "measuringprocess.h"
#include "programfolder.h"

#include "app/mdlMain.h"
#include "control/pagecontrol.h"
#include "control/systemmessages.h"
#include "kit/appsettings.h"
#include "organizations/pageorganization.h"
#include "system/clock.h"
#include "ui/reportingapplication.h"
#include "ui/stringgrid.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace Orven02;
using namespace BenchClock;

namespace {

void measure(const QString &programFolder, const char *sizeName)
{
    // Each start is a new window: the first and the later ones meet the
    // machine as a user's first start does, save for the file cache.
    std::vector<double> startups;
    std::vector<double> controlTabs;
    std::unique_ptr<TfrmMain> main;
    for (int run = 0; run < kRuns; ++run) {
        main.reset();
        startups.push_back(cpuMillisecondsOf([&] {
            main = std::make_unique<TfrmMain>(programFolder, TfrmMain::Loading::WhenSeen);
            main->showMaximized();
            runUntilIdle([&] { return main->pagesLoaded(); });
        }));
        auto *pages = main->findChild<QTabWidget *>(QStringLiteral("pgMain"));
        controlTabs.push_back(cpuMillisecondsOf([&] {
            pages->setCurrentIndex(4);
            runUntilIdle([] { return true; });
        }));
    }
    const double startupPeakMb = peakMegabytes();
    const double startupMs = median(startups);
    const double controlTabMs = median(controlTabs);

    auto *settled = main->findChild<QTimer *>(QStringLiteral("tmrResizeSettled"));
    int step = 0;
    const double resizeMs = medianOf(cpuMillisecondsOf, [&] {
        const int shrink = ++step % 2 ? 40 : -40;
        main->resize(main->width() - shrink, main->height() - shrink / 2);
        runUntilIdle([] { return true; });
        runUntilIdle([settled] { return !settled->isActive(); });
    });

    PageControl &control = *main->tshControl;
    const double buildMs = medianOf(cpuMillisecondsOf, [&] { control.BuildControlTable(); });
    const double messagesMs
        = medianOf(cpuMillisecondsOf, [&] { FillMessages(*main->tshOrganization->sgrdMessage, *control.sgrdControl); });
    // Taken before the messages' own figure starts the peak over.
    const double peakMb = peakMegabytes();
    const double messagesMb
        = peakMegabytesOf([&] { FillMessages(*main->tshOrganization->sgrdMessage, *control.sgrdControl); });

    std::printf("BENCH gui_%s startup_ms=%.0f control_tab_ms=%.0f messages_ms=%.0f resize_ms=%.1f build_ms=%.0f "
                "peak_mb=%.0f messages_mb=%.1f\n",
                sizeName, startupMs, controlTabMs, messagesMs, resizeMs, buildMs, peakMb, messagesMb);
    std::printf("# gui_%s startup/(build+messages)=%.2f control_tab/build=%.2f, %d messages, %.0f MB at the "
                "height of the starts\n",
                sizeName, startupMs / (buildMs + messagesMs), controlTabMs / buildMs,
                main->tshOrganization->sgrdMessage->rowCount() - 1, startupPeakMb);
    std::fflush(stdout);
}

// A program folder whose settings open the generated organization.
void prepare(const ProgramFolder &folder, const ControlDataSize &size)
{
    const qint64 orgID = generateControlOrganization(folder.databasePath(), size, Clock::today());
    QFile settings(folder.filePath(QStringLiteral("orven.ini")));
    if (!settings.open(QIODevice::WriteOnly)
        || settings.write(QStringLiteral("[CurrentOrganization]\nID=%1\nShortTitle=Предприятие %2\n"
                                         "[Service]\nRefreshAuto=1\n")
                              .arg(orgID)
                              .arg(QLatin1String(size.name))
                              .toUtf8())
            < 0) {
        std::fprintf(stderr, "cannot write the settings file\n");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVEN_SOURCE_DIR "/tests/screens/laptop-1366x768.json");
    if (argc == 4 && std::strcmp(argv[1], "--measure") == 0) {
        ReportingApplication app(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        measure(arguments.at(2), qPrintable(arguments.at(3)));
        return 0;
    }
    QCoreApplication app(argc, argv);
    for (const ControlDataSize &size : benchSizes({kControlMedium, kControlLarge})) {
        const ProgramFolder folder;
        prepare(folder, size);
        if (!runMeasuringProcess({QStringLiteral("--measure"), folder.path(), QLatin1String(size.name)}))
            return 1;
    }
    return 0;
}
