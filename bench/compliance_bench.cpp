// The compliance overview on the generated organization of 10,000 persons
// and 30 instructions, the instructions' professions considered, one line:
//   BENCH overview_L open_ms=.. build_ms=.. ratio=..
// open_ms: the control page's command, over the table the page has built,
// until the window is shown and painted (the division tree read, the
// counts taken, the grid and the chart filled); build_ms: one build of the
// control table into the page's grid; ratio: open_ms / build_ms, to stay
// within 1.5. Each figure is the median of 3, in milliseconds of CPU of
// the whole process, so that the ratio holds on a busy machine.

#include "benchclock.h"
#include "benchdatabase.h"
#include "controldata.h"

#include "control/pagecontrol.h"
#include "kit/appsettings.h"
#include "kit/mainframe.h"
#include "system/clock.h"
#include "ui/dialogrunner.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Orven02;
using namespace BenchClock;

namespace {

class QuietFrame final : public MainFrame {
public:
    void ShowBusy(bool) override { }
    void showStatus(const QString &) override { }
    void showNotice(const QString &) override { }
    void RefreshMessages() override { }
};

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
    AppSetings.DataBasePath = databasePath;
    AppSetings.ConsiderInstructionProfessions = true;
    AppSetings.Organization.ID = generateControlOrganization(databasePath, kControlLarge, Clock::today());

    QuietFrame frame;
    PageControl page(frame);
    const double buildMs = medianOf(cpuMillisecondsOf, [&page] { page.BuildControlTable(); });

    // The window shown and painted, then closed, as the user's first look.
    DialogRunner::setHandler([](QDialog &window) {
        window.show();
        QApplication::processEvents();
        window.close();
        return int(QDialog::Rejected);
    });
    const double openMs = medianOf(cpuMillisecondsOf, [&page] { page.ShowCompliance(); });

    std::printf("BENCH overview_L open_ms=%.1f build_ms=%.1f ratio=%.2f\n", openMs, buildMs, openMs / buildMs);
    return 0;
}
