/*
 * Copies a database into a server or into a file that does not exist yet, and gives back the rows
 * copied per table. A server target is filled directly once its address has been checked. A file
 * target starts as a copy of the template under a temporary name, is filled there and takes its
 * real name as the last step, so a partly filled database never stands under the target's name.
 */
#include "databasemove.h"

#include "data/apperror.h"
#include "data/database.h"
#include "data/programdatabase.h"
#include "data/serveraddress.h"
#include "system/reservedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <numeric>

namespace BaseKeep {

namespace DatabaseMove {

namespace {

// For "/data/base.db" this gives "/data/.base.db.XXXXXX". Staying in the target's folder keeps the
// final rename within one file system. removeLeftovers searches for the same shape, so the two
// must change together.
QString temporaryPattern(const QString &target)
{
    return QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName()
        + QStringLiteral(".XXXXXX");
}

// A copy killed halfway leaves its file under the temporary name, and
// SQLite's journal beside it.
void removeLeftovers(const QString &target)
{
    const QString stem = QLatin1Char('.') + QFileInfo(target).fileName() + QStringLiteral(".??????");
    QDir folder = QFileInfo(target).absoluteDir();
    // The names begin with a dot, which hides them on Unix; without QDir::Hidden the listing would
    // leave them out.
    const QStringList names = folder.entryList({stem, stem + QStringLiteral("-journal"), stem + QStringLiteral("-wal"),
                                                stem + QStringLiteral("-shm")},
                                               QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        folder.remove(name);
}

// A copy of the template under a temporary name beside the file to be made;
// removed when it goes unless it has been renamed into place.
class NewDatabaseFile {
public:
    NewDatabaseFile(const QString &templateFile, const QString &target)
        : m_target(target), m_file(temporaryPattern(target))
    {
        QFile source(templateFile);
        if (!source.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("Нет шаблона базы данных: %1").arg(QDir::toNativeSeparators(templateFile)));
        const auto failure = [&target](const QString &reason) {
            return AppError(
                QStringLiteral("Не удалось создать файл рядом с %1: %2").arg(QDir::toNativeSeparators(target), reason));
        };
        if (!m_file.isReserved())
            throw failure(m_file.errorString());
        QFile copy(m_file.path());
        // A short write counts as a failure too. The flush empties QFile's buffer here, so that a
        // full disk is reported now and not lost when the file closes.
        if (!copy.open(QIODevice::WriteOnly) || copy.write(source.readAll()) != source.size() || !copy.flush())
            throw failure(copy.errorString());
    }

    QString temporaryPath() const { return m_file.path(); }

    void moveIntoPlace()
    {
        // QFile::rename never replaces an existing file.
        if (!QFile::rename(m_file.path(), m_target))
            throw AppError(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(m_target)));
        // Comes after the rename has succeeded: a throw above leaves the file marked as temporary,
        // to be removed with this object.
        m_file.movedIntoPlace();
    }

private:
    const QString m_target;
    ReservedFile m_file;
};

QList<TableRowCount> copyIntoNewFile(const QString &source, const QString &target, const QString &templateFile,
                                     const DatabaseCopy::Progress &progress)
{
    if (QFileInfo::exists(target))
        throw AppError(QStringLiteral("Файл %1 уже существует. База сохраняется только в новый файл.")
                           .arg(QDir::toNativeSeparators(target)));
    // Must come before NewDatabaseFile reserves its name, since the pattern would match the new
    // file as well.
    removeLeftovers(target);
    NewDatabaseFile file(templateFile, target);
    const QList<TableRowCount> counts = DatabaseCopy::copyContents(source, file.temporaryPath(), progress);
    file.moveIntoPlace();
    return counts;
}

} // namespace

QString templatePath(const QString &programFolder)
{
    return programFolder + QStringLiteral("database/db.tml");
}

QList<TableRowCount> copy(const QString &source, const QString &target, const QString &templateFile,
                          const DatabaseCopy::Progress &progress)
{
    ProgramDatabase::checkExists(source);
    if (!DbConnection::isServerAddress(target))
        return copyIntoNewFile(source, target, templateFile, progress);
    ServerAddress::check(target);
    return DatabaseCopy::copyContents(source, target, progress);
}

qint64 totalRows(const QList<TableRowCount> &counts)
{
    // The qint64 start value makes the whole sum 64-bit; a plain 0 would add up in int.
    return std::accumulate(counts.cbegin(), counts.cend(), qint64(0),
                           [](qint64 sum, const TableRowCount &count) { return sum + count.rows; });
}

} // namespace DatabaseMove

} // namespace BaseKeep
