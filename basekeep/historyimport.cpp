/*
 * Matches rows of past training passes to an organization's persons and instructions, and writes
 * the matched ones into done protocols. matchHistory only reports the matches over a read-only
 * connection. importHistory matches again inside its own transaction, so it never depends on an
 * earlier report. Rows with the same instruction, day and number share one protocol, which is
 * looked up first and added when absent. The writes are committed together as the last step.
 */
#include "historyimport.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "data/database.h"
#include "importlock.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <tuple>

namespace BaseKeep {

namespace {

// Used both to search for protocols and to add them, so a later import finds the protocols this
// one added.
const QString kDoneStatus = QStringLiteral("Исполнен");
const QString kPassed = QStringLiteral("Сдано");
const QString kFailed = QStringLiteral("Не сдано");
// The reason as the protocol editor stores it: reason, order date and order number.
const QString kReason = QStringLiteral("Импорт истории@") + Conventions::kBlankDateText + QLatin1Char('@');

// Register reads these columns by position. The profession title is NULL when the person's
// profession has no row in tblProfessions.
const QString kPersons = QStringLiteral(
    "SELECT perID, perTblNum, perLastName, perFirstName, perMiddleName, "
    "(SELECT prfTitle FROM tblProfessions WHERE prfID = perProfessionID) FROM tblPersons WHERE perOrgID = ?1 "
    "ORDER BY perID");
const QString kInstructions
    = QStringLiteral("SELECT insID, insTitle FROM tblInstructions WHERE insOrgID = ?1 ORDER BY insID");
// Only a done protocol takes the passes: persons added to a planned one
// would not count as passed.
const QString kFindProtocol
    = QStringLiteral("SELECT prtID FROM tblProtocols WHERE prtOrgID = ?1 AND prtInstr = ?2 AND prtDate = ?3 "
                     "AND COALESCE(prtNum, '') = ?4 AND prtStatus = ?5 ORDER BY prtID LIMIT 1");
const QString kInsertProtocol
    = QStringLiteral("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv, prtReason) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6)");
// The itprComMember = 0 condition agrees with what kInsertItem writes, so entries of an earlier
// import are recognized.
const QString kFindItem = QStringLiteral("SELECT 1 FROM tblItemsProtocols WHERE itprIDProtocol = ?1 "
                                         "AND itprIDPerson = ?2 AND itprComMember = 0");
const QString kInsertItem
    = QStringLiteral("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, itprProf, "
                     "itprResult) VALUES (?1, ?2, ?3, 0, ?4, ?5)");

// Letter case folded and the words joined by single spaces: "иванов  иван" finds "Иванов Иван".
QString nameKey(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')).toCaseFolded();
}

struct Person {
    qint64 id;
    QString name;
    QString profession;
};

// The organization's persons and instructions, looked up as the rows need them.
class Register {
public:
    // Reads both tables once, so the lookups need no further queries and do not see later changes.
    Register(DbConnection &db, qint64 organizationId)
    {
        DbStatement persons(db, kPersons);
        persons.bindAll({organizationId});
        while (persons.step()) {
            // A missing first name leaves two spaces in the middle of the name; nameKey folds them
            // for the lookup.
            const QString name
                = QStringList{persons.value(2).toString(), persons.value(3).toString(), persons.value(4).toString()}
                      .join(QLatin1Char(' '))
                      .trimmed();
            // The size before the append is the new person's position. Positions stay valid while
            // the list grows, which pointers would not.
            const qsizetype index = m_persons.size();
            m_persons << Person{persons.value(0).toLongLong(), name, persons.value(5).toString()};
            // Multi-hashes keep persons who share a number or a name side by side, so findPerson
            // can tell an ambiguous match from a single one.
            m_byTblNum.insert(persons.value(1).toString().trimmed(), index);
            m_byName.insert(nameKey(name), index);
        }
        DbStatement instructions(db, kInstructions);
        instructions.bindAll({organizationId});
        while (instructions.step()) {
            const QString title = instructions.value(1).toString();
            const QString key = nameKey(title);
            // With equal titles the lowest insID wins; a plain insert would let the last one
            // replace it.
            if (!m_instructions.contains(key))
                m_instructions.insert(key, {instructions.value(0).toLongLong(), title});
        }
    }

