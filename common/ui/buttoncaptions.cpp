/*
 * Maps three exact source texts, ampersands included, to Russian captions, whatever their context.
 */
#include "buttoncaptions.h"

#include <cstring>

QString TranslateButtonCaption::translate(const char *, const char *sourceText, const char *, int) const
{
    if (!sourceText)
        return {};
    if (std::strcmp(sourceText, "&Yes") == 0)
        return QStringLiteral("&Да");
    if (std::strcmp(sourceText, "&No") == 0)
        return QStringLiteral("&Нет");
    if (std::strcmp(sourceText, "Cancel") == 0)
        return QStringLiteral("Отмена");
    // A null string tells Qt that this translator has no entry for the text.
    return {};
}
