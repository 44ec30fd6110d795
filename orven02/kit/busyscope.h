#pragma once

// The main window's busy indication for the length of a scope; it ends even
// when the work inside fails and the error goes on to the error report.

#include "mainframe.h"

namespace Orven02 {

class BusyScope {
public:
    explicit BusyScope(MainFrame &frame) : m_frame(frame) { m_frame.ShowBusy(true); }
    ~BusyScope() { m_frame.ShowBusy(false); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    MainFrame &m_frame;
};

} // namespace Orven02
