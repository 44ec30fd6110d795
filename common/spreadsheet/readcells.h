#pragma once

// What the readers share: the texts of numbers, dates and times as a sheet
// shows them, and the error for a file that cannot be read.

#include "data/apperror.h"
#include "readsheet.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace Spreadsheet {

QString numberText(double value);
QString dateText(QDate date);
QString timeText(QTime time);
// "ИСТИНА" or "ЛОЖЬ", as a Russian spreadsheet shows a logical value.
QString booleanText(bool value);

// True when the row ends a worksheet read as `end` says.
bool endsRows(const QStringList &texts, RowsEnd end);

// "Не удалось прочитать файл "path": reason".
AppError unreadableFile(const QString &path, const QString &reason);
// Throws that error with "файл не найден" when there is no such file.
void requireExistingFile(const QString &path);

} // namespace Spreadsheet
