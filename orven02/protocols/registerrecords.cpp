/*
 * Reads protocol rows joined with their person, organization and instruction into flat records,
 * and sorts out which of them lack something. The fixed select is extended by a condition that
 * depends on the selection, and the values are bound in the order of its placeholders. Reading
 * does not drop incomplete records: problems() is the one test of completeness, and both the split
 * into complete and incomplete and the text for the user rest on it. A new requirement therefore
 * belongs there alone.
 */
#include "registerrecords.h"

#include "protocolrules.h"

#include "data/conventions.h"
#include "data/database.h"
#include "data/instructionkinds.h"
#include "data/registerprograms.h"

#include <QCollator>
#include <QVariantList>

#include <algorithm>

namespace Orven02 {

namespace {

// read takes the columns by position, 0 to 18, so a new one goes at the end or the indexes there
// change too. The left join keeps protocols that have no instruction; their program code reads as
// 0. NULLIF lets an empty itprProf fall through to the person's profession.
const QString kSelect = QStringLiteral(
    "SELECT prtID, perID, perLastName, perFirstName, perMiddleName, perSnils, perCitizenship, perForeignSnils, "
    "COALESCE(NULLIF(itprProf, ''), (SELECT prfTitle FROM tblProfessions WHERE prfID = perProfessionID)), orgInn, "
    "orgShortName, orgLongName, itprResult, insRegisterProgram, insTitle, prtDate, prtNum, "
    "prtStatus, insKind "
    "FROM tblProtocols "
    "JOIN tblItemsProtocols ON itprIDProtocol = prtID AND itprComMember = 0 "
    "JOIN tblPersons ON perID = itprIDPerson "
    "JOIN tblOrganizations ON orgID = prtOrgID "
    "LEFT JOIN tblInstructions ON insID = prtInstr "
    "WHERE prtOrgID = ?1 ");

// The selection's condition and its values after the organization's.
QString condition(const RegisterSelection &selection, QVariantList &values)
{
    // A protocol's ID overrides the period and the instruction, which are then ignored. The
    // organization's condition still holds, so a protocol of another organization gives no
    // records.
    if (selection.protocolID != 0) {
        values << selection.protocolID;
        return QStringLiteral("AND prtID = ?2 ");
    }
    // The order of appending must follow the placeholders: ?1 is already in the list, so these
    // become ?2 and ?3, and the instruction ?4. BETWEEN includes both end days.
    values << Conventions::dayNumberFromDate(selection.from) << Conventions::dayNumberFromDate(selection.to);
    if (selection.instructionID == 0)
        return QStringLiteral("AND prtDate BETWEEN ?2 AND ?3 ");
    values << selection.instructionID;
    return QStringLiteral("AND prtDate BETWEEN ?2 AND ?3 AND prtInstr = ?4 ");
}

QString text(const DbStatement &row, int column)
{
    // A field holding only blanks comes out empty, so problems() counts it as missing.
    return row.value(column).toString().trimmed();
}

} // namespace

QStringList RegisterRecord::problems() const
{
    QStringList found;
    // Either number is enough; only a person with neither is reported.
    if (snils.isEmpty() && foreignSnils.isEmpty())
        found << QStringLiteral("не указаны ни СНИЛС, ни номер иностранного работника");
    if (employerInn.isEmpty())
        found << QStringLiteral("у организации не указан ИНН");
    if (programCode == 0)
        found << QStringLiteral("у инструктажа не указана программа в реестре");
    if (protocolStatus != ProtocolRules::kDoneStatus)
        found << QStringLiteral("протокол не в статусе \"%1\"").arg(ProtocolRules::kDoneStatus);
    return found;
}

QString RegisterRecord::fullName() const
{
    // simplified() removes the gap a missing name leaves, so an absent middle name gives "Иванов
    // Иван" with no trailing blank.
    return QStringLiteral("%1 %2 %3").arg(lastName, firstName, middleName).simplified();
}

QString RegisterRecord::protocolCaption() const
{
    return QStringLiteral("№ %1 от %2").arg(protocolNumber, Conventions::textFromDate(date));
}

namespace RegisterRecords {

QList<RegisterRecord> read(const QString &databasePath, qint64 orgID, const RegisterSelection &selection)
{
    QVariantList values{orgID};
    // Must run before bindAll, because it appends the values its own placeholders need.
    const QString where = condition(selection, values);
    DbConnection db(databasePath);
    DbStatement rows(db, kSelect + where + QStringLiteral("ORDER BY prtDate, prtID, itprID"));
    rows.bindAll(values);
    QList<RegisterRecord> records;
    while (rows.step()) {
        // The register takes training and knowledge tests, not briefings.
        if (InstructionKinds::isBriefing(text(rows, 18)))
            continue;
        RegisterRecord record;
        record.protocolID = rows.value(0).toLongLong();
        record.personID = rows.value(1).toLongLong();
        // Protocol 12 and person 345 give "p12-345".
        record.outerId = QStringLiteral("p%1-%2").arg(record.protocolID).arg(record.personID);
        record.lastName = text(rows, 2);
        record.firstName = text(rows, 3);
        record.middleName = text(rows, 4);
        record.snils = text(rows, 5);
        record.citizenship = text(rows, 6);
        record.foreignSnils = text(rows, 7);
        record.position = text(rows, 8);
        record.employerInn = text(rows, 9);
        // The full name is the legal one; an organization may have only the short.
        record.employerTitle = text(rows, 11).isEmpty() ? text(rows, 10) : text(rows, 11);
        // Whatever is not the first of kResults, an empty result included, counts as not passed.
        record.passed = text(rows, 12) == ProtocolRules::kResults.first();
        record.programCode = rows.value(13).toInt();
        // The register's own title for the code comes first; the instruction's title stands in
        // only when there is none.
        record.programTitle = RegisterPrograms::titleOf(record.programCode);
        if (record.programTitle.isEmpty())
            record.programTitle = text(rows, 14);
        record.date = Conventions::dateFromDayNumber(rows.value(15).toLongLong());
        record.protocolNumber = text(rows, 16);
        record.protocolStatus = text(rows, 17);
        records << record;
    }
    return records;
}

QString problemsText(const QList<RegisterRecord> &records)
{
    // Expects the whole list, not one already filtered, because the heading states both counts,
    // such as 2 of 5.
    const QList<RegisterRecord> mending = incomplete(records);
    if (mending.isEmpty())
        return {};
    QStringList lines;
    for (const RegisterRecord &record : mending)
        lines << QStringLiteral("%1, протокол %2: %3")
                     .arg(record.fullName(), record.protocolCaption(), record.problems().join(QStringLiteral("; ")));
    return QStringLiteral("Неполных записей: %1 из %2.\n").arg(mending.size()).arg(records.size())
        + lines.join(QLatin1Char('\n'));
}

QList<RegisterRecord> complete(const QList<RegisterRecord> &records)
{
    QList<RegisterRecord> good;
    for (const RegisterRecord &record : records)
        if (record.problems().isEmpty())
            good << record;
    return good;
}

QList<RegisterRecord> incomplete(const QList<RegisterRecord> &records)
{
    QList<RegisterRecord> mending;
    for (const RegisterRecord &record : records)
        if (!record.problems().isEmpty())
            mending << record;
    // Numeric mode puts protocol "2" before "10", where plain text order would reverse them.
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto order = [&collator](const RegisterRecord &a, const RegisterRecord &b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (const int byNumber = collator.compare(a.protocolNumber, b.protocolNumber))
            return byNumber < 0;
        // Two protocols may share a date and a number; without the ID their persons would be mixed
        // together by name.
        if (a.protocolID != b.protocolID)
            return a.protocolID < b.protocolID;
        return collator.compare(a.fullName(), b.fullName()) < 0;
    };
    // Stable, so persons with equal names in one protocol keep the order they were given in.
    std::stable_sort(mending.begin(), mending.end(), order);
    return mending;
}

} // namespace RegisterRecords

} // namespace Orven02
