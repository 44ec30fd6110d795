/*
 * Lists, reads, writes and deletes rows of tblLicences through a dataset the caller lends.
 * licenceRows and readLicence need it open and leave it open; writeLicence and deleteLicence open
 * it themselves and close it at the end. A missing expiry is stored as kNoExpiryDate by
 * validUntilStored and turned into words by validUntilShown.
 */
#include "licences.h"

#include "data/conventions.h"
#include "data/datasetaction.h"

namespace Orven02 {

namespace Licences {

SqlCommand personLicencesQuery(qint64 personID)
{
    return {QStringLiteral("SELECT * FROM tblLicences WHERE licPersID = ?1"), {personID}};
}

SqlCommand licenceQuery(qint64 licenceID)
{
    return {QStringLiteral("SELECT * FROM tblLicences WHERE licID = ?1"), {licenceID}};
}

QVector<QStringList> licenceRows(TSqlite3Dataset &licences)
{
    QVector<QStringList> rows;
    for (licences.first(); !licences.eof(); licences.next()) {
        auto text = [&licences](const char *field) {
            return licences.fieldByName(QString::fromLatin1(field)).asString();
        };
        // The size is taken before the append: with two rows collected, the next one gets number
        // 3.
        rows.append({text("licID"), QString::number(rows.size() + 1), text("licTypeDoc"), text("licNumDoc"),
                     text("licDateIssue"), validUntilShown(text("licDateValid"))});
    }
    return rows;
}

QString validUntilShown(const QString &dateValid)
{
    return dateValid == kNoExpiryDate ? QStringLiteral("Без срока") : dateValid;
}

bool validityAcceptable(bool noExpiry, const QString &validText)
{
    // With noExpiry the typed text may be blank, since validUntilStored ignores it too.
    return noExpiry || !Conventions::isBlankDate(validText);
}

QString validUntilStored(bool noExpiry, const QString &validText)
{
    return noExpiry ? kNoExpiryDate : validText;
}

LicenceRecord readLicence(TSqlite3Dataset &licence)
{
    auto text = [&licence](const char *field) { return licence.fieldByName(QString::fromLatin1(field)).asString(); };
    // Number comes before type, as in LicenceRecord; all members are strings, so a wrong order
    // would still compile.
    return {text("licNumDoc"), text("licTypeDoc"), text("licIssuedBy"), text("licDateIssue"), text("licDateValid")};
}

void writeLicence(TSqlite3Dataset &dataset, const LicenceRecord &licence, qint64 licenceID, qint64 personID,
                  qint64 orgID, const LicenceRecord &shown)
{
    const ClosedAtEnd closed(dataset);
    // Only an existing document is compared with shown, and readLicence supplies the current
    // values for that.
    if (licenceID == 0)
        openRowToWrite(dataset, kTable, licenceQuery(licenceID), true);
    else
        openShownRowToWrite(dataset, kTable, licenceQuery(licenceID), shown, readLicence);
    auto text = [&dataset](const char *field, const QString &value) {
        dataset.fieldByName(QString::fromLatin1(field)).setAsString(value);
    };
    dataset.fieldByName(QStringLiteral("licPersID")).setAsInteger(personID);
    text("licNumDoc", licence.NumDoc);
    text("licTypeDoc", licence.TypeDoc);
    text("licIssuedBy", licence.IssuedBy);
    text("licDateIssue", licence.DateIssue);
    text("licDateValid", licence.DateValid);
    dataset.fieldByName(QStringLiteral("licOrgID")).setAsInteger(orgID);
    dataset.post();
    dataset.applyUpdates();
}

void deleteLicence(TSqlite3Dataset &dataset, qint64 licenceID)
{
    openOn(dataset, kTable, licenceQuery(licenceID));
    const ClosedAtEnd closed(dataset);
    // A document already gone counts as deleted, without an error, unlike in writeLicence.
    if (dataset.recordCount() == 0)
        return;
    dataset.deleteRecord();
    dataset.applyUpdates();
}

QString deleteQuestion(const QString &typeDoc, const QString &numDoc)
{
    // One arg() call fills both places, so a "%2" inside typeDoc stays as typed; chained calls
    // would replace it.
    return QStringLiteral("Удалить документ \"%1\" № %2 ?").arg(typeDoc, numDoc);
}

} // namespace Licences

} // namespace Orven02
