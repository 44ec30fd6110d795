#pragma once

// What tells one content of a database from another without reading it.
// The SQLite file: its file change counter (header bytes 24..27, raised by
// every committed write of any connection of any program in the
// rollback-journal mode the programs use), with the file's size and
// modification time for a file replaced as a whole. A shared server: the
// counter its tables' triggers raise at every write. Two equal stamps taken
// at two moments mean the content did not change in between.

#include <QString>

#include <optional>

struct DatabaseStamp {
    quint64 changeCounter = 0;
    qint64 size = 0;
    qint64 modifiedMs = 0;

    friend bool operator==(const DatabaseStamp &, const DatabaseStamp &) = default;
};

// Nothing when the database cannot be read or is no SQLite file or program
// server: such a database is never taken as unchanged.
std::optional<DatabaseStamp> databaseStamp(const QString &address);
