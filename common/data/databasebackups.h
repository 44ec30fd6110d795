#pragma once

// Copies of the database file and the folder that keeps them: "backups"
// beside the database, with the daily copies the main program makes on exit
// (orven-yyyyMMdd-HHmmss.arh, the newest ones kept) and the copies a restore
// keeps of the database it replaced (orven.db.yyyyMMdd-HHmmss.bak, never
// removed by the program).

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>

namespace DatabaseBackups {

// A copy written through SQLite's online backup, consistent even while
// another program uses the database, and written whole or not at all. When
// it cannot be made, any earlier file of that name stays as it was and
// AppError says why ("диск заполнен", SQLite's message).
void copyDatabase(const QString &databaseFile, const QString &backupFile);

QString folderOf(const QString &databaseFile);
// In the folder, which is made when missing; throws AppError when it cannot be.
QString datedBackupPath(const QString &databaseFile, const QDateTime &now);
// A name not yet taken: a counter follows the moment when one is.
QString safetyCopyPath(const QString &databaseFile, const QDateTime &now);

// Both kinds, newest first.
QList<QFileInfo> listBackups(const QString &databaseFile);

// The day's copy unless there is one already, keep is 0 or the database
// fails its integrity check; then only the
// newest keep daily copies stay. Returns the copy made. Throws AppError
// when the copy cannot be written.
std::optional<QString> makeDailyBackup(const QString &databaseFile, int keep, const QDateTime &now);

} // namespace DatabaseBackups
