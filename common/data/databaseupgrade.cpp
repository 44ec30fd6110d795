/*
 * Finds a database's version and, when it is older than the program's, upgrades it in one
 * transaction, with separate paths for a file and a server. Both paths read the version once
 * without a lock to settle the common case cheaply, then again under a lock before changing
 * anything. Errors of type AppError become an outcome instead of leaving the functions, and that
 * outcome decides whether the process may go on writing to the address.
 */
#include "databaseupgrade.h"

#include "apperror.h"
#include "database.h"
#include "databasebackups.h"
#include "pgschema.h"
#include "schemadescription.h"
#include "schemaupgrade.h"
#include "system/filecopy.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace DatabaseUpgrade {

namespace {

using Outcome = Result::Outcome;

// Taken by the program that upgrades a server database, for its transaction.
constexpr qint64 kUpgradeLock = 0x4f7276656e5632; // "OrvenV2"

// For versions that need no upgrade. Version 0, a database without the program's tables, also
// comes out as Current.
Result settled(int found)
{
    if (found > currentVersion())
        return {Outcome::Newer, found, {}, {}};
    return {Outcome::Current, found, {}, {}};
}

// Under the transaction's write lock nobody commits while the file is
// copied, and the version is read again: another program may have upgraded
// it meanwhile.
Result upgradeFile(const QString &path, const QDateTime &now)
{
    std::optional<DbConnection> db;
    int found = 0;
    try {
        db.emplace(path);
        found = SchemaUpgrade::versionOf(*db);
    } catch (const AppError &) {
        return {Outcome::Unread, 0, {}, {}};
    }
    // A file without the program's tables is left alone, unlike an empty server database, which
    // gets them in upgradeUnderLock().
    if (found == 0 || found >= currentVersion())
        return settled(found);
    QString safetyCopy;
    try {
        DbTransaction transaction(*db);
        // Returning from here without a commit only ends the transaction, as nothing has been
        // written yet.
        const int locked = SchemaUpgrade::versionOf(*db);
        if (locked >= currentVersion())
            return settled(locked);
        safetyCopy = DatabaseBackups::safetyCopyPath(path, now);
        // Must come before upgrade(), while the file still holds the old version and the open
        // transaction keeps other writers out.
        FileCopy::copyKeepingTime(path, safetyCopy, false);
        SchemaUpgrade::upgrade(*db, locked);
        transaction.commit();
    } catch (const AppError &error) {
        // The database is as it was: its copy would only be in the way.
        if (!safetyCopy.isEmpty())
            QFile::remove(safetyCopy);
        return {Outcome::Failed, found, {}, error.text()};
    }
    return {Outcome::Upgraded, found, safetyCopy, {}};
}

// Under the advisory lock the version is read again: the program that held
// the lock before may have upgraded the database or made its tables.
Result upgradeUnderLock(DbConnection &db)
{
    DbTransaction transaction(db);
    DbStatement lock(db, QStringLiteral("SELECT pg_advisory_xact_lock(?1)"));
    lock.bindAll({kUpgradeLock});
    // Waits here while another program holds the lock. The server frees it when the transaction
    // ends, by commit or rollback, so there is no unlocking step.
    lock.step();
    const int locked = SchemaUpgrade::versionOf(db);
    if (locked == 0)
        db.exec(pgSchemaSql());
    else if (locked < currentVersion())
        SchemaUpgrade::upgrade(db, locked);
    transaction.commit();
    // The outcome goes by the version read under the lock. With current version 3, a locked 2
    // gives Upgraded, a locked 3 means another program was first and gives Current, and a locked 0
    // gives Current too, though the tables were just made.
    return locked == 0 || locked >= currentVersion() ? settled(locked) : Result{Outcome::Upgraded, locked, {}, {}};
}

Result upgradeServer(const QString &address)
{
    std::optional<DbConnection> connection;
    int found = 0;
    try {
        connection.emplace(address);
        found = SchemaUpgrade::versionOf(*connection);
    } catch (const AppError &) {
        return {Outcome::Unread, 0, {}, {}};
    }
    // Version 0 goes on to the lock, because an empty server database still needs its tables.
    if (found >= currentVersion())
        return settled(found);
    DbConnection &db = *connection;
    try {
        return upgradeUnderLock(db);
    } catch (const AppError &error) {
        return {Outcome::Failed, found, {}, error.text()};
    }
}

} // namespace

QString Result::message() const
{
    switch (outcome) {
    case Outcome::Current:
    case Outcome::Unread:
        break;
    case Outcome::Upgraded:
        // An empty path marks a server database: upgradeFile() always names its copy when it
        // reports Upgraded, upgradeUnderLock() never does.
        if (safetyCopy.isEmpty())
            return QStringLiteral("База данных обновлена до версии %1; копия прежней не делается: базу данных на "
                                  "сервере PostgreSQL сохраняют средства самого сервера (pg_dump).")
                .arg(currentVersion());
        return QStringLiteral("База данных обновлена до версии %1; копия прежней: %2")
            .arg(currentVersion())
            .arg(QDir::toNativeSeparators(safetyCopy));
    case Outcome::Newer:
        return QStringLiteral("База данных версии %1 сделана более новой программой, эта программа знает версии "
                              "до %2. База данных открыта только для просмотра: изменения не сохраняются.")
            .arg(found)
            .arg(currentVersion());
    case Outcome::Failed:
        return QStringLiteral("Базу данных не удалось обновить до версии %1: %2\nБаза данных не изменена и "
                              "открыта только для просмотра: изменения не сохраняются.")
            .arg(currentVersion())
            .arg(failure);
    }
    return {};
}

int currentVersion()
{
    return SchemaDescription::current().version();
}

Result bringToCurrentVersion(const QString &address, const QDateTime &now)
{
    // A mark left by an earlier call would make the connections opened below read-only and the
    // upgrade impossible, so it is lifted first and set again from the result.
    DbConnection::keepReadOnly(address, false);
    const Result result = DbConnection::isServerAddress(address) ? upgradeServer(address) : upgradeFile(address, now);
    DbConnection::keepReadOnly(address, result.readOnly());
    return result;
}

} // namespace DatabaseUpgrade
