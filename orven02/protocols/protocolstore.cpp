/*
 * Reads and writes a protocol as one header row in tblProtocols plus item rows in
 * tblItemsProtocols, where itprComMember separates the commission from the other persons. A save
 * uses one connection and one transaction: it compares the stored content with what was shown,
 * writes the header, then deletes the items and inserts them anew. An itprID must therefore not be
 * kept from one save to the next. Reads go through datasets that live only as long as the call.
 */
#include "protocolstore.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "data/database.h"
#include "data/dataset.h"
#include "structure/divisions.h"

namespace Orven02 {

namespace ProtocolStore {

namespace {

const QString kInstructionChoices =
    QStringLiteral("SELECT insID, insTitle FROM tblInstructions WHERE insOrgID = ?1 ORDER BY insTitle");
const QString kProgrammeMinutes = QStringLiteral("SELECT SUM(thmDuration) AS Ttl FROM tblThemes WHERE thmInsID = ?1");
const QString kProtocol = QStringLiteral("SELECT * FROM tblProtocols WHERE prtID = ?1");
// The personnel number and the name are looked up in tblPersons at each read and so follow later
// changes there, while profession, result and document come from the item row itself. Sorting by
// itprID gives the rows back in the order writeItems inserted them, as long as new keys grow.
const QString kItems = QStringLiteral("SELECT itprID, itprIDPerson, "
                                      "(SELECT perTblNum FROM tblPersons WHERE perID = itprIDPerson) AS perTblNum, "
                                      "(SELECT ")
                       + Conventions::kPersonFullNameSql
                       + QStringLiteral(" FROM tblPersons WHERE perID = itprIDPerson) AS perFIO, "
                                        "itprProf, itprResult, itprDocument FROM tblItemsProtocols "
                                        "WHERE itprIDProtocol = ?1 AND itprComMember = ?2 ORDER BY itprID");

const QString kProtocolExists = QStringLiteral("SELECT COUNT(*) FROM tblProtocols WHERE prtID = ?1");
const QString kInsertHeader =
    QStringLiteral("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv, prtReason) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
const QString kUpdateHeader
    = QStringLiteral("UPDATE tblProtocols SET prtOrgID = ?1, prtNum = ?2, prtDate = ?3, prtStatus = ?4, "
                     "prtInstr = ?5, prtDiv = ?6, prtReason = ?7 WHERE prtID = ?8");
const QString kDeleteItems = QStringLiteral("DELETE FROM tblItemsProtocols WHERE itprIDProtocol = ?1");
const QString kInsertItem = QStringLiteral(
    "INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, itprProf, itprResult, "
    "itprDocument) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");

// An empty text is stored as NULL.
QVariant stored(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The caller names the key and title columns, so this one loop serves both instructions and
// divisions, whose columns are named differently.
QList<Choice> choices(const QString &databasePath, const SqlCommand &query, const QString &idField,
                      const QString &titleField)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databasePath);
    dataset.setSQL(query.sql, query.params);
    dataset.open();
    QList<Choice> result;
    for (dataset.first(); !dataset.eof(); dataset.next())
        result.append({dataset.fieldByName(idField).asInteger(), dataset.fieldByName(titleField).asString()});
    return result;
}

qint64 singleInteger(DbConnection &db, const QString &sql, const QVariantList &params)
{
    DbStatement statement(db, sql);
    statement.bindAll(params);
    // A query without a row counts as 0, the same answer as a COUNT that finds nothing.
    return statement.step() ? statement.value(0).toLongLong() : 0;
}

void run(DbConnection &db, const QString &sql, const QVariantList &params)
{
    DbStatement statement(db, sql);
    statement.bindAll(params);
    statement.run();
}

// Returns the key under which the header is stored: the new one after an insert, the given one
// after an update.
qint64 writeHeader(DbConnection &db, qint64 orgID, qint64 protocolID, const ProtocolRecord &protocol)
{
    // The order must match ?1 to ?7 in both header statements. The date goes in as a day number,
    // and its conversion happens before either statement runs.
    QVariantList values{orgID,
                        stored(protocol.Num),
                        qlonglong(Conventions::dayNumberFromText(protocol.Date)),
                        stored(protocol.Status),
                        protocol.InstructionID,
                        protocol.DivisionID,
                        stored(protocol.Reason)};
    if (protocolID == 0) {
        // The name of the key column is passed along because insertedKey is read from this
        // statement after the insert.
        DbStatement insert(db, kInsertHeader, QStringLiteral("prtID"));
        insert.bindAll(values);
        insert.run();
        return insert.insertedKey();
    }
    // A protocol deleted meanwhile (the control table may still name it)
    // must not get rows again.
    if (singleInteger(db, kProtocolExists, {protocolID}) == 0)
        throw AppError(QStringLiteral("Протокол не найден в базе данных: он был удалён."));
    // Becomes ?8, the key in the WHERE clause that only the UPDATE has.
    values << protocolID;
    run(db, kUpdateHeader, values);
    return protocolID;
}

void writeItems(DbConnection &db, qint64 orgID, qint64 protocolID, const QList<ProtocolItem> &items, bool commission)
{
    DbStatement insert(db, kInsertItem);
    for (const ProtocolItem &item : items) {
        // Follows the column order of kInsertItem. The fourth value is the flag readItems filters
        // by: 1 for a commission member, 0 for the others.
        insert.bindAll({protocolID, item.PersonID, orgID, commission ? 1 : 0, stored(item.Profession),
                        stored(item.Result), stored(item.Document)});
        insert.run();
        // SQLite refuses new values for a statement that has run and was not reset, so the second
        // item would fail without this.
        insert.reset();
    }
}

} // namespace

QList<Choice> instructionChoices(const QString &databasePath, qint64 orgID)
{
    return choices(databasePath, {kInstructionChoices, {orgID}}, QStringLiteral("insID"), QStringLiteral("insTitle"));
}

QList<Choice> divisionChoices(const QString &databasePath, qint64 orgID)
{
    return choices(databasePath, Divisions::divisionListQuery(orgID), QStringLiteral("divID"),
                   QStringLiteral("divTitle"));
}

int programmeMinutes(const QString &databasePath, qint64 instructionID)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databasePath);
    dataset.setSQL(kProgrammeMinutes, {instructionID});
    dataset.open();
    // SUM returns a row even when the instruction has no themes, with NULL in Ttl, so there is no
    // test for an empty result.
    return int(dataset.fieldByName(QStringLiteral("Ttl")).asInteger());
}

