// The sheet's cells as text: UTF-8, one line per row ending in CR LF, every
// row with as many fields as the sheet has columns, separated by ";". A
// field holding ";", a quotation mark or a line break is quoted, with its
// quotation marks doubled.

#include "formatwriters.h"
#include "sheet.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "system/writefailure.h"

#include <QFile>

#include <cerrno>

namespace Spreadsheet {

namespace {

constexpr qsizetype kFlushSize = 1 << 16;

bool needsQuotes(const QString &field)
{
    for (const QChar c : field) {
        if (c == u';' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

QString fieldText(const Sheet &sheet, const Cell &cell)
{
    if (!cell.isNumber)
        return cell.text;
    if (sheet.styles().at(cell.style).date)
        return Conventions::textFromDayNumber(qint64(cell.number));
    return Conventions::textFromReal(cell.number);
}

void appendField(QByteArray &line, const QString &field)
{
    if (!needsQuotes(field)) {
        line += field.toUtf8();
        return;
    }
    QString quoted = field;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    line += '"' + quoted.toUtf8() + '"';
}

// Called at once after the failed call, while errno still tells why.
[[noreturn]] void throwWriteFailure(const QFile &file)
{
    throw AppError(WriteFailure::reason(errno, file.errorString()));
}

void write(QFile &file, QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size())
        throwWriteFailure(file);
    bytes.clear();
}

} // namespace

void writeCsv(const Sheet &sheet, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("файл не открывается для записи (%1)").arg(file.errorString()));
    QByteArray bytes;
    for (int row = 0; row < sheet.rowCount(); ++row) {
        for (int col = 0; col < sheet.columnCount(); ++col) {
            if (col > 0)
                bytes += ';';
            appendField(bytes, fieldText(sheet, sheet.cell(row, col)));
        }
        bytes += "\r\n";
        if (bytes.size() >= kFlushSize)
            write(file, bytes);
    }
    write(file, bytes);
    if (!file.flush())
        throwWriteFailure(file);
}

} // namespace Spreadsheet
