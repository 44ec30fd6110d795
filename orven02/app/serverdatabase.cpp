/*
 * Checks the address before trying it, then opens a connection only to see whether that works; a
 * caught AppError becomes the returned text.
 */
#include "serverdatabase.h"

#include "data/database.h"
#include "data/serveraddress.h"

namespace Orven02 {

QString prepareServerDatabase(const QString &connectionString)
{
    const QString problem = ServerAddress::problem(connectionString);
    if (!problem.isEmpty())
        return problem;
    try {
        DbConnection db(connectionString);
    } catch (const AppError &error) {
        return error.text();
    }
    return {};
}

} // namespace Orven02
