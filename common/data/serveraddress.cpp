/*
 * Checks a connection string with libpq's own parser, without connecting, so both forms libpq
 * knows (key=value pairs and URIs) are judged by its rules. problem returns the reason as text,
 * and check turns it into an exception.
 */
#include "serveraddress.h"

#include "apperror.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include <memory>

namespace ServerAddress {

namespace {

const QString kWhereThePasswordGoes = QStringLiteral(
    "Пароль не хранится в настройках: его место в файле паролей PostgreSQL (~/.pgpass, в Windows "
    "%APPDATA%\\postgresql\\pgpass.conf).");

// libpq's parse errors quote the text around the fault, which may be part
// of a password: a string that may hold one gets no quoted detail.
bool mayHoldPassword(const QString &connectionString)
{
    static const QRegularExpression uriWithPassword(QStringLiteral("^\\s*postgres(ql)?://[^/@]*:[^/]*@"),
                                                    QRegularExpression::CaseInsensitiveOption);
    return connectionString.contains(QStringLiteral("password"), Qt::CaseInsensitive)
        || uriWithPassword.match(connectionString).hasMatch();
}

} // namespace

QString problem(const QString &connectionString)
{
    char *error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(connectionString.toUtf8().constData(), &error), PQconninfoFree);
    if (!options) {
        // The parser may leave no message, as when memory runs out; the text then ends without a
        // detail.
        const QString detail = error ? QString::fromUtf8(error).trimmed() : QString();
        PQfreemem(error);
        const QString malformed = QStringLiteral("Строка подключения к серверу PostgreSQL записана неверно.\n");
        if (mayHoldPassword(connectionString))
            return malformed + QStringLiteral("Похоже, в ней есть пароль. ") + kWhereThePasswordGoes;
        return malformed + detail;
    }
    // The array ends at a null keyword. It lists every option libpq knows, with a null val for
    // those the string does not name, so an empty password passes.
    for (const PQconninfoOption *option = options.get(); option->keyword; ++option) {
        if (qstrcmp(option->keyword, "password") == 0 && option->val && *option->val)
            return QStringLiteral("Строка подключения к серверу PostgreSQL содержит пароль: уберите его из строки. ")
                + kWhereThePasswordGoes;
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
