/*
 * Checks what the protocol editor holds and words the warnings, working only on the values passed
 * in, with no database access.
 */
#include "protocolrules.h"

#include "quickinstruction.h"

#include "data/conventions.h"

namespace Orven02 {

namespace ProtocolRules {

QString missingItemsWarning(const Filling &filling)
{
    QString missing;
    if (filling.Num.isEmpty())
        missing += QStringLiteral("Не заполнен номер протокола!\r");
    if (Conventions::isBlankDate(filling.Date))
        missing += QStringLiteral("Не указана дата протокола!") + QStringLiteral("\r");
    if (!filling.InstructionChosen)
        missing += QStringLiteral("Не выбран инструктаж!\r");
    if (!filling.DivisionChosen)
        missing += QStringLiteral("Не выбрано подразделение!\r");
    if (filling.PersonCount == 0)
        missing += QStringLiteral("Не заполнена таблица сотрудников!");
    // The heading is added only when something is missing, so an empty result means the protocol
    // may be saved.
    return missing.isEmpty() ? QString() : QStringLiteral("Протокол не заполнен:\r") + missing;
}

QString acceptedNumber(const QString &typed)
{
    // The mark alone would make an ordinary protocol pass for a quick instruction; a number such
    // as "инструктаж 5" is returned unchanged.
    return typed == QuickInstruction::kNumber ? QString() : typed;
}

QString alreadyListedWarning(const QString &name)
{
    return QLatin1Char('"') + name + QStringLiteral("\" уже есть в списке!");
}

} // namespace ProtocolRules

} // namespace Orven02
