#pragma once

// What the two printed documents share: the templates in temples/, the
// placeholder replacement, the report page and the print program.
//
// A template is kept as its bytes, whatever its encoding: only the
// placeholders are replaced, every other byte reaches the page unchanged.

#include "text/htmlcharset.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace Orven02 {

namespace HtmlReport {

// A template's bytes, its line breaks made CR LF and one added after its
// last line: the user's copy in the data folder's temples/ when there is
// one, else the program folder's. Throws AppError naming the file when it
// cannot be read.
QByteArray readTemplate(const QString &appPath, const QString &name);

// The encoding of a page: the charset its first template (the one with the
// page's <head>) declares, UTF-8 when it declares none or one unknown here.
// Program texts and values are written in it; a character the charset
// lacks is written as an HTML character reference, so nothing is lost.
class PageEncoding {
public:
    explicit PageEncoding(const QByteArray &headTemplate);

    QByteArray encode(const QString &text) const;
    // Text from the database or typed by the user, escaped, then encoded.
    QByteArray encodeEscaped(const QString &text) const;

private:
    HtmlCharset m_charset;
};

// Replaces every occurrence of the placeholder (ASCII), letter case ignored.
QByteArray replacePlaceholder(const QByteArray &text, const QByteArray &placeholder, const QByteArray &value);

// Replaces every placeholder (ASCII, letter case ignored) in one pass over
// the text, so a value holding a placeholder's name is left as it is; where
// two names start at one place, the longer wins.
QByteArray replacePlaceholders(const QByteArray &text, const QList<std::pair<QByteArray, QByteArray>> &values);

// The template around a row that repeats: the row stands between the lines
// <!--name--> and <!--/name-->, each line break at the cut left out.
struct RepeatedRow {
    QByteArray before;
    QByteArray row;
    QByteArray after;
};

// Throws AppError naming the template when it lacks the row.
RepeatedRow cutRepeatedRow(const QByteArray &page, const QByteArray &name, const QString &templateName);

// Text from the database or typed by the user, made safe to place in a page.
QString escaped(const QString &text);

// "января" ... "декабря"; throws AppError for a number outside 1..12.
QString genitiveMonth(int month);

// "2 ч. 30 мин."; empty for 0 minutes.
QString totalTimeText(int totalMinutes);

// Writes reports/report.html of the data folder (each piece followed by CR
// LF) and runs the print program of the program folder in the data folder,
// waiting for it to end. Throws AppError when the page cannot be written or
// the program cannot start.
void printPieces(const QString &appPath, const QList<QByteArray> &pieces);

} // namespace HtmlReport

} // namespace Orven02
