/*
 * Writes a staff list into an organization: divisions, then professions, then persons and, on
 * request, the default instructions. The titles go first because a person's row stores the keys of
 * both, which KeysByTitle collects from rows already there and from those just inserted.
 * importStaff() opens the database and wraps writeStaff() in a transaction of its own, while
 * writeStaff() alone works inside the caller's. Both check the list before the first write.
 */
#include "staffimport.h"

#include "data/apperror.h"
#include "data/checkdigits.h"
#include "data/conventions.h"
#include "data/database.h"
#include "importlock.h"
#include "patronymicsex.h"

#include <QHash>
#include <QVariantList>

#include <algorithm>

namespace BaseKeep {

namespace {

// Keys by title with letter case ignored, as the staff list's titles are
// de-duplicated: "цех №1" finds "Цех №1". Folded here, not by SQLite, whose
// LOWER() and NOCASE know only Latin letters. The first row of a title wins.
class KeysByTitle {
public:
    bool contains(const QString &title) const { return m_keys.contains(title.toCaseFolded()); }
    // Gives 0 for an unknown title. writeStaff() adds the missing titles before it looks any up.
    qint64 value(const QString &title) const { return m_keys.value(title.toCaseFolded(), 0); }
    void insertFirst(const QString &title, qint64 key)
    {
        // With "Цех №1" under key 3 and "цех №1" under key 7, read in that order, both spellings
        // lead to 3.
        const QString folded = title.toCaseFolded();
        if (!m_keys.contains(folded))
            m_keys.insert(folded, key);
    }

private:
    QHash<QString, qint64> m_keys;
};

// An empty text is stored as NULL, as everywhere in the database.
QVariant textValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The reset readies the statement for the next values, so callers prepare it once and run it for
// row after row.
void run(DbStatement &statement, const QVariantList &values)
{
    statement.bindAll(values);
    statement.run();
    statement.reset();
}

// A blank date is stored as NULL. Text that is not a date throws AppError, which checkHireDays()
// relies on.
QVariant hireDayNumber(const QString &text)
{
    if (Conventions::isBlankDate(text))
        return {};
    return qlonglong(Conventions::dayNumberFromText(text));
}

// Every date of the list, before anything is written; a wrong one is named
// by its row in the list.
void checkHireDays(const StaffRows &persons)
{
    for (qsizetype i = 0; i < persons.size(); ++i) {
        const QString &text = persons.at(i).hireDay;
        try {
            // Called only for its exception; the number is worked out again when the person is
            // written. The new error puts the row, counted from 1, and the text in place of the
            // original message.
            hireDayNumber(text);
        } catch (const AppError &) {
            throw AppError(QStringLiteral("Строка %1: \"%2\" - неверная дата приема. Данные не импортированы.")
                               .arg(i + 1)
                               .arg(text));
        }
    }
}

// Every СНИЛС of the list, before anything is written, as the hire dates.
void checkSnils(const StaffRows &persons)
{
    for (qsizetype i = 0; i < persons.size(); ++i) {
        // An empty result means there is no problem; otherwise the text is set into the message
        // after the row number.
        const QString problem = Snils::problemOf(persons.at(i).snils);
        if (!problem.isEmpty())
            throw AppError(QStringLiteral("Строка %1: %2 Данные не импортированы.").arg(i + 1).arg(problem));
    }
}

// The select must give the key first and the title second. Its ORDER BY settles which of several
// equal titles is kept.
KeysByTitle keysByTitle(DbConnection &db, const QString &sql, const QVariantList &values)
{
    KeysByTitle keys;
    DbStatement statement(db, sql);
    statement.bindAll(values);
    while (statement.step()) {
        keys.insertFirst(statement.value(1).toString(), statement.value(0).toLongLong());
    }
    return keys;
}

// Inserts every title that has no key yet; the insert statement takes the
// leading values and then the title, and gives the new row's key column.
void addMissingTitles(DbConnection &db, const QStringList &titles, KeysByTitle &keys, const QString &insertSql,
                      const QString &keyColumn, const QVariantList &leadingValues)
{
    // One statement serves all the titles; naming the key column lets insertedKey() tell the new
    // row's key.
    DbStatement insert(db, insertSql, keyColumn);
    for (const QString &title : titles) {
        if (keys.contains(title))
            continue;
        // The leading values are copied before the title is appended, so the next title starts
        // from the same ones. For a division, {organizationId, 0} and the title fill the three
        // placeholders. An empty title is stored as NULL but remembered under the empty text, so
        // persons without one still find its key.
        run(insert, QVariantList(leadingValues) << textValue(title));
        keys.insertFirst(title, insert.insertedKey());
    }
}

// The member pointer chooses the field, so divisions and professions share this code.
QStringList columnTitles(const StaffRows &persons, QString StaffRow::*column)
{
    QStringList titles;
    titles.reserve(persons.size());
    for (const StaffRow &row : persons)
        titles << row.*column;
    return uniqueTitles(titles);
}

} // namespace

QStringList uniqueTitles(const QStringList &titles)
{
    QStringList sorted = titles;
    // Stable: of titles equal but for letter case, the first stays first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Only neighbours are compared, so the sort must come first. "Цех", "Склад", "цех" sort to
    // "Склад", "Цех", "цех" and end as "Склад", "Цех".
    const auto end = std::unique(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    });
    sorted.erase(end, sorted.end());
    return sorted;
}

