#pragma once

// Included by the suites that run the program's code on threads of their
// own. Qt frees a thread's regular-expression JIT stack when the thread
// ends, which under Windows crashed such a suite now and then, or left it
// hanging at its very end; their threads match without JIT.

#include <QtGlobal>

inline const bool kRegularExpressionsWithoutJit = qputenv("QT_ENABLE_REGEXP_JIT", "0");
