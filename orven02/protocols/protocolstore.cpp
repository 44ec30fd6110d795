/*
 * Reads and writes a protocol as one header row plus two lists of item rows that share a table and
 * differ only in itprComMember. Reads for the editor and the check before a save go through the
 * same helpers, so both yield values in the same displayed form and can be compared field by
 * field. A save runs in one transaction: compare with what was shown, write the header, delete the
 * old items, insert the new ones. The header comes before the items because a new protocol's key
 * is known only after its insert.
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
const QString kProtocol = QStringLiteral(
    "SELECT prtNum, prtDate, prtStatus, prtInstr, prtDiv, prtReason FROM tblProtocols WHERE prtID = ?1");
// The person's number and name come from subqueries, so an item whose person is no longer in
// tblPersons is still returned. The order by itprID gives back the order in which the rows were
// inserted.
const QString kItems = QStringLiteral("SELECT itprID, itprIDPerson, "
                                      "(SELECT perTblNum FROM tblPersons WHERE perID = itprIDPerson) AS perTblNum, "
                                      "(SELECT ")
                       + Conventions::kPersonFullNameSql
                       + QStringLiteral(" FROM tblPersons WHERE perID = itprIDPerson) AS perFIO, "
                                        "itprProf, itprResult, itprDocument, itprRegisterNum FROM tblItemsProtocols "
                                        "WHERE itprIDProtocol = ?1 AND itprComMember = ?2 ORDER BY itprID");

const QString kProtocolExists = QStringLiteral("SELECT COUNT(*) FROM tblProtocols WHERE prtID = ?1");
const QString kInsertHeader =
    QStringLiteral("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv, prtReason) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
// The first seven parameters are in the same order as in the insert above, which lets writeHeader
// use one value list for both and append only the key as the eighth.
const QString kUpdateHeader
    = QStringLiteral("UPDATE tblProtocols SET prtOrgID = ?1, prtNum = ?2, prtDate = ?3, prtStatus = ?4, "
                     "prtInstr = ?5, prtDiv = ?6, prtReason = ?7 WHERE prtID = ?8");
const QString kDeleteItems = QStringLiteral("DELETE FROM tblItemsProtocols WHERE itprIDProtocol = ?1");
const QString kInsertItem = QStringLiteral(
    "INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, itprProf, itprResult, "
    "itprDocument, itprRegisterNum) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");

// An empty text is stored as NULL.
QVariant stored(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// How a read is made: for the editor, or to be checked against what the
// editor showed, its rows locked until the save's transaction ends.
enum class Read { Shown, Locked };

// Both kinds of read start from the same select text, so the locked one cannot drift away from
// what the editor was given.
QString readSql(DbConnection &db, const QString &select, Read read)
{
    return read == Read::Locked ? db.lockingSelect(select) : select;
}

// A column's value as the editor shows it.
QString shownText(const DbStatement &statement, int column, FieldKind kind = FieldKind::Text)
{
    return DatasetRows::displayText(statement.value(column), kind);
}

// The column numbers follow the select list of kProtocol; a change in one needs the same change in
// the other. No row gives an empty optional rather than a blank record, so the caller can tell a
// deleted protocol from an empty one.
std::optional<ProtocolRecord> readHeader(DbConnection &db, qint64 protocolID, Read read)
{
    DbStatement header(db, readSql(db, kProtocol, read));
    header.bindAll({protocolID});
    if (!header.step())
        return std::nullopt;
    return ProtocolRecord{shownText(header, 0),         shownText(header, 1, FieldKind::Date), shownText(header, 2),
                          header.value(3).toLongLong(), header.value(4).toLongLong(),          shownText(header, 5)};
}

// Reads one of the two lists: commission true binds 1 and false binds 0. Column 0, itprID, is
// selected but not kept, since a save replaces all rows and their keys with them.
QList<ProtocolItem> readItemList(DbConnection &db, qint64 protocolID, bool commission, Read read)
{
    DbStatement rows(db, readSql(db, kItems, read));
    rows.bindAll({protocolID, commission ? 1 : 0});
    QList<ProtocolItem> items;
    while (rows.step())
        items.append({rows.value(1).toLongLong(), shownText(rows, 2), shownText(rows, 3), shownText(rows, 4),
                      shownText(rows, 5), shownText(rows, 6), shownText(rows, 7)});
    return items;
}

// The header first: locked, it keeps any other save of the protocol off its rows.
std::optional<ProtocolContent> readStoredContent(DbConnection &db, qint64 protocolID, Read read)
{
    const std::optional<ProtocolRecord> header = readHeader(db, protocolID, read);
    if (!header)
        return std::nullopt;
    return ProtocolContent{*header, readItemList(db, protocolID, false, read),
                           readItemList(db, protocolID, true, read)};
}

// Copies the query's rows, in query order, into plain values, so the result does not depend on the
// dataset, which ends with this call.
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

// A query that returns no row gives 0, the same as a stored 0; that suits the COUNT it is used
// for.
qint64 singleInteger(DbConnection &db, const QString &sql, const QVariantList &params)
{
    DbStatement statement(db, sql);
    statement.bindAll(params);
    return statement.step() ? statement.value(0).toLongLong() : 0;
}

void run(DbConnection &db, const QString &sql, const QVariantList &params)
{
    DbStatement statement(db, sql);
    statement.bindAll(params);
    statement.run();
}

// Writes the header row and returns its key, inserting when protocolID is 0 and updating
// otherwise. The date is converted while the values are gathered, so text that is not a date
// throws before any statement here has run.
qint64 writeHeader(DbConnection &db, qint64 orgID, qint64 protocolID, const ProtocolRecord &protocol)
{
    QVariantList values{orgID,
                        stored(protocol.Num),
                        qlonglong(Conventions::dayNumberFromText(protocol.Date)),
                        stored(protocol.Status),
                        protocol.InstructionID,
                        protocol.DivisionID,
                        stored(protocol.Reason)};
    // The database assigns the key of a new row, and the items need it as their itprIDProtocol;
    // that is why the insert names the key column and returns early with the result.
    if (protocolID == 0) {
        DbStatement insert(db, kInsertHeader, QStringLiteral("prtID"));
        insert.bindAll(values);
        insert.run();
        return insert.insertedKey();
    }
    // A protocol deleted meanwhile (the control table may still name it)
    // must not get rows again.
    if (singleInteger(db, kProtocolExists, {protocolID}) == 0)
        throw AppError(QStringLiteral("Протокол не найден в базе данных: он был удалён."));
    values << protocolID;
    run(db, kUpdateHeader, values);
    return protocolID;
}

// Inserts the rows in list order, which fixes the order in which readItemList returns them. The
// caller must have removed old rows first, as nothing here looks for existing ones.
void writeItems(DbConnection &db, qint64 orgID, qint64 protocolID, const QList<ProtocolItem> &items, bool commission)
{
    DbStatement insert(db, kInsertItem);
    for (const ProtocolItem &item : items) {
        insert.bindAll({protocolID, item.PersonID, orgID, commission ? 1 : 0, stored(item.Profession),
                        stored(item.Result), stored(item.Document), stored(item.RegisterNum)});
        insert.run();
        // The one prepared statement serves every item, so it is reset after each run before the
        // next values are bound.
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
    // A SUM without GROUP BY returns exactly one row, even when the instruction has no topics, so
    // the field is read without testing for the end. The cast drops a fraction: topics of 1.5 and
    // 2.25 sum to 3.75 and give 3.
    return int(dataset.fieldByName(QStringLiteral("Ttl")).asInteger());
}

std::optional<ProtocolRecord> readProtocol(const QString &databasePath, qint64 protocolID)
{
    DbConnection db(databasePath);
    return readHeader(db, protocolID, Read::Shown);
}

QList<ProtocolItem> readItems(const QString &databasePath, qint64 protocolID, bool commission)
{
    DbConnection db(databasePath);
    return readItemList(db, protocolID, commission, Read::Shown);
}

std::optional<ProtocolContent> readContent(const QString &databasePath, qint64 protocolID)
{
    DbConnection db(databasePath);
    return readStoredContent(db, protocolID, Read::Shown);
}

// With protocolID 0, or without shown, the comparison is skipped and the save goes ahead with no
// check for changes made meanwhile.
qint64 writeProtocol(const QString &databasePath, qint64 orgID, qint64 protocolID, const ProtocolRecord &protocol,
                     const QList<ProtocolItem> &persons, const QList<ProtocolItem> &commission,
                     const std::optional<ProtocolContent> &shown)
{
    DbConnection db(databasePath);
    DbTransaction transaction(db);
    // Read inside the transaction, which then holds what it compared until
    // the write is done (locked rows on the server, the write lock on
    // SQLite); a protocol deleted meanwhile is told apart below.
    if (protocolID != 0 && shown) {
        const std::optional<ProtocolContent> stored = readStoredContent(db, protocolID, Read::Locked);
        // The comparison covers every field, including the number and name taken from tblPersons,
        // so a person renamed meanwhile also counts as a change. When stored is empty the protocol
        // is gone; the save then goes on to writeHeader, which throws its own message.
        if (stored && *stored != *shown)
            throw DbRowChangedError();
    }
    const qint64 savedID = writeHeader(db, orgID, protocolID, protocol);
    // Both lists are removed in one statement, so this must come before either is written; between
    // the two writeItems calls it would delete the persons just inserted.
    run(db, kDeleteItems, {savedID});
    writeItems(db, orgID, savedID, persons, false);
    writeItems(db, orgID, savedID, commission, true);
    // An exception in any step above leaves before this line, so nothing of a half-written
    // protocol is committed.
    transaction.commit();
    return savedID;
}

// Passes 0 as the key, which always takes the insert branch of writeHeader. There are no old items
// to delete under a new key, and the commit is left to the caller.
qint64 insertProtocol(DbConnection &db, qint64 orgID, const ProtocolRecord &protocol,
                      const QList<ProtocolItem> &persons, const QList<ProtocolItem> &commission)
{
    const qint64 savedID = writeHeader(db, orgID, 0, protocol);
    writeItems(db, orgID, savedID, persons, false);
    writeItems(db, orgID, savedID, commission, true);
    return savedID;
}

SqlCommand deleteItemsCommand(qint64 protocolID)
{
    return {QStringLiteral("DELETE FROM tblItemsProtocols WHERE itprIDProtocol = ?1"), {protocolID}};
}

} // namespace ProtocolStore

} // namespace Orven02
