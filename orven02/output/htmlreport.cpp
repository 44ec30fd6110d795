/*
 * Turns template files into a finished page and prints it. readTemplate brings the line breaks to
 * one form, which cutRepeatedRow needs to find its markers; PageEncoding converts values to the
 * page's bytes, the replace functions put them in, and printPieces writes the result and starts
 * the print program. The functions share no changing state, so the caller carries the bytes from
 * step to step.
 */
#include "htmlreport.h"

#include "data/apperror.h"
#include "system/datafolder.h"
#include "system/savefile.h"
#include "system/shellservices.h"

#include <QFile>

namespace Orven02 {

namespace HtmlReport {

namespace {
const QByteArray kLineBreak = QByteArrayLiteral("\r\n");

// Drops one line break at most. printPieces adds one after each piece, so cut pieces printed
// separately do not gain blank lines.
QByteArray withoutLastLineBreak(QByteArray text)
{
    if (text.endsWith(kLineBreak))
        text.chop(2);
    return text;
}
} // namespace

QByteArray readTemplate(const QString &appPath, const QString &name)
{
    const QString path = DataFolder::templateFile(appPath, name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Unable to open file \"%1\"").arg(path));
    QByteArray bytes = file.readAll();
    // Reducing CR LF to LF first lets one split handle both kinds, even mixed. "a\r\nb\n" splits
    // into "a", "b" and an empty last item, which is dropped, and comes out as "a\r\nb\r\n". An
    // empty file becomes a single line break.
    bytes.replace(kLineBreak, "\n");
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(kLineBreak) + kLineBreak;
}

PageEncoding::PageEncoding(const QByteArray &headTemplate) : m_charset(headTemplate)
{
}

QByteArray PageEncoding::encode(const QString &text) const
{
    return m_charset.encode(text);
}

QByteArray PageEncoding::encodeEscaped(const QString &text) const
{
    // Escaping has to come first: done after encoding, it would also escape the ampersand of the
    // character references that encode writes.
    return encode(escaped(text));
}

// The placeholder must not be empty, because an empty one matches without moving the search
// forward. Searching goes on behind each match in the original text, so an inserted value is never
// searched itself.
QByteArray replacePlaceholder(const QByteArray &text, const QByteArray &placeholder, const QByteArray &value)
{
    // toLower() changes ASCII letters only, so the lowered text keeps the
    // offsets of the original bytes in any encoding.
    const QByteArray lowered = text.toLower();
    const QByteArray wanted = placeholder.toLower();
    QByteArray result;
    qsizetype from = 0;
    for (qsizetype at = lowered.indexOf(wanted); at >= 0; at = lowered.indexOf(wanted, from)) {
        result += text.mid(from, at - from) + value;
        from = at + wanted.size();
    }
    return result + text.mid(from);
}

QByteArray replacePlaceholders(const QByteArray &text, const QList<std::pair<QByteArray, QByteArray>> &values)
{
    const QByteArray lowered = text.toLower();
    QList<QByteArray> names;
    for (const auto &value : values)
        names << value.first.toLower();
    QByteArray result;
    qsizetype from = 0;
    qsizetype at = 0;
    while (at < lowered.size()) {
        qsizetype found = -1;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const bool here = QByteArrayView(lowered).sliced(at).startsWith(names.at(i));
            // Keeps the longest name that matches here; of equal names the first in the list
            // stays. With "#a" and "#ab" at the text "#abc", the second is taken and "c" remains.
            // Names must not be empty, or the position would not advance.
            if (here && (found < 0 || names.at(i).size() > names.at(found).size()))
                found = i;
        }
        if (found < 0) {
            // Nothing is copied yet: unmatched bytes are added in one block at the next match or
            // at the end.
            ++at;
            continue;
        }
        result += text.mid(from, at - from) + values.at(found).second;
        at += names.at(found).size();
        from = at;
    }
    return result + text.mid(from);
}

// Each marker must be followed directly by CR LF and is matched with its letter case. For the
// lines A, <!--r-->, X, <!--/r-->, B the result is "A", "X" and "B" without their line breaks.
RepeatedRow cutRepeatedRow(const QByteArray &page, const QByteArray &name, const QString &templateName)
{
    const QByteArray opening = "<!--" + name + "-->" + kLineBreak;
    const QByteArray closing = "<!--/" + name + "-->" + kLineBreak;
    const qsizetype start = page.indexOf(opening);
    // Searching from the opening marker ignores a closing one that stands before it. If the
    // opening is absent, the check below throws whatever this finds.
    const qsizetype end = page.indexOf(closing, start);
    if (start < 0 || end < 0)
        throw AppError(QStringLiteral("В шаблоне \"%1\" нет строки %2").arg(templateName, QString::fromLatin1(name)));
    const qsizetype rowStart = start + opening.size();
    return {withoutLastLineBreak(page.left(start)), withoutLastLineBreak(page.mid(rowStart, end - rowStart)),
            withoutLastLineBreak(page.mid(end + closing.size()))};
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString genitiveMonth(int month)
{
    static const QStringList names{QStringLiteral("января"),  QStringLiteral("февраля"), QStringLiteral("марта"),
                                   QStringLiteral("апреля"),  QStringLiteral("мая"),     QStringLiteral("июня"),
                                   QStringLiteral("июля"),    QStringLiteral("августа"), QStringLiteral("сентября"),
                                   QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря")};
    // Checked before the list is indexed, since month - 1 must lie within 0..11.
    if (month < 1 || month > 12)
        throw AppError(QStringLiteral("Неверный номер месяца: %1").arg(month));
    return names.at(month - 1);
}

QString totalTimeText(int totalMinutes)
{
    if (totalMinutes == 0)
        return QString();
    // Minutes are padded to two digits: 65 gives "1 ч. 05 мин.".
    return QStringLiteral("%1 ч. %2 мин.").arg(totalMinutes / 60).arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

void printPieces(const QString &appPath, const QList<QByteArray> &pieces)
{
    const QString dataPath = DataFolder::of(appPath);
    // The parts are joined without a separator, so the data folder's path has to end with one.
    const QString path = dataPath + QStringLiteral("reports/report.html");
    // Stands outside the try block, so an error in making the folder keeps its own text.
    DataFolder::makeFolderFor(appPath, path);
    try {
        SaveFile file(path);
        for (const QByteArray &piece : pieces)
            file.write(piece + kLineBreak);
        // The page is committed and the SaveFile object destroyed before the print program starts,
        // so the program finds the complete file.
        file.commit();
    } catch (const AppError &error) {
        throw AppError(QStringLiteral("Unable to create file \"%1\": %2").arg(path, error.text()));
    }

    // The print program reads the page from its working folder.
    const QString program = executablePath(appPath, QStringLiteral("Typeset"));
    // A result other than zero is the error code and goes into the message.
    if (const int error = ShellServices::instance().startProgram(program, dataPath, true))
        throw AppError(QStringLiteral("Failed to execute \"%1\", error code: %2").arg(program).arg(error));
}

} // namespace HtmlReport

} // namespace Orven02
