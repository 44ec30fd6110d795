/*
 * Turns a schedule into the HTML pieces of its printed page. The template is read first, since the
 * encoder is made from it; the organization, captions and period are then encoded for the part
 * before the rows, and the schedule's rows become table rows of counts. framedRows joins these and
 * leaves the tail unfilled, so the names table is put into the last piece afterwards.
 */
#include "schedulereport.h"

#include "reportpieces.h"
#include "schedulesheet.h"

namespace Orven02 {

using namespace HtmlReport;
using namespace PlanReport;

namespace {

// Month and year on two lines, so that a year's twelve columns fit.
QByteArray captionsHtml(const PageEncoding &encoding, const PlanSchedule &schedule)
{
    const QStringList captions = scheduleCaptions(schedule);
    QByteArray html;
    for (qsizetype col = 0; col < captions.size(); ++col) {
        // The first caption belongs to the titles and the last to the totals; those between are
        // months. With 14 captions, columns 1 to 12 get the month class, 0 and 13 do not.
        const bool month = col > 0 && col + 1 < captions.size();
        html += month ? "<th class=\"month\">" + encoding.encode(captions[col]).replace(' ', "<br>") + "</th>"
                      : "<th>" + encoding.encode(captions[col]) + "</th>";
    }
    return html;
}

// The names below the counts, a row per instruction and month: a month's
// column is too narrow for them.
QByteArray namesHtml(const PageEncoding &encoding, const PlanSchedule &schedule)
{
    QByteArray html
        = "<table class=\"plan\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>"
        + encoding.encode(QStringLiteral("<th>Инструктаж</th><th>Месяц</th><th>Сотрудники</th>"))
        + "</tr></thead><tbody>";
    for (const ScheduleRow &row : schedule.rows()) {
        const QByteArray title
            = encoding.encodeEscaped(schedule.plan().table().instructions().at(row.instruction).title);
        for (int month = 0; month < row.byMonth.size(); ++month) {
            // A month with nobody in it gets no row, so an instruction without persons is absent
            // from this table though its counts are still printed above.
            if (row.byMonth[month].isEmpty())
                continue;
            html += "<tr>" + cell(title) + cell(encoding.encode(monthTitle(schedule.months().at(month))))
                + cell(encoding.encodeEscaped(schedule.names(row.byMonth[month]))) + "</tr>";
        }
    }
    return html + "</tbody></table>";
}

} // namespace

QList<QByteArray> schedulePieces(const QString &appPath, const PlanSchedule &schedule,
                                 const TOrganization &organization, bool withNames)
{
    const QByteArray page = readTemplate(appPath, QStringLiteral("plan_schedule.html"));
    const PageEncoding encoding(page);
    Values values = organizationValues(encoding, organization);
    values << Values::value_type{"$Captions", captionsHtml(encoding, schedule)}
           << Values::value_type{"$Period", encoding.encode(periodText(schedule.plan().scope().period))};

    QList<QByteArray> rows;
    for (const ScheduleRow &row : schedule.rows()) {
        QByteArray html
            = "<tr>" + cell(encoding.encodeEscaped(schedule.plan().table().instructions().at(row.instruction).title));
        for (const QList<int> &month : row.byMonth)
            html += cell(QByteArray::number(month.size()), "number");
        rows << html + cell(QByteArray::number(schedule.total(row)), "number") + "</tr>";
    }
    // The last piece is the tail even when there are no rows. Without names $Names is replaced by
    // nothing, so that the placeholder itself is not printed.
    QList<QByteArray> pieces = framedRows(page, values, rows);
    // The names go into the part after the rows, where no value has gone.
    pieces.last()
        = replacePlaceholders(pieces.last(), {{"$Names", withNames ? namesHtml(encoding, schedule) : QByteArray()}});
    return pieces;
}

} // namespace Orven02
