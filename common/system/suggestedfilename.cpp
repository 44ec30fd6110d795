/*
 * Cleans the joined name as a whole and trims its end before the extension, taken as given, goes
 * on.
 */
#include "suggestedfilename.h"

namespace {

bool allowedInWindowsName(QChar c)
{
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    return c.unicode() >= 0x20 && !refused.contains(c);
}

} // namespace

QString suggestedFileName(const QStringList &parts, const QString &extension)
{
    QStringList kept;
    for (const QString &part : parts) {
        // simplified() also folds inner whitespace, so a line break inside a part becomes a space,
        // not "_".
        if (!part.trimmed().isEmpty())
            kept << part.simplified();
    }
    QString name = kept.join(QStringLiteral(" - "));
    for (QChar &c : name) {
        if (!allowedInWindowsName(c))
            c = QLatin1Char('_');
    }
    // Windows drops a name's trailing points and spaces itself.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name + QLatin1Char('.') + extension;
}
