#pragma once

// The status bar of the main window names the action while its dialog is
// up and reads "Готово" afterwards, also when the action stops on an error.

#include "mainframe.h"

#include <QString>

namespace Orven02 {

class ActionStatus {
public:
    ActionStatus(MainFrame &frame, const QString &action) : m_frame(frame) { m_frame.showStatus(action); }
    ~ActionStatus() { m_frame.showStatus(QStringLiteral("Готово")); }
    ActionStatus(const ActionStatus &) = delete;
    ActionStatus &operator=(const ActionStatus &) = delete;

private:
    MainFrame &m_frame;
};

} // namespace Orven02
