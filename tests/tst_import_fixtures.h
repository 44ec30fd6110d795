#pragma once

// Import fixtures written by writers independent of the program: xlwt and
// the tests' own record writer for .xls, openpyxl for .xlsx, Python's zipfile for hand-made packages, and for
// CSV the Windows-1251 table that tst_windows1251 checks against the code page.

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ImportFixtures {

// A cell that holds a date with the number format DD.MM.YYYY.
QJsonValue date(const QString &ddmmyyyy);

// A number cell (or, in .xlsx, a formula "=...") shown by the number format code.
QJsonValue formatted(const QJsonValue &value, const QString &formatCode);

// Writes rows of cells (text, number, date(), formatted(), or null for an empty cell) as
// the first sheet of an "xls" or "xlsx" workbook; a second sheet follows so
// that reading it by mistake shows. Returns false when the writer failed.
bool writeWorkbook(const QString &format, const QString &path, const QJsonArray &rows);

// An Excel 97-2003 workbook written record by record by the tests' own
// writer (support/biffworkbook.py, which documents the job's keys).
bool writeBiffWorkbook(const QString &path, QJsonObject job);

// A ZIP file with the members given by name.
bool writeZip(const QString &path, const QMap<QString, QByteArray> &members);

// Makes the ZIP entry of the member claim the uncompressed size, in its local
// header and in the central directory; its bytes stay as they are.
bool claimMemberSize(const QString &zipPath, const QString &member, quint32 size);

// Writes the lines in Windows-1251, each ended by CR LF.
bool writeCsv(const QString &path, const QStringList &lines);

// A CSV line with the four fields the import reads and filler around, then
// the optional ones for the register from field 31 on.
QString csvLine(const QString &hireDay, const QString &fullName, const QString &division, const QString &profession,
                const QStringList &registerFields = {});

bool writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);

} // namespace ImportFixtures
