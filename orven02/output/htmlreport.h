#pragma once

// What the two printed documents share: the templates in temples/, the
// placeholder replacement, the report page and the print program.

#include <QString>
#include <QStringList>

namespace HtmlReport {

// A template read whole, its line breaks made CR LF and one added after its
// last line. Throws AppError naming the file when it cannot be read.
QString readTemplate(const QString &appPath, const QString &name);

// Replaces every occurrence of the placeholder, letter case ignored.
QString replacePlaceholder(const QString &text, const QString &placeholder, const QString &value);

// Text from the database or typed by the user, made safe to place in a page.
QString escaped(const QString &text);

// "января" ... "декабря"; throws AppError for a number outside 1..12.
QString genitiveMonth(int month);

// "2 ч. 30 мин."; empty for 0 minutes.
QString totalTimeText(int totalMinutes);

// Writes reports/report.html (each piece followed by CR LF) and runs the
// print program from the program folder, waiting for it to end. Throws
// AppError when the page cannot be written or the program cannot start.
void printPieces(const QString &appPath, const QStringList &pieces);

} // namespace HtmlReport
