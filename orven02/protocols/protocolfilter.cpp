/*
 * Turns the criteria of the filter into the SQL text and bound values of the protocol list.
 * BuildProtocolWhere appends one clause with its values per checked criterion, and
 * ProtocolList::query puts the columns and joins in front of that tail. The unfiltered list takes
 * the same path with a default filter, so both share the limit to one organization, the exclusion
 * of quick instructions and the sort order. CheckFilter has to run first, because the builder does
 * not test again for criteria left blank.
 */
#include "protocolfilter.h"

#include "protocolreason.h"
#include "quickinstruction.h"

#include "data/conventions.h"

namespace Orven02 {

TFilterProtocol ProtocolFilter;

namespace {

// The titles by joins rather than a subquery per row: a server that knows
// how small the directories are would otherwise scan them once per protocol.
const QString kListColumns = QStringLiteral("SELECT prtID, prtNum, prtDate, insTitle AS TitleInstr, "
                                            "divTitle AS TitleDiv, prtReason, ")
    + ProtocolReasons::kListedReasonSql
    + QStringLiteral(", prtStatus FROM tblProtocols LEFT JOIN tblInstructions ON insID = prtInstr "
                     "LEFT JOIN tblDivisions ON divID = prtDiv ");

// Each later fragment begins with a space and AND, so any combination can follow this one. The
// placeholders carry no numbers: values bind purely by position.
const QString kOrganization = QStringLiteral("WHERE prtOrgID = ?");
const QString kByDate = QStringLiteral(" AND prtDate BETWEEN ? AND ?");
const QString kByInstruction = QStringLiteral(" AND prtInstr = ?");
const QString kByDivision = QStringLiteral(" AND prtDiv = ?");
const QString kByStatus = QStringLiteral(" AND prtStatus = ?");
// Protocols without a date last, on PostgreSQL too.
const QString kNoQuickInstructionsNewestFirst
    = QStringLiteral(" AND prtNum NOT LIKE ? ORDER BY prtDate DESC NULLS LAST");

// The wildcards on both sides match the mark anywhere in the number, not only when it is the whole
// number.
QVariant quickInstructionPattern()
{
    return QLatin1Char('%') + QuickInstruction::kNumber + QLatin1Char('%');
}

} // namespace

namespace ProtocolList {

SqlCommand query(const SqlCommand &where)
{
    return {kListColumns + where.sql, where.params};
}

SqlCommand unfilteredWhere(qint64 orgID)
{
    return BuildProtocolWhere(TFilterProtocol(), orgID);
}

} // namespace ProtocolList

bool filterIsOn(const TFilterProtocol &filter)
{
    return filter.ByDate || filter.ByInstruction || filter.ByDivision || filter.ByStatus;
}

QString CheckFilter(const TFilterProtocol &filter)
{
    QString missing;
    // One blank end is enough for the warning, and two blank ends still give it only once.
    if (filter.ByDate && (Conventions::isBlankDate(filter.StartDate) || Conventions::isBlankDate(filter.EndDate)))
        missing += QStringLiteral("Не верно заданы даты начала (конца) периода.\r\n");
    if (filter.ByInstruction && filter.InstructionID.isEmpty())
        missing += QStringLiteral("Не указан инструктаж (обучение).") + QStringLiteral("\r\n");
    if (filter.ByDivision && filter.DivisionID.isEmpty())
        missing += QStringLiteral("Не указано подразделение.") + QStringLiteral("\r\n");
    if (filter.ByStatus && filter.Status.isEmpty())
        missing += QStringLiteral("Не указан статус документа.") + QStringLiteral("\r\n");
    return missing;
}

SqlCommand BuildProtocolWhere(const TFilterProtocol &filter, qint64 orgID)
{
    // With organization 5 and only the status checked, the conditions become prtOrgID = ? AND
    // prtStatus = ? AND prtNum NOT LIKE ?, with 5, the status and the pattern as parameters. A
    // clause and its values must be added together, or every later value would bind to the wrong
    // column.
    SqlCommand where{kOrganization, {orgID}};
    if (filter.ByDate) {
        where.sql += kByDate;
        where.params << DateToSerial(filter.StartDate) << DateToSerial(filter.EndDate);
    }
    // The key arrives as text; toLongLong turns text that is not a number into 0 without an error.
    if (filter.ByInstruction) {
        where.sql += kByInstruction;
        where.params << filter.InstructionID.toLongLong();
    }
    if (filter.ByDivision) {
        where.sql += kByDivision;
        where.params << filter.DivisionID.toLongLong();
    }
    if (filter.ByStatus) {
        where.sql += kByStatus;
        where.params << filter.Status;
    }
    where.sql += kNoQuickInstructionsNewestFirst;
    where.params << quickInstructionPattern();
    return where;
}

qint64 DateToSerial(const QString &text)
{
    return Conventions::dayNumberFromText(text);
}

} // namespace Orven02
