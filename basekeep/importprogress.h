#pragma once

// What the window shows while an import runs; by default nothing.

#include <QString>

#include <functional>

namespace BaseKeep {

struct ImportProgress {
    std::function<void(const QString &stage)> stageStarted = [](const QString &) {};
    std::function<void(int personCount)> personsStarted = [](int) {};
    std::function<void(int person)> personWritten = [](int) {}; // from 1
};

} // namespace BaseKeep
