#pragma once

// A staff member as the person card shows and writes it, and the card's
// rules: the full name, the required fields and the writing of the row.

#include "data/dataset.h"

#include <QString>

namespace Orven02 {

struct PersonRecord {
    QString TblNum;
    qint64 DivisionID = 0; // 0: no division chosen
    QString LastName;
    QString FirstName;
    QString MiddleName;
    int Sex = 0; // 0 "Мужской", 1 "Женский", -1 not stated (an imported person's may be unknown)
    QString BirthDay; // dd.mm.yyyy as the date box shows it
    QString HireDay;
    qint64 ProfessionID = 0; // 0: no profession chosen
    QString Rank;
    QString Education;
    QString Phone;
    QString Address;
    // Given a default, so that lists of the fields above may end there.
    QString Snils{}; // eleven digits or empty
    QString Citizenship{}; // a foreign worker's; empty for a citizen of Russia
    QString ForeignSnils{}; // a foreign worker's number instead of СНИЛС

    friend bool operator==(const PersonRecord &, const PersonRecord &) = default;
};

namespace PersonCard {

inline const QString kTable = QStringLiteral("tblPersons");

// The person with this key; with key 0 no row, ready for a new one.
SqlCommand personQuery(qint64 personID);

// The current row of a dataset opened on tblPersons.
PersonRecord readPerson(TSqlite3Dataset &dataset);

// Writes the person into a new row (personID 0) or into the row personID,
// for the organization orgID, and returns the row's key. An existing row is
// written only while it still holds what the card showed (shown): changed or
// deleted meanwhile, it is refused with DbRowChangedError. When the database
// refuses, nothing is written and the error is thrown.
qint64 writePerson(TSqlite3Dataset &dataset, const PersonRecord &person, qint64 personID, qint64 orgID,
                   const PersonRecord &shown);

// Last, first and middle name joined by single blanks, empty parts included.
QString fullNameText(const QString &lastName, const QString &firstName, const QString &middleName);

// The one warning that lists every empty required field (last name, first
// name, division, profession); empty when the person may be written.
QString missingFieldsMessage(const PersonRecord &person);

// The message refusing the numbers for the register as typed (a СНИЛС whose
// check number is wrong); empty when they may be written.
QString registerNumbersProblem(const QString &typedSnils);

} // namespace PersonCard

} // namespace Orven02
