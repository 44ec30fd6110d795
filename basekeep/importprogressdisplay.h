#pragma once

// An import's progress on the process label and bar of the service window:
// each stage named, the bar counting the persons written. When it goes, also
// after a failure, the bar returns to its marquee and the display hides.

#include "importprogress.h"

namespace BaseKeep {

class ProcessDisplay;

class ImportProgressDisplay {
public:
    explicit ImportProgressDisplay(ProcessDisplay &process);
    ~ImportProgressDisplay();
    ImportProgressDisplay(const ImportProgressDisplay &) = delete;
    ImportProgressDisplay &operator=(const ImportProgressDisplay &) = delete;

    const ImportProgress &progress() const { return m_progress; }

private:
    ProcessDisplay &m_process;
    ImportProgress m_progress;
};

} // namespace BaseKeep
