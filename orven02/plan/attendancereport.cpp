/*
 * Gathers the persons of a stored protocol and prints them as a sheet to sign. readAttendanceSheet
 * collects plain text from the database, and attendancePieces turns it into table rows framed by a
 * template, so escaping and encoding happen only in the second step.
 */
#include "attendancereport.h"

#include "reportpieces.h"

#include "data/database.h"
#include "protocols/protocolstore.h"

namespace Orven02 {

using namespace HtmlReport;
using namespace PlanReport;

namespace {

// The inner select yields NULL when the person's division is not found, yet the person's row still
// comes back. A person of another organization gives no row.
const QString kPersonDivisionSql
    = QStringLiteral("SELECT (SELECT divTitle FROM tblDivisions WHERE divID = perDivisionID) FROM tblPersons "
                     "WHERE perID = ?1 AND perOrgID = ?2");

} // namespace

std::optional<AttendanceSheet> readAttendanceSheet(const QString &databasePath, qint64 organizationId,
                                                   qint64 protocolId)
{
    const std::optional<ProtocolRecord> record = ProtocolStore::readProtocol(databasePath, protocolId);
    if (!record)
        return std::nullopt;
    AttendanceSheet sheet;
    sheet.date = record->Date;
    // The record holds only the instruction's ID, so the title is looked up among the
    // organization's choices; without a match it stays empty.
    for (const Choice &choice : ProtocolStore::instructionChoices(databasePath, organizationId))
        if (choice.ID == record->InstructionID)
            sheet.instruction = choice.Title;
    DbConnection connection(databasePath);
    DbStatement division(connection, kPersonDivisionSql);
    for (const ProtocolItem &item : ProtocolStore::readItems(databasePath, protocolId, false)) {
        // One prepared statement serves all persons, so it must be reset before the next person's
        // values are bound.
        division.reset();
        division.bindAll({item.PersonID, organizationId});
        // A person without a matching row is still listed, with an empty division.
        sheet.persons.append(
            {item.FullName, division.step() ? division.value(0).toString() : QString(), item.Profession});
    }
    return sheet;
}

QList<QByteArray> attendancePieces(const QString &appPath, const AttendanceSheet &sheet,
                                   const TOrganization &organization)
{
    const QByteArray page = readTemplate(appPath, QStringLiteral("attendance.html"));
    const PageEncoding encoding(page);
    Values values = organizationValues(encoding, organization);
    values << Values::value_type{"$TitleInstruction", encoding.encodeEscaped(sheet.instruction)}
           << Values::value_type{"$Date", encoding.encodeEscaped(sheet.date)};
    QList<QByteArray> rows;
    for (int i = 0; i < sheet.persons.size(); ++i) {
        const AttendancePerson &person = sheet.persons.at(i);
        // Numbering follows the list order from 1, and the "sign" cell is left empty for the
        // signature.
        rows << "<tr>" + cell(QByteArray::number(i + 1), "number") + cell(encoding.encodeEscaped(person.name))
                + cell(encoding.encodeEscaped(person.division)) + cell(encoding.encodeEscaped(person.profession))
                + cell({}, "sign") + "</tr>";
    }
    return framedRows(page, values, rows);
}

} // namespace Orven02
