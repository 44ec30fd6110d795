#include "programdatabase.h"

#include "apperror.h"
#include "serveraddress.h"
#include "system/inifile.h"

namespace ProgramDatabase {

QString filePath(const QString &programFolder)
{
    return programFolder + QStringLiteral("database/orven.db");
}

QString serverConnection(const QString &programFolder)
{
    IniFile ini;
    ini.load(programFolder + QStringLiteral("orven.ini"));
    return ini.value(kSection, kServerKey).value_or(QString()).trimmed();
}

QString address(const QString &programFolder)
{
    const QString server = serverConnection(programFolder);
    if (server.isEmpty())
        return filePath(programFolder);
    const QString problem = ServerAddress::problem(server);
    if (!problem.isEmpty())
        throw AppError(problem);
    return server;
}

} // namespace ProgramDatabase
