#include "schedulereport.h"

#include "reportpieces.h"
#include "schedulesheet.h"

namespace Orven02 {

using namespace HtmlReport;
using namespace PlanReport;

QList<QByteArray> schedulePieces(const QString &appPath, const PlanSchedule &schedule,
                                 const TOrganization &organization, bool withNames)
{
    const QByteArray page = readTemplate(appPath, QStringLiteral("plan_schedule.html"));
    const PageEncoding encoding(page);
    QByteArray captions;
    for (const QString &caption : scheduleCaptions(schedule))
        captions += "<th>" + encoding.encode(caption) + "</th>";
    Values values = organizationValues(encoding, organization);
    values << Values::value_type{"$Captions", captions}
           << Values::value_type{"$Period", encoding.encode(periodText(schedule.plan().scope().period))};

    QList<QByteArray> rows;
    for (const ScheduleRow &row : schedule.rows()) {
        QByteArray html
            = "<tr>" + cell(encoding.encodeEscaped(schedule.plan().table().instructions().at(row.instruction).title));
        for (const QList<int> &month : row.byMonth) {
            QByteArray content = QByteArray::number(month.size());
            if (withNames && !month.isEmpty())
                content += "<br><span class=\"names\">" + encoding.encodeEscaped(schedule.names(month)) + "</span>";
            html += cell(content, "number");
        }
        rows << html + cell(QByteArray::number(schedule.total(row)), "number") + "</tr>";
    }
    return framedRows(page, values, rows);
}

} // namespace Orven02
