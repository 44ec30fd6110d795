#pragma once

// Whether a file chosen for a restore holds a database of this program.

#include <QStringList>

class SqliteConnection;

namespace BaseKeep {

namespace DatabaseCheck {

enum class Verdict {
    Usable,  // an intact SQLite database with all of the program's tables
    Damaged, // not an SQLite database, or one that fails its integrity check
    Foreign, // an intact SQLite database without the program's tables
    Busy,    // held under another program's write lock, so not readable now
};

// The tables every database of the program holds.
const QStringList &programTables();

// Throws SqliteError only for a file that cannot be read at all.
Verdict verdict(SqliteConnection &database);

} // namespace DatabaseCheck

} // namespace BaseKeep
