/*
 * Lays the protocol out on one sheet from top to bottom. Rows 1 to 8 are fixed; below them the
 * position depends on the data, so writeCommission and writePersons each return the last row they
 * count and the next block is placed from it. That makes the order of the calls in
 * buildProtocolSheet part of the layout. Rows are counted from 1 in put, putMerged and look, but
 * from 0 in direct calls on the sheet. A commission grid without body rows gives empty lines to
 * fill in by hand.
 */
#include "protocolsheet.h"

#include "sheetcells.h"
#include "themetotals.h"

#include "data/conventions.h"

namespace Orven02 {

using namespace SheetCells;
using Spreadsheet::CellStyle;
using Spreadsheet::HAlign;
using Spreadsheet::VAlign;

namespace {

// Persons grid columns.
constexpr int kPersonNumber = 1;
// Grid column 2 is passed over: nothing on the sheet comes from it.
constexpr int kPersonName = 3;
constexpr int kPersonProfession = 4;
constexpr int kPersonResult = 5;
constexpr int kPersonDocument = 6;
// Commission grid columns.
constexpr int kMemberName = 2;
constexpr int kMemberPosition = 3;

// Turned into points in writePersons: 12.75 * 72 / 25.4 is about 36.1.
constexpr double kTableRowHeightMm = 12.75;
constexpr int kUnnamedCommissionLines = 3;
// One more than the commission lines above: the first line stands for the chairman, the other
// three for members.
constexpr int kUnnamedSignatureLines = 4;

const QString kMemberCaption = QStringLiteral("(Ф.И.О., должность)");
const QString kSignatureCaption = QStringLiteral("(Ф.И.О., подпись)");

CellStyle centred(quint8 fontSize = Spreadsheet::kDefaultFontSize)
{
    CellStyle style;
    style.hAlign = HAlign::Center;
    style.fontSize = fontSize;
    return style;
}

CellStyle small()
{
    CellStyle style;
    style.fontSize = 6;
    return style;
}

CellStyle tableCell(bool wrap)
{
    CellStyle style;
    style.wrap = wrap;
    style.borders = Spreadsheet::BorderAll;
    return style;
}

// Starts from the wrapped, bordered body cell, so a change to tableCell's borders reaches the
// heading as well.
CellStyle tableHeading()
{
    CellStyle style = tableCell(true);
    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Center;
    return style;
}

// The rows below the grid's title row.
QList<int> bodyRows(const TextGrid &grid)
{
    // Row 0 holds the titles, so a grid of one row or none gives an empty list, which the
    // commission writers take as a commission without names.
    QList<int> rows;
    for (int row = 1; row < grid.rows; ++row)
        rows.append(row);
    return rows;
}

// A line to write on: the label in A, a bottom border over C to F, the
// text in C, and under it the small caption.
void commissionLine(Spreadsheet::Sheet &sheet, int row, const QString &label, const QString &text)
{
    // The cells C to F are not merged, so the border has to be set on each of them for the line to
    // run through.
    CellStyle underlined;
    underlined.borders = Spreadsheet::BorderBottom;
    put(sheet, row, A, label);
    put(sheet, row, C, text, underlined);
    for (Column col : {D, E, F})
        look(sheet, row, col, underlined);
    // The caption takes the row below, so each line uses two rows and callers must step by 2.
    put(sheet, row + 1, C, kMemberCaption, small());
}

// Writes the commission lines from row 9; returns the row of the last one.
int writeCommission(Spreadsheet::Sheet &sheet, const TextGrid &commission)
{
    const QList<int> members = bodyRows(commission);
    const QString labels[] = {QStringLiteral("председателя"), QStringLiteral("членов")};
    // j counts from 1: the first line is labelled for the chairman, the second for the members,
    // and later ones get no label. The test also keeps the index inside the two labels.
    auto label = [&labels](int j) { return j <= 2 ? labels[j - 1] : QString(); };
    if (members.isEmpty()) {
        for (int j = 1; j <= kUnnamedCommissionLines; ++j)
            commissionLine(sheet, 7 + 2 * j, label(j), QString());
        // With three empty lines the text stands in rows 9, 11 and 13, and 13 is returned. The
        // caption of the last line is still one row lower, in 14, which the caller has to allow
        // for.
        return 7 + 2 * kUnnamedCommissionLines;
    }
    for (int j = 1; j <= members.size(); ++j) {
        // members holds grid row numbers and counts from 0, while j counts from 1.
        const int row = members[j - 1];
        commissionLine(sheet, 7 + 2 * j, label(j),
                       Conventions::ShortFIO(commission.cell(kMemberName, row)) + QStringLiteral(", ")
                           + commission.cell(kMemberPosition, row));
    }
    return 7 + 2 * int(members.size());
}

// Writes the table heading in row first and the persons under it; returns
// the last row written.
int writePersons(Spreadsheet::Sheet &sheet, int first, const TProtocol &protocol, const TextGrid &persons)
{
    const double height = kTableRowHeightMm * 72 / 25.4;
    // The index is the column's value, A = 0 to G = 6, so the order here is the order on the sheet
    // and there must be an entry for each column.
    const QString headings[] = {
        QStringLiteral("№ п/п"),
        QStringLiteral("Ф.И.О."),
        QStringLiteral("Должность"),
        QStringLiteral("Наименование подразделения (цех, участок, отдел, лаборатория, мастерская и т.д.)"),
        QStringLiteral("Результат проверки знаний (сдал/не сдал), № выданного удостоверения"),
        QStringLiteral("Причина проверки знаний (очередная, внеочередная и т.д.)"),
        QStringLiteral("Подпись проверяемого"),
    };
    // setRowHeight counts rows from 0, put from 1.
    sheet.setRowHeight(first - 1, height);
    for (int col = A; col <= G; ++col)
        put(sheet, first, Column(col), headings[col], tableHeading());

    // Without persons this stays at the heading row, which is then returned, and the signatures
    // follow straight under the heading.
    int row = first;
    for (const int gridRow : bodyRows(persons)) {
        ++row;
        sheet.setRowHeight(row - 1, height);
        QString result = persons.cell(kPersonResult, gridRow);
        const QString document = persons.cell(kPersonDocument, gridRow);
        // Gives for example "сдал; 123"; a person without a document keeps the bare result.
        if (!document.isEmpty())
            result += QStringLiteral("; ") + document;
        put(sheet, row, A, persons.cell(kPersonNumber, gridRow), tableCell(false));
        put(sheet, row, B, persons.cell(kPersonName, gridRow), tableCell(true));
        put(sheet, row, C, persons.cell(kPersonProfession, gridRow), tableCell(true));
        // Division and reason come from the header texts, so they are the same for each person.
        put(sheet, row, D, protocol.Division, tableCell(true));
        put(sheet, row, E, result, tableCell(true));
        put(sheet, row, F, protocol.Reason, tableCell(true));
        // No text, only the border: the person signs here by hand.
        look(sheet, row, G, tableCell(false));
    }
    return row;
}

// Each line takes two rows, itself and its caption, starting at last + 3. If the table ends in row
// 20, the chairman's label fills rows 22 and 23 with the line in 23, and the members' label fills
// 25 and 26 with the next line in 25. Moving a label or the step of 2 breaks this match.
void writeSignatures(Spreadsheet::Sheet &sheet, int last, const TextGrid &commission)
{
    put(sheet, last + 2, A, QStringLiteral("Председатель"));
    put(sheet, last + 3, A, QStringLiteral("комиссии"));
    put(sheet, last + 5, A, QStringLiteral("Члены"));
    put(sheet, last + 6, A, QStringLiteral("комиссии"));
    const QList<int> members = bodyRows(commission);
    const int lines = members.isEmpty() ? kUnnamedSignatureLines : int(members.size());
    for (int k = 0; k < lines; ++k) {
        const int row = last + 3 + 2 * k;
        put(sheet, row, C, QStringLiteral("__________________________"));
        // A commission without names leaves E empty, so the name is written in by hand too.
        if (!members.isEmpty())
            put(sheet, row, E,
                QLatin1Char('(') + Conventions::ShortFIO(commission.cell(kMemberName, members[k])) + QLatin1Char(')'));
        put(sheet, row + 1, D, kSignatureCaption, small());
    }
}

} // namespace

Spreadsheet::Sheet buildProtocolSheet(const TProtocol &protocol, const TextGrid &persons, const TextGrid &commission,
                                      const TOrganization &organization, int totalMinutes)
{
    Spreadsheet::Sheet sheet(QStringLiteral("Протокол"));
    sheet.setColumnWidth(A, 5);
    for (int col = B; col <= G; ++col)
        sheet.setColumnWidth(col, 15);

    putMerged(sheet, 1, A, G, QStringLiteral("Протокол № ") + protocol.Num, centred());
    putMerged(sheet, 2, A, G,
              QStringLiteral("заседания комиссии по проверке знаний требований охраны труда работников"), centred());
    putMerged(sheet, 3, A, G, organization.FullTitle, centred());
    putMerged(sheet, 4, A, G, QStringLiteral("(полное наименование организации)"), centred(6));
    // protocol.Date ends with the year, so " г." is added here and must not be in the text
    // already.
    put(sheet, 5, G, protocol.Date + QStringLiteral(" г."));
    put(sheet, 6, A,
        QStringLiteral("В соответствии с приказом (распоряжением) работодателя (руководителя) организации"));
    put(sheet, 7, A, protocol.Order);
    put(sheet, 8, A, QStringLiteral("комиссия в составе:"));

    // All rows below hang on this value. For an empty commission it is 13: the last caption is in
    // row 14, row 15 stays free, the next text is in 16 and the table heading in 21.
    const int last = writeCommission(sheet, commission);
    put(sheet, last + 3, A, QStringLiteral("провела проверку знаний требований охраны труда работников по:"));
    putMerged(sheet, last + 4, A, G, protocol.Instruction, centred());
    putMerged(sheet, last + 5, A, G, QStringLiteral("(наименование программы обучения по охране труда)"), centred(6));
    // 0 minutes gives the text with a gap for the hours instead of a zero volume.
    put(sheet, last + 6, A, protocolVolumeText(totalMinutes));
    put(sheet, last + 7, A, QStringLiteral("(количество часов)"), small());

    const int lastPerson = writePersons(sheet, last + 8, protocol, persons);
    writeSignatures(sheet, lastPerson, commission);
    return sheet;
}

} // namespace Orven02
