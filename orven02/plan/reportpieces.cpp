/*
 * Cuts a page template at its row placeholder and returns byte pieces to be output in order, with
 * helpers for the organization's values and table cells. The tail comes back with no value put in,
 * so a caller with placeholders there must fill the last piece itself.
 */
#include "reportpieces.h"

namespace Orven02 {

namespace PlanReport {

namespace {
const QByteArray kRowsPlaceholder = "$Rows";
} // namespace

QList<QByteArray> framedRows(const QByteArray &page, const Values &values, const QList<QByteArray> &rows)
{
    // Without the placeholder split is -1: the whole page becomes the head and the tail is an
    // empty piece, so the result still has both.
    const qsizetype split = page.indexOf(kRowsPlaceholder);
    const QByteArray head = page.left(split < 0 ? page.size() : split);
    const QByteArray tail = split < 0 ? QByteArray() : page.mid(split + kRowsPlaceholder.size());
    return QList<QByteArray>{HtmlReport::replacePlaceholders(head, values)} + rows + QList<QByteArray>{tail};
}

Values organizationValues(const HtmlReport::PageEncoding &encoding, const TOrganization &organization)
{
    return {{"$TitleOrganization", encoding.encodeEscaped(organization.FullTitle)},
            {"$DirectorPosition", encoding.encodeEscaped(organization.DirectorPosition)},
            {"$DirectorName", encoding.encodeEscaped(organization.DirectorName)}};
}

QByteArray cell(const QByteArray &content, const char *cssClass)
{
    return (cssClass ? "<td class=\"" + QByteArray(cssClass) + "\">" : QByteArray("<td>")) + content + "</td>";
}

} // namespace PlanReport

} // namespace Orven02
