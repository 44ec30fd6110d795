/*
 * Looks up a few fixed texts by exact match, within one Qt context only.
 */
#include "filetypetexts.h"

#include <cstring>
#include <utility>

QString FileTypeTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0)
        return {};
    static const std::pair<const char *, const char *> kinds[] = {
        {"Folder", "Папка"},  {"File Folder", "Папка с файлами"}, {"Drive", "Диск"},
        {"Shortcut", "Ярлык"}, {"Alias", "Псевдоним"},            {"Unknown", "Неизвестно"},
    };
    for (const auto &[english, russian] : kinds) {
        if (std::strcmp(sourceText, english) == 0)
            return QString::fromUtf8(russian);
    }
    // A null string makes Qt ask the translators installed earlier, so a text outside the table
    // can still be translated by them.
    return {};
}
