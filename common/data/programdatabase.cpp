/*
 * Chooses between the SQLite file and the server named in orven.ini. The settings are loaded again
 * at each call, so nothing is remembered here between calls. serverConnection returns the string
 * unchecked; address checks it before handing it on.
 */
#include "programdatabase.h"

#include "apperror.h"
#include "database.h"
#include "serveraddress.h"
#include "system/datafolder.h"
#include "system/inifile.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramDatabase {

QString filePath(const QString &programFolder)
{
    return DataFolder::of(programFolder) + QStringLiteral("database/orven.db");
}

QString settingsFile(const QString &programFolder)
{
    return DataFolder::of(programFolder) + QStringLiteral("orven.ini");
}

QString serverConnection(const QString &programFolder)
{
    IniFile ini;
    ini.load(settingsFile(programFolder));
    // An absent key and a blank value both end as an empty string, which address takes as "use the
    // file".
    return ini.value(kSection, kServerKey).value_or(QString()).trimmed();
}

QString address(const QString &programFolder)
{
    const QString server = serverConnection(programFolder);
    if (server.isEmpty())
        return filePath(programFolder);
    ServerAddress::check(server);
    return server;
}

// A server string is only parsed, not connected to.
void checkExists(const QString &address)
{
    if (DbConnection::isServerAddress(address))
        ServerAddress::check(address);
    else if (!QFileInfo(address).isFile())
        throw AppError(QStringLiteral("Нет файла базы данных: %1").arg(QDir::toNativeSeparators(address)));
}

} // namespace ProgramDatabase
