#pragma once

#include <QString>

namespace Orven02 {

// What the pages and their commands ask of the main window.
class MainFrame {
public:
    virtual ~MainFrame() = default;

    // "Обновление данных..." with the hourglass, or "Готово".
    virtual void ShowBusy(bool Busy) = 0;
    // The first status-bar panel: the action while its dialog is up, then "Готово".
    virtual void showStatus(const QString &text) = 0;
    // A note in the same panel that gives way after a few seconds to the
    // status it covered, unless another status has replaced it meanwhile.
    virtual void showNotice(const QString &text) = 0;
    // Rebuilds the control table, then the system messages.
    virtual void RefreshMessages() = 0;
};

} // namespace Orven02
