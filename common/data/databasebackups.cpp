/*
 * Makes, names, lists and prunes the copies of a database file in the folder beside it. A daily
 * copy passes through the name test, the integrity check, the copy itself and only then the
 * removal of older ones, so a failed copy costs no earlier one. State lives in the folder alone:
 * the file names tell the day and the order of the daily copies, and the two suffixes keep them
 * apart from the safety copies.
 */
#include "databasebackups.h"

#include "apperror.h"
#include "databaseintegrity.h"
#include "sqlitebackup.h"
#include "system/savefile.h"

#include <QDir>

namespace DatabaseBackups {

namespace {

const QString kDailyPrefix = QStringLiteral("orven-");
const QString kDailySuffix = QStringLiteral(".arh");
const QString kSafetySuffix = QStringLiteral(".bak");

QDir backupFolder(const QString &databaseFile)
{
    return QDir(folderOf(databaseFile));
}

QString madeFolder(const QString &databaseFile)
{
    // Listing uses backupFolder() and creates nothing; only the functions that give a path for a
    // new copy make the folder.
    const QDir folder = backupFolder(databaseFile);
    if (!folder.mkpath(QStringLiteral(".")))
        throw AppError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(folder.path())));
    return folder.path();
}

// Newest first by name: the names carry the moment they were made.
QFileInfoList dailyCopies(const QString &databaseFile)
{
    // The pattern leaves out the .bak files, so the pruning in makeDailyBackup() cannot reach a
    // safety copy. A missing folder gives an empty list.
    return backupFolder(databaseFile)
        .entryInfoList({kDailyPrefix + QLatin1Char('*') + kDailySuffix}, QDir::Files, QDir::Name | QDir::Reversed);
}

} // namespace

void copyDatabase(const QString &databaseFile, const QString &backupFile)
{
    // Copied into memory first: the file is then written whole or not at all.
    SqliteConnection database(databaseFile);
    SqliteConnection copy(QStringLiteral(":memory:"));
    SqliteBackup(copy, database).run();
    SaveFile::save(backupFile, copy.serialize());
}

QString folderOf(const QString &databaseFile)
{
    return QFileInfo(databaseFile).absoluteDir().filePath(QStringLiteral("backups"));
}

QString datedBackupPath(const QString &databaseFile, const QDateTime &now)
{
    return madeFolder(databaseFile) + QLatin1Char('/') + kDailyPrefix + now.toString(QStringLiteral("yyyyMMdd-HHmmss"))
        + kDailySuffix;
}

QString safetyCopyPath(const QString &databaseFile, const QDateTime &now)
{
    const QString stem = madeFolder(databaseFile) + QLatin1Char('/') + QFileInfo(databaseFile).fileName()
        + now.toString(QStringLiteral(".yyyyMMdd-HHmmss"));
    QString path = stem + kSafetySuffix;
    // The counter goes before the suffix, so the copy still matches the pattern of listBackups():
    // with the plain name and -1.bak taken, the result ends in -2.bak.
    for (int counter = 1; QFileInfo::exists(path); ++counter)
        path = stem + QLatin1Char('-') + QString::number(counter) + kSafetySuffix;
    return path;
}

QList<QFileInfo> listBackups(const QString &databaseFile)
{
    QFileInfoList copies
        = backupFolder(databaseFile)
              .entryInfoList({QLatin1Char('*') + kDailySuffix, QLatin1Char('*') + kSafetySuffix}, QDir::Files);
    // Sorted by modification time because the names of the two kinds begin differently and do not
    // compare by date.
    std::sort(copies.begin(), copies.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    return copies;
}

std::optional<QString> makeDailyBackup(const QString &databaseFile, int keep, const QDateTime &now)
{
    if (keep <= 0)
        return std::nullopt;
    // The closing hyphen ends the date part, so a copy made at any time of that day matches. This
    // test also comes before the integrity check, which has to read the whole database.
    const QString today = kDailyPrefix + now.toString(QStringLiteral("yyyyMMdd-"));
    const QFileInfoList existing = dailyCopies(databaseFile);
    if (std::any_of(existing.begin(), existing.end(),
                    [&today](const QFileInfo &copy) { return copy.fileName().startsWith(today); }))
        return std::nullopt;
    // A damaged database would push the good copies out.
    if (DatabaseIntegrity::stateOf(databaseFile) == DatabaseIntegrity::State::Damaged)
        return std::nullopt;
    const QString path = datedBackupPath(databaseFile, now);
    try {
        copyDatabase(databaseFile, path);
    } catch (const AppError &error) {
        throw AppError(QStringLiteral("Не удалось сохранить копию базы данных:\n%1\n%2")
                           .arg(QDir::toNativeSeparators(path), error.text()));
    }
    // Listed again so that the new copy counts towards keep. With keep 3 and four copies, indexes
    // 0 to 2 stay and index 3, the oldest, is removed.
    const QFileInfoList copies = dailyCopies(databaseFile);
    for (qsizetype i = keep; i < copies.size(); ++i)
        QFile::remove(copies.at(i).filePath());
    return path;
}

} // namespace DatabaseBackups
