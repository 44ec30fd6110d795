/*
 * Reads a table of past training passes into HistoryRow records. The kind of file picks the
 * reader, the first row is searched for the known captions, and the places found there steer the
 * reading of the rows below. Column, historyCaptions() and the fields of HistoryRow follow one
 * order and must change together.
 */
#include "historyfile.h"

#include "data/apperror.h"
#include "spreadsheet/readsheet.h"
#include "stafffile.h"

#include <algorithm>
#include <array>

namespace BaseKeep {

namespace {

// Columns A..Z are searched for the captions.
constexpr int kSheetColumns = 26;

// Each value is an index into both historyCaptions() and ColumnPlaces; ColumnCount has to stay
// last to give their size.
enum Column { TblNum, FullName, Instruction, Date, Result, ProtocolNumber, ProtocolDate, ColumnCount };

constexpr std::array<Column, 3> kRequired = {FullName, Instruction, Date};

// Where each column lies in the file's rows; -1 when the heading lacks it.
using ColumnPlaces = std::array<int, ColumnCount>;

// A heading of "Дата", "ФИО" gives Date 0, FullName 1 and -1 for the rest. When a caption occurs
// twice, the leftmost column is taken.
ColumnPlaces placesOf(const QStringList &heading)
{
    ColumnPlaces places;
    places.fill(-1);
    for (int column = 0; column < ColumnCount; ++column) {
        const QString &caption = historyCaptions().at(column);
        const auto found = std::find_if(heading.cbegin(), heading.cend(), [&caption](const QString &text) {
            return text.trimmed().compare(caption, Qt::CaseInsensitive) == 0;
        });
        if (found != heading.cend())
            places[column] = int(found - heading.cbegin());
    }
    return places;
}

void requireColumns(const ColumnPlaces &places)
{
    // Gathers the missing captions before throwing, so that the user sees them in one message.
    QStringList missing;
    for (const Column column : kRequired) {
        if (places[column] < 0)
            missing << QStringLiteral("\"%1\"").arg(historyCaptions().at(column));
    }
    if (!missing.isEmpty())
        throw AppError(
            QStringLiteral("В первой строке файла нет столбцов: %1.").arg(missing.join(QStringLiteral(", "))));
}

Spreadsheet::TextRows fileRows(const QString &path)
{
    const std::optional<StaffFileKind> kind = staffFileKind(path);
    if (!kind)
        throw AppError(QStringLiteral("Файл \"%1\" не является файлом xls, xlsx или csv.").arg(path));
    switch (*kind) {
    case StaffFileKind::Xls:
        return Spreadsheet::readXlsRows(path, kSheetColumns, Spreadsheet::RowsEnd::EmptyRow);
    case StaffFileKind::Xlsx:
        return Spreadsheet::readXlsxRows(path, kSheetColumns, Spreadsheet::RowsEnd::EmptyRow);
    case StaffFileKind::Csv:
        break;
    }
    return Spreadsheet::readCsvTable(path);
}

} // namespace

const QStringList &historyCaptions()
{
    static const QStringList texts = {
        QStringLiteral("Таб.номер"),      QStringLiteral("ФИО"),       QStringLiteral("Инструктаж"),
        QStringLiteral("Дата"),           QStringLiteral("Результат"), QStringLiteral("Номер протокола"),
        QStringLiteral("Дата протокола"),
    };
    return texts;
}

QStringList requiredHistoryCaptions()
{
    QStringList captions;
    for (const Column column : kRequired)
        captions << historyCaptions().at(column);
    return captions;
}

HistoryRows readHistoryFile(const QString &path)
{
    const Spreadsheet::TextRows rows = fileRows(path);
    // An empty file gives an empty heading here, which requireColumns then reports as lacking the
    // required columns.
    const ColumnPlaces places = placesOf(rows.value(0));
    requireColumns(places);
    HistoryRows history;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList &cells = rows.at(i);
        if (cells.join(QString()).trimmed().isEmpty())
            continue; // a blank line of a CSV file
        // QList::value returns an empty string for an index out of range, which covers both a
        // missing column (-1) and a row shorter than the heading.
        const auto text = [&](Column column) { return cells.value(places[column]).trimmed(); };
        history << HistoryRow{int(i + 1), text(TblNum), text(FullName),       text(Instruction),
                              text(Date), text(Result), text(ProtocolNumber), text(ProtocolDate)};
    }
    return history;
}

} // namespace BaseKeep
