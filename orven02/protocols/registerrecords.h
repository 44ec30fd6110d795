#pragma once

// The records for the register of trained persons: one per examined person
// of a protocol, with everything the register's file states, read from the
// database, and what keeps a record from being sent.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace Orven02 {

struct RegisterRecord {
    QString outerId; // "p<protocol>-<person>": the protocol row, found again when the numbers come back
    qint64 protocolID = 0;
    qint64 personID = 0;
    QString lastName;
    QString firstName;
    QString middleName;
    QString snils; // eleven digits
    QString citizenship;
    QString foreignSnils;
    QString position; // as the protocol states it, else the person's profession
    QString employerInn;
    QString employerTitle;
    bool passed = false;
    int programCode = 0;
    QString programTitle;
    QDate date;
    QString protocolNumber;
    QString protocolStatus;

    // Why the register would refuse it; empty when it may be sent.
    QStringList problems() const;
    // As the check names the record: "Иванов Иван Иванович" and
    // "№ 12 от 10.01.2024".
    QString fullName() const;
    QString protocolCaption() const;
};

// Which protocols: one, or those of a period, of one instruction or all.
struct RegisterSelection {
    qint64 protocolID = 0; // 0: by period
    QDate from;
    QDate to;
    qint64 instructionID = 0; // 0: every instruction
};

namespace RegisterRecords {

// The examined persons of the organization's chosen protocols, by protocol
// date, protocol and row.
QList<RegisterRecord> read(const QString &databasePath, qint64 orgID, const RegisterSelection &selection);

// The count of incomplete records and each with its reasons; empty when
// every record is complete.
QString problemsText(const QList<RegisterRecord> &records);

// The records without problems, in their order.
QList<RegisterRecord> complete(const QList<RegisterRecord> &records);
// The records with problems, by protocol (its date, then number) and then
// by person, so that one protocol's are mended together.
QList<RegisterRecord> incomplete(const QList<RegisterRecord> &records);

} // namespace RegisterRecords

} // namespace Orven02