int importStaff(const QString &databaseFile, qint64 organizationId, const StaffRows &list,
                bool withDefaultInstructions, const ImportProgress &progress, const RepeatedRows &repeated)
{
    // Done before the database is opened, so a wrong list is refused without waiting for another
    // import.
    checkHireDays(list);
    checkSnils(list);
    DbConnection db(databaseFile);
    DbTransaction transaction(db);
    // Comes before writeStaff() reads the titles and numbers already there; otherwise two imports
    // at once could both find a title missing and both add it.
    waitForOtherImports(transaction);
    const int written = writeStaff(db, organizationId, list, withDefaultInstructions, progress, repeated);
    // Reached only when every write went through; an exception on the way leaves the transaction
    // uncommitted.
    transaction.commit();
    return written;
}

int writeStaff(DbConnection &db, qint64 organizationId, const StaffRows &list, bool withDefaultInstructions,
               const ImportProgress &progress, const RepeatedRows &repeated)
{
    // Repeated here for callers that bring their own transaction. The full list is checked, before
    // any person is skipped, so the row named is the one the user sees in the list; a skipped
    // person's wrong date also stops the import.
    checkHireDays(list);
    checkSnils(list);
    // The numbers are compared before any person is inserted, so two rows of the list with the
    // same new number are both written. Only the persons left here add titles: a division named by
    // skipped persons alone is not created.
    const StaffRows persons = repeated.persons == Repeated::Skip ? absentPersons(db, organizationId, list) : list;

    progress.stageStarted(QStringLiteral("Импорт наименований подразделений..."));
    KeysByTitle divisions = keysByTitle(
        db, QStringLiteral("SELECT divID, divTitle FROM tblDivisions WHERE divOrgID = ? ORDER BY divID"),
        {organizationId});
    // Divisions are looked up and added within this organization only, each new one with
    // divParentID 0.
    addMissingTitles(db, columnTitles(persons, &StaffRow::division), divisions,
                     QStringLiteral("INSERT INTO tblDivisions (divOrgID, divParentID, divTitle) VALUES (?, ?, ?)"),
                     QStringLiteral("divID"), {organizationId, 0});

    progress.stageStarted(QStringLiteral("Импорт наименований профессий..."));
    // Unlike divisions, professions have no organization: a title added for one serves them all.
    KeysByTitle professions =
        keysByTitle(db, QStringLiteral("SELECT prfID, prfTitle FROM tblProfessions ORDER BY prfID"), {});
    addMissingTitles(db, columnTitles(persons, &StaffRow::profession), professions,
                     QStringLiteral("INSERT INTO tblProfessions (prfTitle) VALUES (?)"), QStringLiteral("prfID"), {});

    progress.stageStarted(QStringLiteral("Импорт данных о сотрудниках..."));
    progress.stepsStarted(int(persons.size()));
    DbStatement insertPerson(
        db,
        QStringLiteral("INSERT INTO tblPersons (perOrgID, perDivisionID, perTblNum, perLastName, perFirstName, "
                       "perMiddleName, perSex, perHireDay, perProfessionID, perSnils, perCitizenship, "
                       "perForeignSnils) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (qsizetype i = 0; i < persons.size(); ++i) {
        const StaffRow &row = persons.at(i);
        // The twelve values must stay in the order of the columns named in the insert. The СНИЛС
        // goes in as digitsOf() gives it, and the sex is derived from the patronymic, not read
        // from the list.
        run(insertPerson, {organizationId, divisions.value(row.division), textValue(row.tblNum),
                           textValue(row.lastName), textValue(row.firstName), textValue(row.middleName),
                           sexFromPatronymic(row.middleName), hireDayNumber(row.hireDay),
                           professions.value(row.profession), textValue(Snils::digitsOf(row.snils)),
                           textValue(row.citizenship), textValue(row.foreignSnils)});
        progress.stepDone(int(i + 1));
    }

    if (withDefaultInstructions) {
        progress.stageStarted(QStringLiteral("Запись инструктажей..."));
        DbStatement insertInstruction(
            db, QStringLiteral("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (?, ?, ?)"));
        // When skipping, the titles are read over the same connection, inside the open
        // transaction.
        const QList<DefaultInstruction> instructions = repeated.defaultInstructions == Repeated::Skip
                                                           ? absentDefaultInstructions(db, organizationId)
                                                           : defaultInstructions();
        for (const DefaultInstruction &instruction : instructions)
            run(insertInstruction, {organizationId, instruction.title, instruction.period});
    }
    // Counts the persons written, so skipped ones are left out; instructions do not count.
    return int(persons.size());
}

} // namespace BaseKeep
