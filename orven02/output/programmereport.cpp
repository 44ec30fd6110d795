/*
 * Fills the three programme templates with an instruction's data and returns the page as byte
 * pieces: header, one row per topic, the total, footer. Header and footer are filled once, the
 * body template once for each topic. Without topics the page still has its header, total line and
 * footer.
 */
#include "programmereport.h"

#include "htmlreport.h"

namespace Orven02 {

using namespace HtmlReport;

QList<QByteArray> programmePieces(const QString &appPath, const ProgrammeData &data)
{
    QByteArray header = readTemplate(appPath, QStringLiteral("theme_header.html"));
    QByteArray footer = readTemplate(appPath, QStringLiteral("theme_footer.html"));
    const QByteArray body = readTemplate(appPath, QStringLiteral("theme_body.html"));
    // Made before any value is put into the header, so the charset is looked for in the template's
    // own text.
    const PageEncoding page(header);

    const TOrganization &organization = data.organization;
    header = replacePlaceholder(header, "$DirPosition", page.encodeEscaped(organization.DirectorPosition));
    header = replacePlaceholder(header, "$DirName", page.encodeEscaped(organization.DirectorName));
    header = replacePlaceholder(header, "$TitleInstruction", page.encodeEscaped(data.instructionTitle));
    header = replacePlaceholder(header, "$TitleOrganization", page.encodeEscaped(organization.ShortTitle));
    footer = replacePlaceholder(footer, "$RespPosition", page.encodeEscaped(organization.ResponsPosition));
    footer = replacePlaceholder(footer, "$RespName", page.encodeEscaped(organization.ResponsName));

    QList<QByteArray> pieces{header};
    int number = 0;
    for (const ProgrammeTopic &topic : data.topics) {
        // Starts from the untouched body each time, so every topic finds its placeholders;
        // numbering begins at 1.
        QByteArray row = replacePlaceholder(body, "$Num", QByteArray::number(++number));
        row = replacePlaceholder(row, "$TitleTheme", page.encodeEscaped(topic.title));
        row = replacePlaceholder(row, "$Describe", page.encodeEscaped(topic.describe));
        row = replacePlaceholder(row, "$Duration", page.encodeEscaped(topic.duration));
        pieces << row;
    }
    // Uses encode(), not encodeEscaped(), because the cell tags have to remain markup. A total of
    // 0 leaves the second cell empty.
    pieces << page.encode(QStringLiteral("<td colspan=3 align=\"right\">Общее время</td><td>")
                          + totalTimeText(data.totalMinutes) + QStringLiteral("</td>"));
    pieces << footer;
    return pieces;
}

} // namespace Orven02
