#pragma once

// Runs this benchmark program again as a process of its own, so that the
// figures measured there (peak memory above all) belong to the measured
// work alone and not to the generation of its data.

#include <QStringList>

namespace BenchClock {

// Starts this program with the arguments, its output passed through, and
// waits for it: true when it ran to a successful end.
bool runMeasuringProcess(const QStringList &arguments);

} // namespace BenchClock
