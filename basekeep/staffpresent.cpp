/*
 * Compares a staff list and the default instructions with what an organization has stored.
 * keysOf() gathers the stored values as a set of normalized keys, and byPresence() keeps the items
 * found in it, or those not found. The question to the user and the skipping during the import use
 * the same keys, so they agree on what is a repeat.
 */
#include "staffpresent.h"

#include "data/database.h"

#include <QSet>

namespace BaseKeep {

namespace {

// Letter case is kept, unlike in titleKey(): "12a" and "12A" are two numbers.
QString numberKey(const QString &number)
{
    return number.trimmed();
}

QString titleKey(const QString &title)
{
    return title.trimmed().toCaseFolded();
}

// Stored values pass through the same key function as the list's own, so a stored "15 " matches
// "15". Folding here also covers Cyrillic letters, which SQLite's own functions do not.
QSet<QString> keysOf(DbConnection &db, const QString &sql, qint64 organizationId, QString (*key)(const QString &))
{
    DbStatement statement(db, sql);
    statement.bindAll({organizationId});
    QSet<QString> keys;
    while (statement.step())
        keys.insert(key(statement.value(0).toString()));
    return keys;
}

QSet<QString> personnelNumbers(DbConnection &db, qint64 organizationId)
{
    return keysOf(db, QStringLiteral("SELECT perTblNum FROM tblPersons WHERE perOrgID = ?"), organizationId, numberKey);
}

QSet<QString> instructionTitles(DbConnection &db, qint64 organizationId)
{
    return keysOf(db, QStringLiteral("SELECT insTitle FROM tblInstructions WHERE insOrgID = ?"), organizationId,
                  titleKey);
}

QString personKey(const StaffRow &row)
{
    return numberKey(row.tblNum);
}

QString instructionKey(const DefaultInstruction &instruction)
{
    return titleKey(instruction.title);
}

// The items whose key is among the keys (present true) or not.
template <typename Item>
QList<Item> byPresence(const QList<Item> &items, const QSet<QString> &keys, QString (*key)(const Item &), bool present)
{
    // One test serves both questions: an item stays when being found equals present. Order and
    // duplicates are kept, so two rows with the same number are both chosen or both left out.
    QList<Item> chosen;
    for (const Item &item : items) {
        if (keys.contains(key(item)) == present)
            chosen << item;
    }
    return chosen;
}

} // namespace

PresentInOrganization presentInOrganization(const QString &databaseFile, qint64 organizationId,
                                            const StaffRows &persons)
{
    // Opened for reading only, since this merely prepares the question put to the user before the
    // import.
    DbConnection db(databaseFile, DbConnection::Access::ReadOnly);
    PresentInOrganization present;
    // The list's own number is reported, trimmed, not the stored one.
    for (const StaffRow &row : byPresence(persons, personnelNumbers(db, organizationId), personKey, true))
        present.personnelNumbers << numberKey(row.tblNum);
    for (const DefaultInstruction &instruction :
         byPresence(defaultInstructions(), instructionTitles(db, organizationId), instructionKey, true))
        present.defaultInstructions << instruction.title;
    return present;
}

// Works on the caller's connection, so it also sees rows written earlier in the caller's open
// transaction.
StaffRows absentPersons(DbConnection &db, qint64 organizationId, const StaffRows &persons)
{
    return byPresence(persons, personnelNumbers(db, organizationId), personKey, false);
}

QList<DefaultInstruction> absentDefaultInstructions(DbConnection &db, qint64 organizationId)
{
    // The complement of the titles that presentInOrganization() lists, in the order of
    // defaultInstructions().
    return byPresence(defaultInstructions(), instructionTitles(db, organizationId), instructionKey, false);
}

} // namespace BaseKeep
