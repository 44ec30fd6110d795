#pragma once

// Bringing a database to the version this program knows, as each program
// does on opening one. A file of an older version gets a safety copy beside
// it (in database/backups/, named as a restore names its copies) and is
// upgraded in one transaction; on a server the first program that connects
// upgrades it in one transaction while the others wait for it, and the
// server's own tools keep the copies. A database of a newer version, or one
// whose upgrade failed, is kept read-only for the rest of the process (see
// DbConnection::keepReadOnly): nothing is written to it.

#include <QDateTime>
#include <QString>

namespace DatabaseUpgrade {

struct Result {
    enum class Outcome {
        Current, // nothing to do (or no tables of the program to upgrade)
        Upgraded, // from an older version
        Newer, // of a version this program does not know
        Failed, // the upgrade failed and the database is as it was
        Unread, // its version could not be read (no database there, or a damaged
                // one), which the program's own opening reports
    };
    Outcome outcome = Outcome::Current;
    int found = 0; // the database's version when it was opened
    QString safetyCopy;
    QString failure;

    bool readOnly() const { return outcome == Outcome::Newer || outcome == Outcome::Failed; }
    // What the program says once about it; empty when there is nothing to say.
    QString message() const;
};

// The newest version this program knows.
int currentVersion();

// A file path or a server's connection string. An empty server database
// gets the program's tables. Never throws: what went wrong is in the result.
Result bringToCurrentVersion(const QString &address, const QDateTime &now);

} // namespace DatabaseUpgrade
