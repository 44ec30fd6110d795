#include "databaserestore.h"

#include "data/databasebackups.h"
#include "data/sqlitebackup.h"
#include "databasecheck.h"
#include "system/clock.h"
#include "system/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

namespace BaseKeep {

namespace DatabaseRestore {

namespace {

const QString kUnchanged = QStringLiteral("\n\nВосстановление отменено, база данных не изменена.");

QString damagedText(const QString &backupFile)
{
    return QStringLiteral("Выбранный файл повреждён или не является базой данных:\n%1")
               .arg(QDir::toNativeSeparators(backupFile))
           + kUnchanged;
}

QString foreignText(const QString &backupFile)
{
    return QStringLiteral("Выбранный файл не является копией базы данных Orven 2.0: в нём нет таблиц программы.\n%1")
               .arg(QDir::toNativeSeparators(backupFile))
           + kUnchanged;
}

QString busyText()
{
    return QStringLiteral("Копию нельзя восстановить: база данных занята другой программой. "
                          "Закройте программу, которая работает с базой данных (например, Orven 2.0), "
                          "и повторите восстановление.")
           + kUnchanged;
}

bool isBusy(const SqliteError &error)
{
    return error.primaryCode() == SQLITE_BUSY || error.primaryCode() == SQLITE_LOCKED;
}

bool isUnreadable(const SqliteError &error)
{
    return error.primaryCode() == SQLITE_NOTADB || error.primaryCode() == SQLITE_CORRUPT;
}

Result refused(const QString &why)
{
    return {Result::Outcome::Refused, {}, why};
}

Result failed()
{
    return {Result::Outcome::Failed, {}, {}};
}

// Copies the database file byte for byte to the safety copy, under a write
// lock so that no other program commits halfway through the copy. A file
// SQLite cannot read at all is copied as it is. Returns whether SQLite could
// read the database.
bool keepSafetyCopy(const QString &databaseFile, const QString &safetyCopy)
{
    SqliteConnection database(databaseFile);
    std::optional<TransactionGuard> writeLock;
    try {
        writeLock.emplace(database);
    } catch (const SqliteError &error) {
        if (!isUnreadable(error))
            throw;
    }
    FileCopy::copyKeepingTime(databaseFile, safetyCopy, false);
    if (writeLock)
        writeLock->commit();
    return writeLock.has_value();
}

void replaceContent(SqliteConnection &backup, const QString &backupFile, const QString &databaseFile,
                    bool databaseReadable)
{
    // SQLite cannot write into a file it cannot read: the checked copy
    // replaces such a file whole.
    if (!databaseReadable) {
        FileCopy::copyKeepingTime(backupFile, databaseFile, true);
        return;
    }
    SqliteConnection database(databaseFile);
    SqliteBackup(database, backup).run();
}

// A copy taken in WAL mode brings that mode along; the programs notice
// changes to the database by its file, which holds every commit only under
// the rollback journal. The copy's time is kept.
void useRollbackJournal(const QString &backupFile, const QString &databaseFile)
{
    {
        SqliteConnection database(databaseFile);
        database.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    FileCopy::setModificationTime(databaseFile, QFileInfo(backupFile).lastModified());
}

Result checkedRestore(const QString &backupFile, const QString &databaseFile)
{
    SqliteConnection backup(backupFile, SqliteConnection::Access::ReadOnly);
    switch (DatabaseCheck::verdict(backup)) {
    case DatabaseCheck::Verdict::Damaged:
        return refused(damagedText(backupFile));
    case DatabaseCheck::Verdict::Foreign:
        return refused(foreignText(backupFile));
    case DatabaseCheck::Verdict::Busy:
        return refused(busyText());
    case DatabaseCheck::Verdict::Usable:
        break;
    }
    // A missing database is when a restore is needed most: there is
    // nothing to keep then.
    if (!QFileInfo::exists(databaseFile)) {
        if (!QDir().mkpath(QFileInfo(databaseFile).absolutePath()))
            return failed();
        FileCopy::copyKeepingTime(backupFile, databaseFile, false);
        useRollbackJournal(backupFile, databaseFile);
        return {Result::Outcome::Restored, {}, {}};
    }
    const QString safetyCopy = DatabaseBackups::safetyCopyPath(databaseFile, Clock::now());
    const bool databaseReadable = keepSafetyCopy(databaseFile, safetyCopy);
    try {
        replaceContent(backup, backupFile, databaseFile, databaseReadable);
    } catch (const AppError &) {
        // The database is as it was: its copy would only be in the way.
        QFile::remove(safetyCopy);
        throw;
    }
    useRollbackJournal(backupFile, databaseFile);
    return {Result::Outcome::Restored, safetyCopy, {}};
}

} // namespace

Result restore(const QString &backupFile, const QString &databaseFile)
{
    try {
        return checkedRestore(backupFile, databaseFile);
    } catch (const SqliteError &error) {
        if (isBusy(error))
            return refused(busyText());
        return failed();
    } catch (const AppError &) {
        return failed();
    }
}

} // namespace DatabaseRestore

} // namespace BaseKeep
