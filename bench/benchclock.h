#pragma once

// Timing and memory figures shared by the benchmarks.

#include <functional>
#include <vector>

namespace BenchClock {

constexpr int kRuns = 3;

// Wall-clock milliseconds of one run of the work.
double millisecondsOf(const std::function<void()> &work);
// Milliseconds of CPU the whole process spent on one run of the work: the
// figure that holds on a machine busy with other programs.
double cpuMillisecondsOf(const std::function<void()> &work);

double median(std::vector<double> times);
// The median of kRuns runs, timed by the given clock.
double medianOf(const std::function<double(const std::function<void()> &)> &clock, const std::function<void()> &work);
inline double medianMilliseconds(const std::function<void()> &work)
{
    return medianOf(millisecondsOf, work);
}

// The process's peak resident memory so far, in MB.
double peakMegabytes();
// The process's resident memory now, in MB.
double residentMegabytes();
// The memory a call takes at its height beyond what was held before it, in MB.
double peakMegabytesOf(const std::function<void()> &work);
// Starts the peak over from the memory held now.
void resetPeakMemory();

} // namespace BenchClock
