#pragma once

// Restoring a backup copy over the database. The chosen file must be an
// intact database of the program; the current database is kept beside it
// first, so that a wrong choice can be undone; the copy then goes through
// SQLite's own locks and journal, so that it is refused while another
// program holds the database and never left half done. A copy of an older
// version is then brought to the program's version.

#include "data/databaseupgrade.h"

#include <QString>

#include <optional>

namespace BaseKeep {

namespace DatabaseRestore {

struct Result {
    enum class Outcome { Restored, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    QString safetyCopy; // Restored: where the previous database was kept; empty when there was none
    QString refusal;    // Refused: why, for the user
    QString failure; // Failed: why ("диск заполнен", ...), for the user
    bool databaseKept = true; // Failed: false when the previous content could not be put back
    DatabaseUpgrade::Result upgrade; // Restored: a copy of an older version is then upgraded
};

// The refusal or failure a restore from this file would end with before it
// changed anything (a damaged, foreign, locked or unreadable file); empty
// for a copy that may be restored.
std::optional<Result> unusableBackup(const QString &backupFile);

Result restore(const QString &backupFile, const QString &databaseFile);

} // namespace DatabaseRestore

} // namespace BaseKeep
