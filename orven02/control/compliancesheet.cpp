/*
 * Writes the compliance overview into a spreadsheet: heading in row 0, captions in row 1, data
 * from kFirstRow on. Counts and shares go in as numbers rather than formatted text, so they can be
 * calculated with. The order of byKind must match the order of complianceCaptions, since both are
 * placed by position.
 */
#include "compliancesheet.h"

#include "data/conventions.h"

#include <cmath>

namespace Orven02 {

namespace {

using Spreadsheet::CellStyle;
using Spreadsheet::HAlign;

constexpr int kFirstRow = 2;
const QString kIndent = QStringLiteral("    ");

// "Сводка по соответствию: <instruction> на dd.mm.yyyy".
QString complianceHeading(const ComplianceSummary &summary, int instruction)
{
    return QStringLiteral("Сводка по соответствию: %1 на %2")
        .arg(instructionChoiceText(summary.table(), instruction), Conventions::textFromDate(summary.now().date()));
}

} // namespace

Spreadsheet::Sheet buildComplianceSheet(const ComplianceSummary &summary, int instruction)
{
    Spreadsheet::Sheet sheet(QStringLiteral("Соответствие"));
    CellStyle bold;
    bold.bold = true;
    sheet.setText(0, 0, complianceHeading(summary, instruction), bold);

    CellStyle caption = bold;
    caption.hAlign = HAlign::Center;
    const QStringList &captions = complianceCaptions();
    for (int col = 0; col < captions.size(); ++col)
        sheet.setText(1, col, captions[col], caption);
    sheet.setColumnWidth(0, 40);

    for (int row = 0; row < summary.rows().size(); ++row) {
        const ComplianceRow &division = summary.rows()[row];
        const ComplianceCounts &counts = summary.counts(row, instruction);
        const int at = kFirstRow + row;
        // Each level adds four spaces, so a division at depth 2 starts after eight.
        sheet.setText(at, 0, kIndent.repeated(division.depth) + division.title,
                      division.kind == ComplianceRow::Kind::Organization ? bold : CellStyle());
        for (int kind = 0; kind < kComplianceKinds; ++kind)
            sheet.setNumber(at, 1 + kind, counts.byKind[std::size_t(kind)]);
        // Rounds to one decimal of a per cent: 0.8333 becomes 833 and then 83.3. When nothing is
        // required there is no share and the cell is left unset, which keeps it distinct from a
        // real 0.
        if (const std::optional<double> share = counts.share())
            sheet.setNumber(at, kComplianceShareColumn, std::round(*share * 1000) / 10);
    }
    return sheet;
}

} // namespace Orven02