    // Fills the person's part of the match; false with the reason set when none or two are found.
    bool findPerson(const HistoryRow &row, HistoryMatch &match) const
    {
        // A personnel number decides alone: when it is given but unknown, the row ends as
        // PersonNotFound even if the name would match. The name serves only rows without a number.
        const QList<qsizetype> found
            = row.tblNum.isEmpty() ? m_byName.values(nameKey(row.fullName)) : m_byTblNum.values(row.tblNum);
        if (found.size() != 1) {
            match.status = found.isEmpty() ? HistoryStatus::PersonNotFound : HistoryStatus::PersonAmbiguous;
            return false;
        }
        const Person &person = m_persons.at(found.first());
        match.personId = person.id;
        match.personName = person.name;
        match.profession = person.profession;
        return true;
    }

    bool findInstruction(const HistoryRow &row, HistoryMatch &match) const
    {
        const auto found = m_instructions.constFind(nameKey(row.instruction));
        if (found == m_instructions.cend()) {
            match.status = HistoryStatus::InstructionNotFound;
            return false;
        }
        std::tie(match.instructionId, match.instructionTitle) = *found;
        return true;
    }

private:
    QList<Person> m_persons;
    QMultiHash<QString, qsizetype> m_byTblNum;
    QMultiHash<QString, qsizetype> m_byName;
    QHash<QString, std::pair<qint64, QString>> m_instructions;
};

// Turns the exception for an unreadable date into an empty value, so that one bad row gets a
// status and does not stop the whole run.
std::optional<qint64> dayNumber(const QString &text)
{
    try {
        return Conventions::dayNumberFromText(text);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// The result's own spelling; empty means passed, anything else is no result.
std::optional<QString> resultOf(const QString &text)
{
    const QString key = nameKey(text);
    if (key.isEmpty() || key == nameKey(kPassed))
        return kPassed;
    if (key == nameKey(kFailed))
        return kFailed;
    return std::nullopt;
}

// Fills the match from the row up to its first problem.
HistoryMatch matchRow(const Register &known, const HistoryRow &row)
{
    // No step below sets a status on success, so a new HistoryMatch must start as Matched for
    // matchRows to accept the row.
    HistoryMatch match;
    if (!known.findPerson(row, match) || !known.findInstruction(row, match))
        return match;
    const std::optional<qint64> day = dayNumber(row.date);
    if (!day) {
        match.status = HistoryStatus::BadDate;
        return match;
    }
    // Without its own date the protocol takes the day of the pass. With a pass on 10.03.2020 and a
    // protocol date of 12.03.2020 the match keeps the 12th; the pass date is then only checked.
    const std::optional<qint64> protocolDay = row.protocolDate.isEmpty() ? day : dayNumber(row.protocolDate);
    if (!protocolDay) {
        match.status = HistoryStatus::BadProtocolDate;
        return match;
    }
    match.protocolDay = *protocolDay;
    match.protocolNumber = row.protocolNumber;
    const std::optional<QString> result = resultOf(row.result);
    if (!result) {
        match.status = HistoryStatus::BadResult;
        return match;
    }
    match.result = *result;
    return match;
}

// The protocol a match belongs to.
struct ProtocolKey {
    qint64 instructionId;
    qint64 day;
    QString number;

    // Equality and hash must cover the same three fields, as QHash and QSet rely on both. Numbers
    // are compared exactly, letter case included.
    bool operator==(const ProtocolKey &) const = default;
    friend size_t qHash(const ProtocolKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.instructionId, key.day, key.number);
    }
};

ProtocolKey protocolOf(const HistoryMatch &match)
{
    return {match.instructionId, match.protocolDay, match.protocolNumber};
}

HistoryMatches matchRows(DbConnection &db, qint64 organizationId, const HistoryRows &rows)
{
    const Register known(db, organizationId);
    HistoryMatches matches;
    matches.reserve(rows.size());
    // The result is not part of the key: a second row for the same person and protocol is a repeat
    // even with another result, and the first row stands.
    QSet<std::pair<qint64, ProtocolKey>> seen;
    for (const HistoryRow &row : rows) {
        HistoryMatch match = matchRow(known, row);
        if (match.status == HistoryStatus::Matched) {
            const std::pair<qint64, ProtocolKey> entry{match.personId, protocolOf(match)};
            if (seen.contains(entry))
                match.status = HistoryStatus::RepeatedRow;
            seen.insert(entry);
        }
        matches << match;
    }
    return matches;
}

// Gives 0 when the query finds no row, so its first column must not be 0 in a real one. The value
// is read before the reset that readies the statement for its next use.
qint64 singleKey(DbStatement &statement, const QVariantList &values)
{
    statement.bindAll(values);
    const qint64 key = statement.step() ? statement.value(0).toLongLong() : 0;
    statement.reset();
    return key;
}

void run(DbStatement &statement, const QVariantList &values)
{
    statement.bindAll(values);
    statement.run();
    statement.reset();
}

} // namespace

QString statusText(HistoryStatus status)
{
    switch (status) {
    case HistoryStatus::Matched:
        return QStringLiteral("сопоставлено");
    case HistoryStatus::PersonNotFound:
        return QStringLiteral("сотрудник не найден");
    case HistoryStatus::PersonAmbiguous:
        return QStringLiteral("сотрудник неоднозначно");
    case HistoryStatus::InstructionNotFound:
        return QStringLiteral("инструктаж не найден");
    case HistoryStatus::BadDate:
        return QStringLiteral("неверная дата");
    case HistoryStatus::BadProtocolDate:
        return QStringLiteral("неверная дата протокола");
    case HistoryStatus::BadResult:
        return QStringLiteral("неверный результат");
    case HistoryStatus::RepeatedRow:
        return QStringLiteral("повтор строки");
    }
    // The switch has no default branch, so compilers can warn about a status added without a text.
    return QString();
}

HistoryMatches matchHistory(const QString &databaseFile, qint64 organizationId, const HistoryRows &rows)
{
    DbConnection db(databaseFile, DbConnection::Access::ReadOnly);
    return matchRows(db, organizationId, rows);
}

// Repeated rows count as errors too, so a single duplicate stops an import that does not skip
// errors.
int errorCount(const HistoryMatches &matches)
{
    return int(std::count_if(matches.cbegin(), matches.cend(),
                             [](const HistoryMatch &match) { return match.status != HistoryStatus::Matched; }));
}

HistoryImportCounts importHistory(const QString &databaseFile, qint64 organizationId, const HistoryRows &rows,
                                  bool skipErrors, const ImportProgress &progress)
{
    DbConnection db(databaseFile);
    DbTransaction transaction(db);
    // Comes before the matching, so that the persons, instructions and protocols are read after
    // the wait.
    waitForOtherImports(transaction);
    const HistoryMatches matches = matchRows(db, organizationId, rows);
    HistoryImportCounts counts;
    counts.rowsSkipped = errorCount(matches);
    if (counts.rowsSkipped > 0 && !skipErrors)
        throw AppError(QStringLiteral("Строк с ошибками: %1. Данные не импортированы.").arg(counts.rowsSkipped));

    progress.stageStarted(QStringLiteral("Запись протоколов..."));
    // The total is the number of matched rows. stepDone runs once for each of them, also for those
    // already in the database, so progress ends exactly at the total.
    progress.stepsStarted(int(matches.size()) - counts.rowsSkipped);
    DbStatement findProtocol(db, kFindProtocol);
    DbStatement insertProtocol(db, kInsertProtocol, QStringLiteral("prtID"));
    DbStatement findItem(db, kFindItem);
    DbStatement insertItem(db, kInsertItem);
    QHash<ProtocolKey, qint64> protocols;
    int written = 0;
    for (const HistoryMatch &match : matches) {
        if (match.status != HistoryStatus::Matched)
            continue;
        const ProtocolKey key = protocolOf(match);
        // A new key starts at 0, meaning not looked up yet. The reference stays valid because
        // nothing else is inserted into the hash during the pass.
        qint64 &protocolId = protocols[key];
        if (protocolId == 0)
            protocolId = singleKey(
                findProtocol,
                {organizationId, match.instructionId, match.protocolDay, match.protocolNumber, kDoneStatus});
        // Three rows for different persons under number "12", with no such protocol stored: the
        // first adds it, the other two take its key from the hash, giving protocolsAdded 1 and
        // rowsAdded 3.
        if (protocolId == 0) {
            // An empty number is stored as NULL, which COALESCE in kFindProtocol reads as empty
            // text.
            const QVariant number = match.protocolNumber.isEmpty() ? QVariant() : QVariant(match.protocolNumber);
            run(insertProtocol, {organizationId, number, match.protocolDay, kDoneStatus, match.instructionId, kReason});
            protocolId = insertProtocol.insertedKey();
            ++counts.protocolsAdded;
        }
        // An entry already there is left as it is, its result included, so importing the same file
        // twice adds nothing the second time.
        if (singleKey(findItem, {protocolId, match.personId}) != 0) {
            ++counts.rowsAlreadyThere;
        } else {
            const QVariant profession = match.profession.isEmpty() ? QVariant() : QVariant(match.profession);
            run(insertItem, {protocolId, match.personId, organizationId, profession, match.result});
            ++counts.rowsAdded;
        }
        progress.stepDone(++written);
    }
    transaction.commit();
    return counts;
}

} // namespace BaseKeep
