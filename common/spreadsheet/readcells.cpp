/*
 * Gives the sheet readers one shared form for cell values and file errors and one test for where
 * the rows end, keeping no state between calls.
 */
#include "readcells.h"

#include "data/conventions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Spreadsheet {

QString numberText(double value)
{
    return Conventions::textFromReal(value);
}

QString dateText(QDate date)
{
    return Conventions::textFromDate(date);
}

QString timeText(QTime time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
}

bool endsRows(const QStringList &texts, RowsEnd end)
{
    if (end == RowsEnd::EmptyColumnA)
        return texts.isEmpty() || texts.first().isEmpty();
    // A list without texts ends the rows too; a text of spaces does not.
    return std::all_of(texts.cbegin(), texts.cend(), [](const QString &text) { return text.isEmpty(); });
}

AppError unreadableFile(const QString &path, const QString &reason)
{
    // Both arguments go in at once, so a "%2" within the path stays as it is.
    return AppError(QStringLiteral("Не удалось прочитать файл \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

void requireExistingFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw unreadableFile(path, QStringLiteral("файл не найден"));
}

} // namespace Spreadsheet
