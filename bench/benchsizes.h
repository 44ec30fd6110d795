#pragma once

// The generated organizations a benchmark runs on: its own sizes, then the
// extra-large one (XL) when ORVEN_BENCH_XL is set (make bench-xl), whose
// generation alone takes minutes.

#include "controldata.h"

#include <QtGlobal>

#include <initializer_list>
#include <vector>

inline std::vector<ControlDataSize> benchSizes(std::initializer_list<ControlDataSize> sizes)
{
    std::vector<ControlDataSize> chosen(sizes);
    if (qEnvironmentVariableIntValue("ORVEN_BENCH_XL") != 0)
        chosen.push_back(kControlExtraLarge);
    return chosen;
}
