#include "databaserestore.h"

#include "data/databasebackups.h"
#include "data/sqlitebackup.h"
#include "databasecheck.h"
#include "system/clock.h"
#include "system/filecopy.h"
#include "system/writefailure.h"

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
    return {Result::Outcome::Refused, {}, why, {}, true, {}};
}

Result failed(const QString &why, bool databaseKept = true)
{
    return {Result::Outcome::Failed, {}, {}, why, databaseKept, {}};
}

QString failureOf(const SqliteError &error)
{
    return error.primaryCode() == SQLITE_FULL ? WriteFailure::diskFull() : error.text();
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

// The restored file must have the backup's size and pass SQLite's own check.
void verifyRestored(const QString &backupFile, const QString &databaseFile)
{
    if (QFileInfo(databaseFile).size() != QFileInfo(backupFile).size())
        throw AppError(QStringLiteral("размер восстановленной базы данных не совпадает с размером копии"));
    SqliteConnection database(databaseFile, SqliteConnection::Access::ReadOnly);
    if (DatabaseCheck::verdict(database) != DatabaseCheck::Verdict::Usable)
        throw AppError(QStringLiteral("восстановленная база данных не прошла проверку"));
}

// A restored file counts once it is checked; one that fails the check is
// undone (undo gets the reason) and the failure passed on.
template <typename Undo> void finishRestore(const QString &backupFile, const QString &databaseFile, Undo undo)
{
    try {
        verifyRestored(backupFile, databaseFile);
    } catch (const AppError &error) {
        undo(error.text());
        throw;
    }
    useRollbackJournal(backupFile, databaseFile);
}

// The database holds neither the copy nor its previous content.
class PutBackFailed : public AppError {
    using AppError::AppError;
};

// A restore that did not verify gives the database its previous content,
// the way the restore wrote it (through SQLite, which another program
// holding the file open on Windows does not stop); when even that fails,
// the error says where the previous one is kept.
void putBack(const QString &safetyCopy, const QString &databaseFile, bool databaseReadable, const QString &why)
{
    try {
        SqliteConnection kept(safetyCopy, SqliteConnection::Access::ReadOnly);
        replaceContent(kept, safetyCopy, databaseFile, databaseReadable);
    } catch (const AppError &error) {
        throw PutBackFailed(QStringLiteral("%1; прежнюю базу данных вернуть не удалось (%2), она сохранена в файле:\n%3")
                                .arg(why, error.text(), QDir::toNativeSeparators(safetyCopy)));
    }
    QFile::remove(safetyCopy);
}

std::optional<Result> refusalOf(SqliteConnection &backup, const QString &backupFile)
{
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
    return std::nullopt;
}

Result checkedRestore(const QString &backupFile, const QString &databaseFile)
{
    SqliteConnection backup(backupFile, SqliteConnection::Access::ReadOnly);
    if (const std::optional<Result> refusal = refusalOf(backup, backupFile))
        return *refusal;
    // A missing database is when a restore is needed most: there is
    // nothing to keep then.
    if (!QFileInfo::exists(databaseFile)) {
        const QString folder = QFileInfo(databaseFile).absolutePath();
        if (!QDir().mkpath(folder))
            return failed(QStringLiteral("папка «%1» не создаётся").arg(QDir::toNativeSeparators(folder)));
        FileCopy::copyKeepingTime(backupFile, databaseFile, false);
        finishRestore(backupFile, databaseFile, [&databaseFile](const QString &) { QFile::remove(databaseFile); });
        return {Result::Outcome::Restored, {}, {}, {}, true, {}};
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
    finishRestore(backupFile, databaseFile,
                  [&](const QString &why) { putBack(safetyCopy, databaseFile, databaseReadable, why); });
    return {Result::Outcome::Restored, safetyCopy, {}, {}, true, {}};
}

// The outcome of a step, or of the error it raised.
template <typename Step> auto outcomeOf(Step step) -> decltype(step())
{
    try {
        return step();
    } catch (const SqliteError &error) {
        if (isBusy(error))
            return refused(busyText());
        return failed(failureOf(error));
    } catch (const PutBackFailed &error) {
        return failed(error.text(), false);
    } catch (const AppError &error) {
        return failed(error.text());
    }
}

} // namespace

std::optional<Result> unusableBackup(const QString &backupFile)
{
    return outcomeOf([&backupFile] {
        SqliteConnection backup(backupFile, SqliteConnection::Access::ReadOnly);
        return refusalOf(backup, backupFile);
    });
}

Result restore(const QString &backupFile, const QString &databaseFile)
{
    return outcomeOf([&] {
        Result result = checkedRestore(backupFile, databaseFile);
        if (result.outcome == Result::Outcome::Restored)
            result.upgrade = DatabaseUpgrade::bringToCurrentVersion(databaseFile, Clock::now());
        return result;
    });
}

} // namespace DatabaseRestore

} // namespace BaseKeep
