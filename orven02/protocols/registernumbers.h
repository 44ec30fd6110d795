#pragma once

// The numbers the register of trained persons gave, read back into the
// protocol rows. From a CSV file (СНИЛС or foreign number; test date;
// protocol number; registration number; in UTF-8 or Windows-1251, a heading
// line allowed) or from the register's XML listing of its records
// (ArrayOfRegistryRecord: each RegistryRecord with Snils, Date,
// ProtocolNumber and the number in baseNo). A number lands on the one row
// of the organization's protocol with that number and date whose examined
// person has that СНИЛС or foreign number; a line that finds no row, or
// more than one, is listed and fills nothing.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace Orven02 {

struct RegisterNumber {
    QString line; // where it stands in the file, as the list of unmatched ones names it
    QString person; // a СНИЛС (its digits) or a foreign number
    QDate date;
    QString protocolNumber;
    QString registerNum;
};

struct RegisterNumbersResult {
    int filled = 0;
    QStringList unmatched; // one line each
};

namespace RegisterNumbers {

// Throws AppError when the file cannot be read or is neither form; a line
// of the CSV that is not a number's is among the unmatched of apply.
QList<RegisterNumber> read(const QString &path);

// Fills the numbers, all in one transaction. Throws the database's error,
// with nothing written.
RegisterNumbersResult apply(const QString &databasePath, qint64 orgID, const QList<RegisterNumber> &numbers);

} // namespace RegisterNumbers

} // namespace Orven02
