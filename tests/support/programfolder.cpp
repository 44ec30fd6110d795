/*
 * Lays out a temporary program folder around copies of the built template and lets a test read or
 * change its database one statement at a time. Paths inside the folder all build on path(), and
 * stored and exec each use a dataset of their own.
 */
#include "programfolder.h"

#include "data/dataset.h"

#include <QDir>
#include <QFile>

ProgramFolder::ProgramFolder(Database database)
{
    // None leaves the folder empty, without even the database subfolder.
    if (database == Database::None)
        return;
    QDir(m_dir.path()).mkpath(QStringLiteral("database"));
    QFile::copy(buildTemplatePath(), templatePath());
    if (database == Database::Fresh) {
        QFile::copy(buildTemplatePath(), databasePath());
        // QFile::copy carries the source's permissions over, so a read-only template would
        // otherwise give a database that tests cannot write.
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

QString ProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString ProgramFolder::databasePath() const
{
    return filePath(QStringLiteral("database/orven.db"));
}

QString ProgramFolder::templatePath() const
{
    return filePath(QStringLiteral("database/db.tml"));
}

QString ProgramFolder::filePath(const QString &relative) const
{
    return path() + relative;
}

QString ProgramFolder::buildTemplatePath()
{
    return QStringLiteral(ORVEN_BIN_DIR "/database/db.tml");
}

QVariant ProgramFolder::stored(const QString &sql, const QVariantList &params) const
{
    TSqlite3Dataset probe;
    probe.setFileName(databasePath());
    probe.setSQL(sql, params);
    probe.open();
    return probe.recordCount() ? probe.valueAt(0, 0) : QVariant();
}

void ProgramFolder::exec(const QString &sql, const QVariantList &params) const
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databasePath());
    dataset.execSQL(sql, params);
}
