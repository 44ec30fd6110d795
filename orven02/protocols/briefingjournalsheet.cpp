/*
 * Lays a journal out as a sheet: the title, four lines of caption and value, then a framed table
 * with room for signatures. Captions and row texts come from journalColumns and journalRowTexts,
 * so the two kinds of journal share this code and differ only in what those return. Column widths
 * are chosen by caption text, so a caption reworded there can change its width here.
 */
#include "briefingjournalsheet.h"

#include <utility>

namespace Orven02 {

namespace {

using Spreadsheet::CellStyle;

// Room for a signature by hand, and for the longest caption wrapped.
constexpr double kSignedRowHeight = 30; // points
constexpr double kCaptionRowHeight = 105;
// Counted from 0: the title takes row 0, the organization, division and two dates rows 1 to 4, and
// row 5 stays empty as a gap.
constexpr int kFirstCaptionRow = 6;

CellStyle bold(quint8 size = 10)
{
    CellStyle style;
    style.bold = true;
    style.fontSize = size;
    return style;
}

CellStyle framed(bool isCaption)
{
    CellStyle style;
    style.bold = isCaption;
    style.borders = Spreadsheet::BorderAll;
    style.wrap = true;
    // Captions are centred both ways in their tall row; texts of persons start at the top of the
    // cell.
    style.vAlign = isCaption ? Spreadsheet::VAlign::Center : Spreadsheet::VAlign::Top;
    if (isCaption)
        style.hAlign = Spreadsheet::HAlign::Center;
    return style;
}

// Characters; the date and the year narrow, names and signatures wide.
double columnWidth(const QString &caption)
{
    if (caption == QLatin1String("Дата"))
        return 11;
    if (caption == QLatin1String("Год рождения"))
        return 9;
    // The cut stem matches both "Стажировка на рабочем месте" and "Стажировку прошёл". Captions
    // matching nothing here get 24, among them the last workplace one, which begins with "Знания".
    return caption.startsWith(QLatin1String("Подпись")) || caption.startsWith(QLatin1String("Стажировк")) ? 14 : 24;
}

} // namespace

Spreadsheet::Sheet buildJournalSheet(const Journal &journal)
{
    Spreadsheet::Sheet sheet(journal.kind == JournalKind::Intro ? QStringLiteral("Вводный инструктаж")
                                                                : QStringLiteral("Инструктаж на рабочем месте"));
    sheet.setText(0, 0, journalTitle(journal.kind), bold(12));
    const QList<std::pair<QString, QString>> header{{QStringLiteral("Организация"), journal.organization},
                                                    {QStringLiteral("Подразделение"), journal.division}};
    int row = 1;
    for (const auto &[caption, value] : header) {
        sheet.setText(row, 0, caption, bold());
        sheet.setText(row++, 1, value);
    }
    for (const auto &[caption, date] :
         {std::pair{QStringLiteral("Начат"), journal.from}, std::pair{QStringLiteral("Окончен"), journal.to}}) {
        sheet.setText(row, 0, caption, bold());
        sheet.setDate(row++, 1, date);
    }

    const QStringList captions = journalColumns(journal.kind);
    // Set outright and not carried on from the header lines, so the row constant must stay above
    // the number of rows used there.
    row = kFirstCaptionRow;
    for (int col = 0; col < captions.size(); ++col) {
        sheet.setText(row, col, captions.at(col), framed(true));
        sheet.setColumnWidth(col, columnWidth(captions.at(col)));
    }
    sheet.setRowHeight(row++, kCaptionRowHeight);
    for (const JournalRow &person : journal.rows) {
        const QStringList texts = journalRowTexts(journal.kind, person);
        // Column 0 is written as a date and not as the first of the texts, so the cell holds a
        // date value; the loop below therefore starts at 1.
        sheet.setDate(row, 0, person.date, framed(false));
        for (int col = 1; col < texts.size(); ++col) {
            // An empty text still needs its style, otherwise the cells left for handwriting would
            // have no frame.
            if (texts.at(col).isEmpty())
                sheet.setStyle(row, col, framed(false));
            else
                sheet.setText(row, col, texts.at(col), framed(false));
        }
        sheet.setRowHeight(row++, kSignedRowHeight);
    }
    return sheet;
}

} // namespace Orven02
