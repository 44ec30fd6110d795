// orvenctl backup, restore, compact and check: the service program's work
// on the database file, with the same checks. A database on a server is
// backed up, restored, compacted and checked by the server's own tools.

#include "commands.h"

#include "data/apperror.h"
#include "data/database.h"
#include "data/databasebackups.h"
#include "data/databaseintegrity.h"
#include "data/databaseupgrade.h"
#include "data/programdatabase.h"
#include "data/schemaupgrade.h"
#include "data/sqlitehandle.h"
#include "databasecheck.h"
#include "databaserestore.h"
#include "maintenance.h"
#include "servertools.h"
#include "system/clock.h"

#include <QDir>
#include <QFileInfo>

namespace Orvenctl {

using namespace BaseKeep;

namespace {
const QString kOutputOption = QStringLiteral("output");
} // namespace

// Copies first and judges the source afterwards, so a damaged database still yields a copy, though
// the run then ends as refused. databaseFilePath leaves the version alone, so no upgrade happens
// before the copy is taken.
int backupCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("backup"),
                            QStringLiteral("Копия базы данных, согласованная даже во время работы программы."));
    commandLine.addOption({{QStringLiteral("o"), kOutputOption},
                           QStringLiteral("Файл копии; по умолчанию orven-ДАТА-ВРЕМЯ.arh в папке backups рядом с "
                                          "базой данных."),
                           QStringLiteral("FILE")});
    if (!commandLine.parse(arguments, context))
        return Success;
    // Nothing positional is expected, so a stray word, such as a file name given without -o, is a
    // usage error before the database is touched.
    commandLine.positionals(0);
    const QString databasePath = commandLine.databaseFilePath(context, ServerTools::kBackup);
    const QString backup = commandLine.isSet(kOutputOption)
        ? commandLine.value(kOutputOption)
        : DatabaseBackups::datedBackupPath(databasePath, Clock::now());
    // Rethrown with the target path, so the message tells which copy was not saved and why.
    try {
        DatabaseBackups::copyDatabase(databasePath, backup);
    } catch (const AppError &error) {
        throw AppError(
            QStringLiteral("Копия не сохранена: %1 (%2)").arg(QDir::toNativeSeparators(backup), error.text()));
    }
    // The path goes into the message here, because the line that prints it is not reached.
    if (DatabaseIntegrity::stateOf(databasePath) == DatabaseIntegrity::State::Damaged)
        throw AppError(QStringLiteral("База данных повреждена, копия всё же сохранена: %1")
                           .arg(QDir::toNativeSeparators(backup)));
    context.out << QDir::toNativeSeparators(backup) << '\n';
    return Success;
}

// Refuses a missing copy before looking at the database, then hands both paths to DatabaseRestore
// and translates its outcome: success prints the safety copy's path, while a refusal or a failure
// becomes AppError.
int restoreCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("restore"),
                            QStringLiteral("Восстановление базы данных из копии. Прежняя база данных сохраняется "
                                           "в папке backups рядом с ней (файл .bak), её путь выводится; "
                                           "если базы данных нет, копия занимает её место."));
    commandLine.addPositional(QStringLiteral("FILE"), QStringLiteral("Файл копии."));
    if (!commandLine.parse(arguments, context))
        return Success;
    const QString backup = commandLine.positionals(1).first();
    if (!QFileInfo(backup).isFile())
        throw AppError(QStringLiteral("Нет файла копии: %1").arg(QDir::toNativeSeparators(backup)));
    // Allowed lets the target be absent, the one case where databaseFilePath skips its existence
    // check. A server address is still refused, before restore starts.
    const DatabaseRestore::Result result
        = DatabaseRestore::restore(backup, commandLine.databaseFilePath(context, ServerTools::kRestore,
                                                                        CommandLine::MissingFile::Allowed));
    switch (result.outcome) {
    case DatabaseRestore::Result::Outcome::Restored:
        // An empty path means there is no safety copy to tell of, so standard output stays empty.
        if (!result.safetyCopy.isEmpty())
            context.out << QDir::toNativeSeparators(result.safetyCopy) << '\n';
        // An upgrade of the restored database is told on the error stream, leaving the output to
        // the path alone.
        if (!result.upgrade.message().isEmpty())
            context.err << QStringLiteral("orvenctl: ") << result.upgrade.message().simplified() << '\n';
        return Success;
    case DatabaseRestore::Result::Outcome::Refused:
        throw AppError(result.refusal);
    case DatabaseRestore::Result::Outcome::Failed:
        break;
    }
    // Reached only by Failed. The message says the database is unchanged only when databaseKept
    // vouches for it.
    throw AppError((result.databaseKept ? QStringLiteral("При восстановлении произошла ошибка, база данных не изменена: %1")
                                        : QStringLiteral("При восстановлении произошла ошибка: %1"))
                       .arg(result.failure));
}

int compactCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("compact"), QStringLiteral("Сжатие базы данных."));
    if (!commandLine.parse(arguments, context))
        return Success;
    commandLine.positionals(0);
    const QString databasePath = commandLine.databaseFilePath(context, ServerTools::kCompact);
    // An empty text means compacting may go ahead; otherwise the text is the reason shown to the
    // user. It has to be asked before compactDatabase, which does the work.
    const QString refusal = Maintenance::compactRefusal(databasePath);
    if (!refusal.isEmpty())
        throw AppError(refusal);
    Maintenance::compactDatabase(databasePath);
    return Success;
}

