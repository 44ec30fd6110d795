#pragma once

// The documents (certificates) issued to a person: the list of the person
// card, the document editor's validity rule and the writing of one document.
// A document without expiry is valid until 01.01.1900, shown "Без срока".

#include "data/dataset.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Orven02 {

struct LicenceRecord {
    QString NumDoc;
    QString TypeDoc;
    QString IssuedBy;
    QString DateIssue; // dd.mm.yyyy
    QString DateValid; // dd.mm.yyyy, "01.01.1900" without expiry

    friend bool operator==(const LicenceRecord &, const LicenceRecord &) = default;
};

namespace Licences {

inline const QString kTable = QStringLiteral("tblLicences");
inline const QString kNoExpiryDate = QStringLiteral("01.01.1900");

// The person's documents in the order they were added.
SqlCommand personLicencesQuery(qint64 personID);
// One document; key 0 gives no row, ready for a new one.
SqlCommand licenceQuery(qint64 licenceID);

// Rows of the documents grid from an open personLicencesQuery: licID, the
// running number from 1, type, number, date of issue, valid until.
QVector<QStringList> licenceRows(TSqlite3Dataset &licences);

// "Без срока" for the no-expiry date, the date itself otherwise.
QString validUntilShown(const QString &dateValid);

// A document may be written when it has no expiry or a validity date typed.
bool validityAcceptable(bool noExpiry, const QString &validText);
QString validUntilStored(bool noExpiry, const QString &validText);

LicenceRecord readLicence(TSqlite3Dataset &licence);
// Writes a new document (licenceID 0) or the document licenceID of the person
// for the organization orgID. An existing row is written only while it still
// holds what the editor showed (shown): changed or deleted meanwhile, it is
// refused with DbRowChangedError. When the database refuses, nothing is
// written and the error is thrown.
void writeLicence(TSqlite3Dataset &dataset, const LicenceRecord &licence, qint64 licenceID, qint64 personID,
                  qint64 orgID, const LicenceRecord &shown);
void deleteLicence(TSqlite3Dataset &dataset, qint64 licenceID);

QString deleteQuestion(const QString &typeDoc, const QString &numDoc);

} // namespace Licences

} // namespace Orven02
