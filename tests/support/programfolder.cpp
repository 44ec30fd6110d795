/*
 * Builds a throwaway program folder and gives access to the database in it. All paths grow from
 * path(), whose trailing slash lets filePath() simply append. stored() and exec() open a dataset
 * of their own at each call, so they depend on no connection the tested code holds.
 */
#include "programfolder.h"

#include "data/dataset.h"
#include "system/datafolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// No write permission for anyone; the execute bits stay because a folder cannot be entered without
// them.
constexpr QFile::Permissions kReadOnlyFolder
    = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// The folder and every folder in it, the deepest first.
QStringList foldersOf(const QString &root)
{
    // A folder is found before those inside it, so prepending turns the order round: a, then a/b
    // becomes a/b, a, with the root added last.
    QStringList folders;
    QDirIterator found(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (found.hasNext())
        folders.prepend(found.next());
    folders << root;
    return folders;
}

} // namespace

ProgramFolder::ProgramFolder(Database database)
{
    // The folder then stays empty, without even the database subfolder.
    if (database == Database::None)
        return;
    QDir(m_dir.path()).mkpath(QStringLiteral("database"));
    QFile::copy(buildTemplatePath(), templatePath());
    if (database == Database::Fresh) {
        QFile::copy(buildTemplatePath(), databasePath());
        // QFile::copy takes the permissions along, so a read-only template would otherwise give a
        // database that cannot be written.
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

ProgramFolder::~ProgramFolder()
{
    // Writable again, so that the folder can be removed.
    if (m_readOnly)
        for (const QString &folder : foldersOf(m_dir.path()))
            QFile::setPermissions(folder, kReadOnlyFolder | QFile::WriteOwner);
}

void ProgramFolder::markInstalled()
{
    // The marker goes in before the permissions change, since a read-only folder takes no new
    // file.
    QFile marker(filePath(DataFolder::kInstalledMarker));
    if (marker.open(QIODevice::WriteOnly))
        marker.write("Orven: установлена программой установки.\r\n");
    marker.close();
    for (const QString &folder : foldersOf(m_dir.path()))
        QFile::setPermissions(folder, kReadOnlyFolder);
    // Tells the destructor to give write permission back, which happens before m_dir is destroyed
    // and removes the folder.
    m_readOnly = true;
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
