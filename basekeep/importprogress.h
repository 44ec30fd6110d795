#pragma once

// What the window shows while an import runs; by default nothing.

#include <QString>

#include <functional>

namespace BaseKeep {

struct ImportProgress {
    std::function<void(const QString &stage)> stageStarted = [](const QString &) {};
    // The bar: how many steps (persons written, tables copied), then each one done.
    std::function<void(int stepCount)> stepsStarted = [](int) {};
    std::function<void(int step)> stepDone = [](int) {}; // from 1
};

} // namespace BaseKeep
