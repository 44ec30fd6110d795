/*
 * Lets libpq parse the connection string without connecting, then looks through the parsed options
 * for a password, so both the keyword and the URI form are covered.
 */
#include "serveraddress.h"

#include "apperror.h"

#include <libpq-fe.h>

#include <memory>

namespace ServerAddress {

QString problem(const QString &connectionString)
{
    char *error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(connectionString.toUtf8().constData(), &error), PQconninfoFree);
    if (!options) {
        const QString detail = error ? QString::fromUtf8(error).trimmed() : QString();
        // Freed only after its text was copied above; libpq allocated it, so libpq must free it.
        PQfreemem(error);
        return QStringLiteral("Строка подключения к серверу PostgreSQL записана неверно.\n") + detail;
    }
    // The array ends with an entry whose keyword is null.
    for (const PQconninfoOption *option = options.get(); option->keyword; ++option) {
        // An empty password= counts as no password.
        if (qstrcmp(option->keyword, "password") == 0 && option->val && *option->val)
            return QStringLiteral("Строка подключения к серверу PostgreSQL содержит пароль. Пароль не хранится в "
                                  "настройках: уберите его из строки и запишите в файл паролей PostgreSQL "
                                  "(~/.pgpass, в Windows %APPDATA%\\postgresql\\pgpass.conf).");
    }
    return {};
}

void check(const QString &connectionString)
{
    const QString found = problem(connectionString);
    if (!found.isEmpty())
        throw AppError(found);
}

} // namespace ServerAddress
