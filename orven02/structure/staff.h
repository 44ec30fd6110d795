#pragma once

// The staff of the current organization: the staff list and the person
// chooser's list, the search by full name, the deletion of a person with
// everything that names them, and the protocols a person was examined in.

#include "data/dataset.h"

#include <QString>

namespace Orven02 {

namespace Staff {

inline const QString kTable = QStringLiteral("tblPersons");

// The staff list by full name: every person of the organization, or those
// of one division (divisionID not 0; persons of its sub-divisions are not
// included). Columns perID, perTblNum, perFIO, fProfession, fDivision.
SqlCommand staffListQuery(qint64 orgID, qint64 divisionID);
// The chooser's list, filtered the same way. Columns perID, perTblNum,
// perDivisionID, perFIO, fProfession.
SqlCommand choiceListQuery(qint64 orgID, qint64 divisionID);

// Moves to the first row whose full name begins with the text, letter case
// ignored; false, and the current row stays, when none does.
bool locateFullName(TSqlite3Dataset &persons, const QString &text);

QString deleteQuestion(const QString &fullName);
// The person's row, documents and protocol rows (as examined person and as
// commission member) go in one transaction: all of them or none. Divisions
// the person manages keep the reference.
void deletePerson(TSqlite3Dataset &dataset, qint64 personID);

// The done protocols the person was examined in, newest first, whatever
// the result. Columns itprIDProtocol, fNum, fDate, fTitle, itprResult,
// fStatus; fDate is a date.
SqlCommand personProtocolsQuery(qint64 personID);

} // namespace Staff

} // namespace Orven02
