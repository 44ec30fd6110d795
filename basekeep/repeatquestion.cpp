/*
 * Asks what to do with persons and default instructions that the organization already has, and
 * returns the two answers together. The question about persons comes first, then the one about
 * instructions; cancelling either gives an empty optional for the whole, so a caller never gets
 * half an answer. A question with nothing present is not shown and counts as Add.
 */
#include "repeatquestion.h"

#include "text/russiancount.h"
#include "ui/messages.h"

#include <algorithm>

namespace BaseKeep {

namespace {

// The numbers named in the question; the rest are counted.
constexpr qsizetype kNamedNumbers = 5;

// The values are positions in buttons(), so the order here and the order of the captions there
// must change together.
enum Button { AddAgain, Skip, Cancel };

const QStringList &buttons()
{
    static const QStringList captions
        = {QStringLiteral("Добавить ещё раз"), QStringLiteral("Пропустить"), QStringLiteral("Отмена")};
    return captions;
}

QString counted(qsizetype count, const QString &one, const QString &few, const QString &many)
{
    const CountForm form = countForm(count);
    return QString::number(count) + QLatin1Char(' ')
        + (form == CountForm::One       ? one
               : form == CountForm::Few ? few
                                        : many);
}

QString answersLine(qsizetype count)
{
    const QString them = count == 1 ? QStringLiteral("его") : QStringLiteral("их");
    // The pronoun goes into both places, as arg replaces each %1.
    return QStringLiteral("Добавить %1 ещё раз, пропустить %1 или отменить импорт?").arg(them);
}

QString personsText(const QStringList &numbers, const QString &organization)
{
    // With 7 numbers the first 5 are named, followed by an ellipsis, while the count in the text
    // still says 7; with fewer than 5 the minimum keeps first() within the list.
    QStringList named = numbers.first(std::min(numbers.size(), kNamedNumbers));
    if (numbers.size() > kNamedNumbers)
        named << QStringLiteral("…");
    return counted(numbers.size(), QStringLiteral("сотрудник"), QStringLiteral("сотрудника"),
                   QStringLiteral("сотрудников"))
        + (numbers.size() == 1 ? QStringLiteral(" с таким табельным номером")
                               : QStringLiteral(" с такими табельными номерами"))
        + QStringLiteral(" уже есть в организации \"%1\" (%2).\r\n").arg(organization, named.join(QStringLiteral(", ")))
        + answersLine(numbers.size());
}

QString instructionsText(qsizetype count, const QString &organization)
{
    return counted(count, QStringLiteral("инструктаж"), QStringLiteral("инструктажа"), QStringLiteral("инструктажей"))
        + QStringLiteral(" по умолчанию уже есть в организации \"%1\".\r\n").arg(organization) + answersLine(count);
}

// Nothing to ask: added, as they are not there.
std::optional<Repeated> ask(bool anyPresent, const QString &text)
{
    if (!anyPresent)
        return Repeated::Add;
    // Cancel, and any value that is not one of the first two, ends in an empty optional.
    switch (Messages::choice(text, buttons(), Skip)) {
    case AddAgain:
        return Repeated::Add;
    case Skip:
        return Repeated::Skip;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<RepeatedRows> askAboutRepeats(const PresentInOrganization &present, const QString &organization,
                                            bool withDefaultInstructions)
{
    const std::optional<Repeated> persons
        = ask(!present.personnelNumbers.isEmpty(), personsText(present.personnelNumbers, organization));
    if (!persons)
        return std::nullopt;
    // When the default instructions were not asked for, their question is skipped even if some are
    // present.
    const std::optional<Repeated> instructions
        = ask(withDefaultInstructions && !present.defaultInstructions.isEmpty(),
              instructionsText(present.defaultInstructions.size(), organization));
    if (!instructions)
        return std::nullopt;
    return RepeatedRows{*persons, *instructions};
}

} // namespace BaseKeep