std::optional<ProtocolRecord> readProtocol(const QString &databasePath, qint64 protocolID)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databasePath);
    dataset.setSQL(kProtocol, {protocolID});
    dataset.open();
    // No row means that the protocol does not exist; callers get nullopt, which differs from a
    // protocol with empty fields.
    if (dataset.eof())
        return std::nullopt;
    auto text = [&dataset](const char *field) { return dataset.fieldByName(QString::fromLatin1(field)).asString(); };
    auto number = [&dataset](const char *field) { return dataset.fieldByName(QString::fromLatin1(field)).asInteger(); };
    return ProtocolRecord{text("prtNum"),     text("prtDate"),  text("prtStatus"),
                          number("prtInstr"), number("prtDiv"), text("prtReason")};
}

QList<ProtocolItem> readItems(const QString &databasePath, qint64 protocolID, bool commission)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databasePath);
    dataset.setSQL(kItems, {protocolID, commission ? 1 : 0});
    dataset.open();
    auto text = [&dataset](const char *field) { return dataset.fieldByName(QString::fromLatin1(field)).asString(); };
    QList<ProtocolItem> items;
    // An empty list is a valid result and does not tell whether the protocol itself exists;
    // readContent finds that out from the header first.
    for (dataset.first(); !dataset.eof(); dataset.next())
        items.append({dataset.fieldByName(QStringLiteral("itprIDPerson")).asInteger(), text("perTblNum"),
                      text("perFIO"), text("itprProf"), text("itprResult"), text("itprDocument")});
    return items;
}

std::optional<ProtocolContent> readContent(const QString &databasePath, qint64 protocolID)
{
    const std::optional<ProtocolRecord> header = readProtocol(databasePath, protocolID);
    if (!header)
        return std::nullopt;
    return ProtocolContent{*header, readItems(databasePath, protocolID, false),
                           readItems(databasePath, protocolID, true)};
}

// Saves the header and both groups of items, or nothing: every step that can throw comes before
// the commit. The returned key matters most when protocolID is 0, because the caller does not know
// it yet.
qint64 writeProtocol(const QString &databasePath, qint64 orgID, qint64 protocolID, const ProtocolRecord &protocol,
                     const QList<ProtocolItem> &persons, const QList<ProtocolItem> &commission,
                     const std::optional<ProtocolContent> &shown)
{
    DbConnection db(databasePath);
    DbTransaction transaction(db);
    // Read once the transaction holds the write lock (SQLite); a protocol
    // deleted meanwhile is told apart below.
    if (protocolID != 0 && shown) {
        const std::optional<ProtocolContent> stored = readContent(databasePath, protocolID);
        // A difference means that the protocol was changed after it was shown, and saving would
        // overwrite that change. If it no longer exists there is nothing to compare, and
        // writeHeader throws its own error for that case.
        if (stored && *stored != *shown)
            throw DbRowChangedError();
    }
    // The header goes first because the item rows need its key, which a new protocol has only
    // after the insert.
    const qint64 savedID = writeHeader(db, orgID, protocolID, protocol);
    // Removes persons and commission alike, as the statement does not look at itprComMember, so it
    // must run before both writeItems calls. For a new protocol it finds no rows.
    run(db, kDeleteItems, {savedID});
    writeItems(db, orgID, savedID, persons, false);
    writeItems(db, orgID, savedID, commission, true);
    transaction.commit();
    return savedID;
}

// Only describes the deletion and runs nothing, so the page can hand it to applyUpdates to be
// carried out with the deletion of the header.
SqlCommand deleteItemsCommand(qint64 protocolID)
{
    return {QStringLiteral("DELETE FROM tblItemsProtocols WHERE itprIDProtocol = ?1"), {protocolID}};
}

} // namespace ProtocolStore

} // namespace Orven02
