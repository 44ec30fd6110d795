/*
 * Finds a profession in an opened directory by the beginning of its title and words the question
 * asked before deletion.
 */
#include "professions.h"

namespace Orven02 {

namespace Professions {

bool locateTitle(TSqlite3Dataset &directory, const QString &text)
{
    return directory.locate(QStringLiteral("prfTitle"), text, {.caseInsensitive = true, .partialKey = true});
}

QString deleteQuestion(const QString &title)
{
    return QStringLiteral("Удалить профессию \"%1\"?").arg(title);
}

} // namespace Professions

} // namespace Orven02
