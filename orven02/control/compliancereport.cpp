/*
 * Fills an HTML template with the compliance overview and returns it as byte pieces.
 * compliancePieces cuts the template at the rows placeholder, fills the part before it, and puts
 * one rowHtml result per summary row between the two parts. Inserted texts pass through an
 * encoding built from the template's own bytes, so they match the page around them.
 */
#include "compliancereport.h"

#include "data/conventions.h"
#include "output/htmlreport.h"

namespace Orven02 {

using namespace HtmlReport;

namespace {

const QByteArray kRowsPlaceholder = "$Rows";
constexpr int kIndentPoints = 12;

QByteArray rowHtml(const PageEncoding &page, const ComplianceSummary &summary, int row, int instruction)
{
    const ComplianceRow &division = summary.rows().at(row);
    const QStringList texts = complianceRowTexts(summary, row, instruction);
    const bool total = division.kind == ComplianceRow::Kind::Organization;
    // A row at depth 2 is padded by 6 + 12 * 2 = 30 points. The title is escaped because it is
    // free text and could contain markup characters.
    QByteArray html = "<tr><td style=\"padding-left: " + QByteArray::number(6 + kIndentPoints * division.depth)
        + "pt\">" + (total ? "<b>" : "") + page.encodeEscaped(texts.first()) + (total ? "</b>" : "") + "</td>";
    // Column 0 is the title written above; the rest are counts and the share, which is an empty
    // cell when nothing is required.
    for (qsizetype col = 1; col < texts.size(); ++col)
        html += "<td class=\"number\">" + page.encode(texts[col]) + "</td>";
    return html + "</tr>";
}

} // namespace

QList<QByteArray> compliancePieces(const QString &appPath, const ComplianceSummary &summary, int instruction,
                                   const QString &organizationTitle)
{
    const QByteArray page = readTemplate(appPath, QStringLiteral("compliance.html"));
    const PageEncoding encoding(page);
    // Split before the values go in, so that no value is taken for the placeholder.
    const qsizetype split = page.indexOf(kRowsPlaceholder);
    // Without the placeholder, indexOf gives -1: the whole template becomes the head, the tail is
    // empty and the rows follow the page.
    QByteArray head = page.left(split < 0 ? page.size() : split);
    const QByteArray tail = split < 0 ? QByteArray() : page.mid(split + kRowsPlaceholder.size());

    QByteArray captions;
    for (const QString &caption : complianceCaptions())
        captions += "<th>" + encoding.encode(caption) + "</th>";
    head = replacePlaceholders(
        head,
        {{"$Captions", captions},
         {"$TitleOrganization", encoding.encodeEscaped(organizationTitle)},
         {"$TitleInstruction", encoding.encodeEscaped(instructionChoiceText(summary.table(), instruction))},
         {"$Date", encoding.encode(Conventions::textFromDate(summary.now().date()))}});

    QList<QByteArray> pieces{head};
    for (int row = 0; row < summary.rows().size(); ++row)
        pieces << rowHtml(encoding, summary, row, instruction);
    pieces << tail;
    return pieces;
}

} // namespace Orven02
