/*
 * Carries a person between a row of tblPersons and a PersonRecord and checks the required fields
 * and the typed СНИЛС. writePerson() opens the row, lets storePerson() fill it and saves it; for
 * an existing row, readPerson() is also handed over to read the row afresh for comparison with
 * what the card showed. The two checks are not called while writing, so a caller has to ask them
 * beforehand. The dataset belongs to the caller.
 */
#include "personrecord.h"

#include "data/checkdigits.h"
#include "data/datasetaction.h"

#include <QStringList>

namespace Orven02 {

namespace PersonCard {

namespace {

// Expects a row already opened for writing. It must name the same columns as readPerson(): a field
// missing there would keep its default value, and a change to it by someone else would go
// unnoticed.
void storePerson(TSqlite3Dataset &dataset, const PersonRecord &person, qint64 orgID)
{
    auto text = [&dataset](const char *field, const QString &value) {
        dataset.fieldByName(QString::fromLatin1(field)).setAsString(value);
    };
    auto number = [&dataset](const char *field, qint64 value) {
        dataset.fieldByName(QString::fromLatin1(field)).setAsInteger(value);
    };
    // Comes from the caller because PersonRecord has no organization; readPerson() doesn't return
    // it either.
    number("perOrgID", orgID);
    number("perDivisionID", person.DivisionID);
    text("perTblNum", person.TblNum);
    text("perLastName", person.LastName);
    text("perFirstName", person.FirstName);
    text("perMiddleName", person.MiddleName);
    // -1 is stored as NULL and comes back from readPerson() as -1. Stored as a number it would be
    // a value the column isn't meant to hold.
    if (person.Sex < 0)
        dataset.fieldByName(QStringLiteral("perSex")).clear();
    else
        number("perSex", person.Sex);
    text("perBirthDay", person.BirthDay);
    text("perHireDay", person.HireDay);
    number("perProfessionID", person.ProfessionID);
    text("perRank", person.Rank);
    text("perEducation", person.Education);
    text("perPhone", person.Phone);
    text("perAddress", person.Address);
    text("perSnils", person.Snils);
    text("perCitizenship", person.Citizenship);
    text("perForeignSnils", person.ForeignSnils);
}

} // namespace

SqlCommand personQuery(qint64 personID)
{
    return {QStringLiteral("SELECT * FROM tblPersons WHERE perID = ?1"), {personID}};
}

PersonRecord readPerson(TSqlite3Dataset &dataset)
{
    auto text = [&dataset](const char *field) { return dataset.fieldByName(QString::fromLatin1(field)).asString(); };
    auto number = [&dataset](const char *field) { return dataset.fieldByName(QString::fromLatin1(field)).asInteger(); };
    PersonRecord person;
    person.TblNum = text("perTblNum");
    person.DivisionID = number("perDivisionID");
    person.LastName = text("perLastName");
    person.FirstName = text("perFirstName");
    person.MiddleName = text("perMiddleName");
    // NULL is tested before the number is read, so that an unknown sex can't pass for 0,
    // "Мужской".
    person.Sex = dataset.fieldByName(QStringLiteral("perSex")).isNull() ? -1 : int(number("perSex"));
    person.BirthDay = text("perBirthDay");
    person.HireDay = text("perHireDay");
    person.ProfessionID = number("perProfessionID");
    person.Rank = text("perRank");
    person.Education = text("perEducation");
    person.Phone = text("perPhone");
    person.Address = text("perAddress");
    person.Snils = text("perSnils");
    person.Citizenship = text("perCitizenship");
    person.ForeignSnils = text("perForeignSnils");
    return person;
}

qint64 writePerson(TSqlite3Dataset &dataset, const PersonRecord &person, qint64 personID, qint64 orgID,
                   const PersonRecord &shown)
{
    const ClosedAtEnd closed(dataset);
    // A new row has nothing to compare with, so shown is ignored for it. For an existing row the
    // comparison has to come before storePerson() overwrites the fields: if the card showed one
    // phone and the row now holds another, the write is refused.
    if (personID == 0)
        openRowToWrite(dataset, kTable, personQuery(personID), true);
    else
        openShownRowToWrite(dataset, kTable, personQuery(personID), shown, readPerson);
    storePerson(dataset, person, orgID);
    dataset.post();
    // Follows post(), which completes the row in the dataset; this call passes it on to the
    // database.
    dataset.applyUpdates();
    // Saving a new row gave it its key.
    return dataset.fieldByName(QStringLiteral("perID")).asInteger();
}

QString fullNameText(const QString &lastName, const QString &firstName, const QString &middleName)
{
    // Empty parts keep their blanks: "A", "B" and an empty middle name give "A B " with a blank at
    // the end. Code that compares full names has to reckon with it.
    return lastName + QLatin1Char(' ') + firstName + QLatin1Char(' ') + middleName;
}

QString missingFieldsMessage(const PersonRecord &person)
{
    // Gathers all gaps before answering: with no first name and no profession the message lists
    // "Имя" and "Профессия" on lines of their own. The texts are tested untrimmed, so a lone blank
    // counts as filled in.
    QStringList missing;
    if (person.LastName.isEmpty())
        missing << QStringLiteral("\"Фамилия\"");
    if (person.FirstName.isEmpty())
        missing << QStringLiteral("\"Имя\"");
    if (person.DivisionID == 0)
        missing << QStringLiteral("\"Подразделение\"");
    if (person.ProfessionID == 0)
        missing << QStringLiteral("\"Профессия\"");
    if (missing.isEmpty())
        return {};
    return QStringLiteral("Не заполнены следующие поля:\n") + missing.join(QLatin1Char('\n'))
           + QStringLiteral("\nДанные поля необходимо заполнить.");
}

QString registerNumbersProblem(const QString &typedSnils)
{
    return Snils::problemOf(typedSnils);
}

} // namespace PersonCard

} // namespace Orven02
