/*
 * Compares the end of a patronymic, ignoring letter case, with two fixed lists of endings, and
 * returns a null QVariant when neither fits.
 */
#include "patronymicsex.h"

#include <QStringList>

namespace BaseKeep {

namespace {

constexpr int kMale = 0;
constexpr int kFemale = 1;

bool endsWithAny(const QString &text, const QStringList &endings)
{
    for (const QString &ending : endings) {
        if (text.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QVariant sexFromPatronymic(const QString &patronymic)
{
    static const QStringList female = {QStringLiteral("вна"), QStringLiteral("чна"), QStringLiteral("кызы")};
    static const QStringList male = {QStringLiteral("ич"), QStringLiteral("оглы")};
    // A trailing space would hide the ending: "Ивановна " would otherwise match nothing.
    const QString text = patronymic.trimmed();
    if (endsWithAny(text, female))
        return kFemale;
    if (endsWithAny(text, male))
        return kMale;
    return {};
}

} // namespace BaseKeep
