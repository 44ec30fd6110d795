/*
 * Gathers one person's training card from a control table built for that person alone, with
 * further lookups in the same database. buildTrainingCard takes the identity from the table, turns
 * each applicable instruction into a row and then reads the documents. A single moment passed in
 * as now decides both the instruction states and the document validity. The helpers at the end
 * turn states and dates into the wording and colours shown.
 */
#include "trainingcard.h"

#include "deadline.h"

#include "data/conventions.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/datasetaction.h"
#include "structure/licences.h"

namespace Orven02 {

namespace {

// The organization is found through the person's own record, so it does not depend on which one is
// current in the settings.
const QString kOrganizationSql = QStringLiteral(
    "SELECT orgShortName FROM tblOrganizations WHERE orgID = (SELECT perOrgID FROM tblPersons WHERE perID = ?1)");
const QString kProtocolNumberSql = QStringLiteral("SELECT prtNum FROM tblProtocols WHERE prtID = ?1");

// 01.01.1900: a document valid without time limit.
constexpr qint64 kNoExpiryDay = 2;

// Reads the first column of the first row; a key that matches no row gives an empty string, not an
// error.
QString textOf(DbConnection &connection, const QString &sql, qint64 key)
{
    DbStatement statement(connection, sql);
    statement.bindAll({key});
    return statement.step() ? statement.value(0).toString() : QString();
}

// Person index 0 is used throughout because the table holds a single person. The caller's
// connection is shared, so protocol lookups do not open one per row.
TrainingCardRow rowOf(const ControlTable &table, int instruction, DbConnection &connection, const QDateTime &now)
{
    const qint64 period = table.instructions().at(instruction).period;
    const ControlTable::Pass &pass = table.passAt(instruction, 0);
    TrainingCardRow row;
    row.instruction = table.instructions().at(instruction).title;
    row.period = period == 0 ? QStringLiteral("—") : QString::number(period);
    if (pass.hasDay()) {
        row.passDate = Conventions::textFromDayNumber(pass.day);
        // Pass day 45000 with period 365 gives 45365. With period 0 the pass date is still shown
        // but the next date stays empty.
        if (period != 0)
            row.nextDate = Conventions::textFromDayNumber(pass.day + period);
    }
    if (pass.protocolId != 0)
        row.protocolNumber = textOf(connection, kProtocolNumberSql, pass.protocolId);
    row.state = table.state(instruction, 0, now);
    row.stateText = stateText(row.state);
    return row;
}

QList<TrainingCardDocument> documentsOf(const QString &databasePath, qint64 personId, QDate today)
{
    TSqlite3Dataset licences;
    licences.setFileName(databasePath);
    openOn(licences, Licences::kTable, Licences::personLicencesQuery(personId));
    const ClosedAtEnd closed(licences);
    QList<TrainingCardDocument> documents;
    for (licences.first(); !licences.eof(); licences.next()) {
        auto text
            = [&licences](const char *field) { return licences.fieldByName(QString::fromLatin1(field)).asString(); };
        // The stored text is kept because validity is computed from it, not from the form shown to
        // the user.
        const QString validUntil = text("licDateValid");
        documents.append({text("licTypeDoc"), text("licNumDoc"), text("licDateIssue"),
                          Licences::validUntilShown(validUntil),
                          documentValidityText(Deadline::dayNumberFromText(validUntil), today)});
    }
    return documents;
}

} // namespace

TrainingCard buildTrainingCard(const QString &databasePath, qint64 personId, RequirementRule rule, const QDateTime &now)
{
    const ControlTable table = buildPersonControlTable(databasePath, personId, rule);
    // constFirst needs a non-empty list, so an unknown personId has to be refused by the build
    // above.
    const ControlTable::Person &person = table.persons().constFirst();
    // The values are positional and must follow the member order of TrainingCard; the three empty
    // ones are filled below.
    TrainingCard card{person.name, person.number, person.profession, person.division, {}, {}, {}};
    DbConnection connection(databasePath);
    card.organization = textOf(connection, kOrganizationSql, personId);
    for (int instruction = 0; instruction < table.instructions().size(); ++instruction) {
        // Both tests must hold: an instruction whose standing the table does not tell, or that the
        // person does not need, gets no row.
        if (table.tellsStanding(instruction, 0) && table.isRequired(instruction, 0))
            card.instructions.append(rowOf(table, instruction, connection, now));
    }
    card.documents = documentsOf(databasePath, personId, now.date());
    return card;
}

// The order must match kTrainingCardColumns, as texts and captions are paired by position.
QStringList rowTexts(const TrainingCardRow &row)
{
    return {row.instruction, row.period, row.passDate, row.protocolNumber, row.nextDate, row.stateText};
}

QStringList documentTexts(const TrainingCardDocument &document)
{
    return {document.type, document.number, document.issued, document.validUntil, document.validity};
}

QString stateText(CellState state)
{
    switch (state) {
    case CellState::NotRequired:
        return kNotRequiredText;
    case CellState::NeverPassed:
        return QStringLiteral("Не проходил");
    case CellState::NoDeadline:
        return QStringLiteral("Без повторения");
    case CellState::UpToDate:
        return QStringLiteral("В срок");
    case CellState::DueSoon:
        return QStringLiteral("Скоро срок");
    case CellState::Overdue:
        return QStringLiteral("Просрочено");
    }
    // Reached only by a value outside the enumerators; leaving out a default lets compilers warn
    // when a new state has no text.
    return {};
}

QColor stateColour(CellState state)
{
    switch (state) {
    case CellState::NeverPassed:
    case CellState::Overdue:
        return Deadline::backgroundOf(Deadline::Urgency::Urgent);
    case CellState::DueSoon:
        return Deadline::backgroundOf(Deadline::Urgency::Approaching);
    default:
        return {};
    }
}

QString documentValidityText(const std::optional<qint64> &validDay, QDate today)
{
    if (!validDay)
        return {};
    // Must come before the subtraction, or day 2 would count as long expired.
    if (*validDay == kNoExpiryDay)
        return QStringLiteral("бессрочно");
    // The last valid day still counts: 0 left reads "истекает через 0 дн.", -1 reads "истёк". With
    // a limit of 30, 30 is still expiring and 31 shows the full date.
    const qint64 left = *validDay - Conventions::dayNumberFromDate(today);
    if (left < 0)
        return QStringLiteral("истёк");
    if (left <= Deadline::kDueSoonDays)
        return QStringLiteral("истекает через %1 дн.").arg(left);
    return QStringLiteral("действует до ") + Conventions::textFromDayNumber(*validDay);
}

} // namespace Orven02
