#pragma once

// What tells one content of a database file from another without reading
// it: SQLite's file change counter (header bytes 24..27, raised by every
// committed write of any connection of any program in the rollback-journal
// mode the programs use), with the file's size and modification time for a
// file replaced as a whole. Two equal stamps taken at two moments mean the
// content did not change in between.

#include <QString>

#include <optional>

struct DatabaseStamp {
    quint32 changeCounter = 0;
    qint64 size = 0;
    qint64 modifiedMs = 0;

    friend bool operator==(const DatabaseStamp &, const DatabaseStamp &) = default;
};

// Nothing when the file cannot be read or is no SQLite file: such a file is
// never taken as unchanged.
std::optional<DatabaseStamp> databaseStamp(const QString &path);
