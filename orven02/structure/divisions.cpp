/*
 * Reads, writes and deletes single division rows through a dataset the caller lends, and gives the
 * query and texts the division windows use. The reading and writing functions open that dataset on
 * their own query and leave it closed on return, so results are handed back as values and a query
 * the caller had open on it does not survive the call. Editing is a round trip: the record read
 * for the editor comes back as the shown one when the changes are written.
 */
#include "divisions.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "data/datasetaction.h"

namespace Orven02 {

namespace Divisions {

namespace {

const QString kDivisionQuery = QStringLiteral("SELECT * FROM tblDivisions WHERE divID = ?1");
// Holds the key and the columns writeDivision sets. A further edited column has to be added here,
// in divisionOf and in DivisionRecord.
const QString kEditedColumnsQuery = QStringLiteral(
    "SELECT divID, divOrgID, divParentID, divTitle, divRespPerson, divNote FROM tblDivisions WHERE divID = ?1");

// The text of the first row's field; empty when there is no row.
QString firstText(TSqlite3Dataset &dataset, const QString &table, const SqlCommand &query, const QString &field)
{
    // The return value is built before the guard closes the dataset, so the field is still read
    // from the open row.
    openOn(dataset, table, query);
    const ClosedAtEnd closed(dataset);
    return dataset.recordCount() > 0 ? dataset.fieldByName(field).asString() : QString();
}

// The edited columns of the open row.
DivisionRecord divisionOf(TSqlite3Dataset &dataset)
{
    // The order is that of DivisionRecord's fields. ParentID and ManagerID have the same type, so
    // swapping them would compile unnoticed.
    return {dataset.fieldByName(QStringLiteral("divTitle")).asString(),
            dataset.fieldByName(QStringLiteral("divParentID")).asInteger(),
            dataset.fieldByName(QStringLiteral("divRespPerson")).asInteger(),
            dataset.fieldByName(QStringLiteral("divNote")).asString()};
}

} // namespace

SqlCommand divisionListQuery(qint64 orgID)
{
    return {QStringLiteral("SELECT * FROM tblDivisions WHERE divOrgID = ?1 ORDER BY divTitle"), {orgID}};
}

bool DivisionHasPersons(TSqlite3Dataset &dataset, qint64 divisionID)
{
    // One row is enough to answer the question, hence the limit.
    openOn(dataset, QStringLiteral("tblPersons"),
           {QStringLiteral("SELECT perID FROM tblPersons WHERE perDivisionID = ?1 LIMIT 1"), {divisionID}});
    const ClosedAtEnd closed(dataset);
    return dataset.recordCount() > 0;
}

void deleteDivision(TSqlite3Dataset &dataset, qint64 divisionID)
{
    // Closes what an earlier query left open before the row goes. An ID without a row deletes
    // nothing and raises no error.
    dataset.close();
    dataset.execSQL(QStringLiteral("DELETE FROM tblDivisions WHERE divID = ?1"), {divisionID});
}

DivisionRecord readDivision(TSqlite3Dataset &dataset, qint64 divisionID)
{
    openOn(dataset, kTable, {kDivisionQuery, {divisionID}});
    const ClosedAtEnd closed(dataset);
    // Tested before divisionOf, which needs a row to read from.
    if (dataset.recordCount() == 0)
        throw AppError(QStringLiteral("Подразделение %1 не найдено").arg(divisionID));
    return divisionOf(dataset);
}

QString divisionTitle(TSqlite3Dataset &dataset, qint64 divisionID)
{
    return firstText(dataset, kTable, {kDivisionQuery, {divisionID}}, QStringLiteral("divTitle"));
}

QString personFullName(TSqlite3Dataset &dataset, qint64 personID)
{
    // The field asked for, perFIO, has to be the column name that kPersonFullNameSql gives its
    // expression.
    return firstText(dataset, QStringLiteral("tblPersons"),
                     {QStringLiteral("SELECT ") + Conventions::kPersonFullNameSql
                          + QStringLiteral(" FROM tblPersons WHERE perID = ?1"),
                      {personID}},
                     QStringLiteral("perFIO"));
}

void writeDivision(TSqlite3Dataset &dataset, const DivisionRecord &division, qint64 divisionID, qint64 orgID,
                   const DivisionRecord &shown)
{
    // Set up before the opening, unlike in the reading functions, so a refused opening or a failed
    // write also leaves the dataset closed.
    const ClosedAtEnd closed(dataset);
    const SqlCommand query{kEditedColumnsQuery, {divisionID}};
    // Only an existing row is held against shown, which plays no part for a new one. divisionOf
    // turns the row into the same record type, so the two can be compared.
    if (divisionID == 0)
        openRowToWrite(dataset, kTable, query, true);
    else
        openShownRowToWrite(dataset, kTable, query, shown, divisionOf);
    dataset.fieldByName(QStringLiteral("divOrgID")).setAsInteger(orgID);
    dataset.fieldByName(QStringLiteral("divParentID")).setAsInteger(division.ParentID);
    dataset.fieldByName(QStringLiteral("divTitle")).setAsString(division.Title);
    dataset.fieldByName(QStringLiteral("divRespPerson")).setAsInteger(division.ManagerID);
    dataset.fieldByName(QStringLiteral("divNote")).setAsString(division.Note);
    dataset.post();
    dataset.applyUpdates();
}

bool subordinatedToItself(const QString &title, const QString &parentCaption)
{
    // Compares the captions exactly, case included: "Цех" and "цех" count as different.
    return title == parentCaption;
}

QString deleteQuestion(const QString &title)
{
    return QStringLiteral("Удалить подразделение: \"%1\"?\nДанную операцию нельзя отменить!").arg(title);
}

} // namespace Divisions

} // namespace Orven02
