#pragma once

// The process label and bar at the bottom of the service window, as the
// pages use them while an action runs.

#include <QString>

class QProgressBar;

namespace BaseKeep {

class ProcessDisplay {
public:
    virtual ~ProcessDisplay() = default;

    // Shows the label with the text and the bar, or hides both.
    virtual void ShowProcess(const QString &text, bool on) = 0;
    // Indeterminate (marquee) unless a page makes it count.
    virtual QProgressBar *progressBar() const = 0;
};

} // namespace BaseKeep
