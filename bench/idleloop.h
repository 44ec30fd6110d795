#pragma once

// Waiting for the window under measure to settle.

#include <functional>

namespace BenchClock {

// Runs the event loop until the condition holds and nothing is left to do.
void runUntilIdle(const std::function<bool()> &done);

} // namespace BenchClock
