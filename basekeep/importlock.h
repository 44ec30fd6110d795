#pragma once

// Imports into one database run one after another: each takes the same
// named lock first thing in its transaction, so a second import started at
// once waits for the first to end and then finds its rows, adding no
// protocol, division or profession twice.

#include "data/database.h"

namespace BaseKeep {

inline void waitForOtherImports(DbTransaction &transaction)
{
    transaction.lockNamed(QStringLiteral("import"));
}

} // namespace BaseKeep
