/*
 * Measures a piece of work by wall clock, by CPU time of the process or by its resident memory,
 * which is read from Linux's /proc. The two clocks share one signature, so medianOf can take
 * either, run the work kRuns times and pass the times to median.
 */
#include "benchclock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <ctime>

namespace BenchClock {

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

namespace {
double processCpuMilliseconds()
{
    timespec now{};
    // Counts the CPU time of all threads of the process, not of the calling one alone.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
} // namespace

double cpuMillisecondsOf(const std::function<void()> &work)
{
    const double start = processCpuMilliseconds();
    work();
    return processCpuMilliseconds() - start;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // Needs at least one time. 5, 1, 3 give 3; with an even count the upper of the two middle
    // values is taken.
    return times[times.size() / 2];
}

double medianOf(const std::function<double(const std::function<void()> &)> &clock, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i)
        times.push_back(clock(work));
    return median(times);
}

namespace {

double statusMegabytes(const QString &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(field + QStringLiteral(":\\s+(\\d+) kB"));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    // The file gives kB: 2048 becomes 2. An unreadable file or a missing field gives 0.
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}

} // namespace

double peakMegabytes()
{
    return statusMegabytes(QStringLiteral("VmHWM"));
}

double residentMegabytes()
{
    return statusMegabytes(QStringLiteral("VmRSS"));
}

double peakMegabytesOf(const std::function<void()> &work)
{
#ifdef __GLIBC__
    // Memory freed by the work before stays with the process and would be
    // taken again unseen.
    malloc_trim(0);
#endif
    resetPeakMemory();
    // Read after the reset and before the work, so that the difference holds only what the work
    // added.
    const double before = residentMegabytes();
    work();
    return peakMegabytes() - before;
}

void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, the old peak simply stays.
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

} // namespace BenchClock
