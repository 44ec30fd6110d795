// Semicolon-separated text in the Windows-1251 code page, as spreadsheet
// programs on Russian Windows save it.

#include "readcells.h"
#include "readsheet.h"

#include "text/windows1251.h"

#include <QFile>

namespace Spreadsheet {

namespace {

// The lines of the file decoded, without their line ends; a final line
// break adds no line.
QStringList csvLines(const QString &path)
{
    requireExistingFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadableFile(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw unreadableFile(path, file.errorString());
    // A zero byte never occurs in text: this is a workbook or another binary file.
    if (bytes.contains('\0'))
        throw unreadableFile(path, QStringLiteral("это не текстовый файл CSV"));

    const QString text = Windows1251::decode(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

} // namespace

TextRows readCsvFields(const QString &path)
{
    TextRows rows;
    for (const QString &line : csvLines(path)) {
        QStringList fields = line.split(QLatin1Char(';'));
        fields.removeLast(); // the text after the last ";" is not a field
        rows << fields;
    }
    return rows;
}

TextRows readCsvTable(const QString &path)
{
    TextRows rows;
    for (const QString &line : csvLines(path))
        rows << line.split(QLatin1Char(';'));
    return rows;
}

} // namespace Spreadsheet
