/*
 * Turns staff files into StaffRow records. staffFileKind() picks the kind by extension, after
 * which a workbook goes to readStaffWorkbook() and a CSV file to readStaffCsv(). Both split the
 * full name with splitFullName() and leave dates and required fields unchecked.
 */
#include "stafffile.h"

#include "spreadsheet/readsheet.h"

#include <QFileInfo>

namespace BaseKeep {

namespace {

// The row loop reads cells 0 to 7 with at(), so each row must come back with at least this many
// cells.
constexpr int kSheetColumns = 8; // A..H

// A Turkic patronymic is written in two words, "Гасан оглы", "Гасан кызы".
bool endsTurkicPatronymic(const QString &word)
{
    return word.compare(QStringLiteral("оглы"), Qt::CaseInsensitive) == 0
        || word.compare(QStringLiteral("кызы"), Qt::CaseInsensitive) == 0;
}

// Words one to three of a full name; a missing word gives an empty text.
void splitFullName(const QString &fullName, StaffRow &row)
{
    // Empty parts are skipped, so a double space does not shift the names. "Алиев Вели Гасан оглы"
    // gives the patronymic "Гасан оглы"; any other fourth word, and all after it, are dropped.
    const QStringList words = fullName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    row.lastName = words.value(0);
    row.firstName = words.value(1);
    row.middleName = words.value(2);
    if (endsTurkicPatronymic(words.value(3)))
        row.middleName += QLatin1Char(' ') + words.at(3);
}

} // namespace

std::optional<StaffFileKind> staffFileKind(const QString &path)
{
    // Only the part after the last dot counts: "staff.2.xls" is Xls.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("xlsx"))
        return StaffFileKind::Xlsx;
    if (suffix == QLatin1String("xls"))
        return StaffFileKind::Xls;
    if (suffix == QLatin1String("csv"))
        return StaffFileKind::Csv;
    return std::nullopt;
}

std::optional<StaffRows> readStaffWorkbook(const QString &path, StaffFileKind kind)
{
    // Every kind but Xls goes to the xlsx reader, so a Csv path belongs with readStaffCsv()
    // instead.
    const Spreadsheet::TextRows sheet = kind == StaffFileKind::Xls ? Spreadsheet::readXlsRows(path, kSheetColumns)
                                                                   : Spreadsheet::readXlsxRows(path, kSheetColumns);
    // Kept apart from a sheet with a heading alone, which gives an empty list. The size taken
    // below also needs at least one row.
    if (sheet.isEmpty())
        return std::nullopt;
    StaffRows persons;
    persons.reserve(sheet.size() - 1);
    for (qsizetype i = 1; i < sheet.size(); ++i) {
        const QStringList &cells = sheet.at(i);
        StaffRow row;
        row.tblNum = cells.at(0);
        splitFullName(cells.at(1), row);
        row.profession = cells.at(2);
        row.division = cells.at(3);
        row.hireDay = cells.at(4);
        row.snils = cells.at(5).trimmed();
        row.citizenship = cells.at(6).trimmed();
        row.foreignSnils = cells.at(7).trimmed();
        persons << row;
    }
    return persons;
}

StaffRows readStaffCsv(const QString &path, const QString &tblNumPrefix)
{
    // The personnel number is not read from the file but made from the prefix: with "N-" the first
    // line becomes "N-1". No line is skipped, so the numbers have no gaps. value() gives an empty
    // text where a line is too short, so the optional last fields may be absent.
    const Spreadsheet::TextRows lines = Spreadsheet::readCsvFields(path);
    StaffRows persons;
    persons.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList &fields = lines.at(i);
        StaffRow row;
        row.tblNum = tblNumPrefix + QString::number(i + 1);
        row.hireDay = fields.value(6);
        splitFullName(fields.value(10), row);
        row.division = fields.value(24);
        row.profession = fields.value(30);
        row.snils = fields.value(31).trimmed();
        row.citizenship = fields.value(32).trimmed();
        row.foreignSnils = fields.value(33).trimmed();
        persons << row;
    }
    return persons;
}

} // namespace BaseKeep