namespace {

// The database's version against the program's, and where its tables differ
// from the ones of its version.
QString versionLine(const QString &databasePath)
{
    // Opened read-only, so telling the version cannot change it.
    DbConnection db(databasePath, DbConnection::Access::ReadOnly);
    const int version = SchemaUpgrade::versionOf(db);
    const int known = DatabaseUpgrade::currentVersion();
    // With the program at version 7, a database at 5 gets the upgrade hint and one at 8 the
    // view-only line; neither is an error. Tables are compared only when the two versions are
    // equal.
    if (version < known)
        return QStringLiteral("Версия базы данных %1; программа обновит её до версии %2 (orvenctl upgrade).")
            .arg(version)
            .arg(known);
    if (version > known)
        return QStringLiteral("Версия базы данных %1 новее версии %2, которую знает программа: "
                              "она открывает её только для просмотра.")
            .arg(version)
            .arg(known);
    const QStringList drift = SchemaUpgrade::differences(db);
    // A difference at the matching version throws, so checkCommand ends as refused with the
    // differences listed.
    if (!drift.isEmpty())
        throw AppError(QStringLiteral("Таблицы базы данных версии %1 не совпадают с описанием: %2")
                           .arg(version)
                           .arg(drift.join(QLatin1String("; "))));
    return QStringLiteral("Версия базы данных %1.").arg(version);
}

} // namespace

// Takes databaseAddress rather than databasePath, which would do the upgrade itself and leave only
// a notice on the error stream; here the outcome is needed to choose the output. Server databases
// are accepted too.
int upgradeCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("upgrade"),
                            QStringLiteral("Обновление базы данных до версии программы. Файл перед обновлением "
                                           "копируется в папку backups рядом с ним (путь копии выводится); "
                                           "базу данных на сервере копируют средства сервера."));
    if (!commandLine.parse(arguments, context))
        return Success;
    commandLine.positionals(0);
    const QString address = commandLine.databaseAddress(context);
    ProgramDatabase::checkExists(address);
    const DatabaseUpgrade::Result result = DatabaseUpgrade::bringToCurrentVersion(address, Clock::now());
    switch (result.outcome) {
    case DatabaseUpgrade::Result::Outcome::Upgraded:
        context.out << result.message() << '\n';
        return Success;
    case DatabaseUpgrade::Result::Outcome::Current:
        context.out << QStringLiteral("База данных уже версии %1.\n").arg(DatabaseUpgrade::currentVersion());
        return Success;
    // A server's address is left out of the message, while a file is named by its path.
    case DatabaseUpgrade::Result::Outcome::Unread:
        throw AppError(QStringLiteral("Версию базы данных не удалось прочитать: %1")
                           .arg(DbConnection::isServerAddress(address) ? QStringLiteral("сервер недоступен")
                                                                       : QDir::toNativeSeparators(address)));
    case DatabaseUpgrade::Result::Outcome::Newer:
    case DatabaseUpgrade::Result::Outcome::Failed:
        break;
    }
    // Newer and Failed both end here, with the text made by the result itself.
    throw AppError(result.message());
}

// Goes through databaseFilePath, which does not upgrade, so the version reported is the one found
// in the file. Only the Usable verdict can succeed; the others end in AppError.
int checkCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("check"),
                            QStringLiteral("Проверка базы данных: целостность SQLite, таблицы программы и версия."));
    if (!commandLine.parse(arguments, context))
        return Success;
    commandLine.positionals(0);
    const QString databasePath = commandLine.databaseFilePath(context, ServerTools::kCheck);
    // Starts as Damaged, the value that stands if opening or judging the file throws SqliteError.
    DatabaseCheck::Verdict verdict = DatabaseCheck::Verdict::Damaged;
    try {
        // Lives only inside the try block, so this connection is closed before versionLine opens
        // its own.
        SqliteConnection database(databasePath, SqliteConnection::Access::ReadOnly);
        verdict = DatabaseCheck::verdict(database);
    } catch (const SqliteError &) {
        // a file SQLite cannot read at all is damaged too
    }
    switch (verdict) {
    case DatabaseCheck::Verdict::Busy:
        throw AppError(QStringLiteral("База данных занята: другая программа держит блокировку записи: %1")
                           .arg(QDir::toNativeSeparators(databasePath)));
    case DatabaseCheck::Verdict::Usable:
        context.out << QStringLiteral("База данных в порядке: %1\n").arg(QDir::toNativeSeparators(databasePath))
                    << versionLine(databasePath) << '\n';
        return Success;
    case DatabaseCheck::Verdict::Damaged:
        throw AppError(QStringLiteral("База данных повреждена: %1").arg(QDir::toNativeSeparators(databasePath)));
    // Foreign leaves the switch for the throw below: the file was judged, but the program's tables
    // are not in it.
    case DatabaseCheck::Verdict::Foreign:
        break;
    }
    throw AppError(
        QStringLiteral("В базе данных нет таблиц программы: %1").arg(QDir::toNativeSeparators(databasePath)));
}

} // namespace Orvenctl
