#pragma once

// One protocol in the database: its header row in tblProtocols and its rows
// in tblItemsProtocols (the examined persons, then the commission, in grid
// order, so that key order is display order and the first commission row is
// the chairman).

#include "data/dataset.h"

#include <QList>
#include <QString>

#include <optional>

class DbConnection;

namespace Orven02 {

// The header columns as the editor shows them.
struct ProtocolRecord {
    QString Num;
    QString Date; // dd.mm.yyyy
    QString Status;
    qint64 InstructionID = 0;
    qint64 DivisionID = 0;
    QString Reason; // packed, see protocolreason.h

    friend bool operator==(const ProtocolRecord &, const ProtocolRecord &) = default;
};

// One examined person or commission member. TblNum and FullName are read
// from tblPersons and never written; Result, Document and RegisterNum (the
// number the register of trained persons gave the record) stay empty for a
// commission member.
struct ProtocolItem {
    qint64 PersonID = 0;
    QString TblNum;
    QString FullName;
    QString Profession;
    QString Result;
    QString Document;
    QString RegisterNum{}; // a default: a row may be listed up to the document

    friend bool operator==(const ProtocolItem &, const ProtocolItem &) = default;
};

// A stored protocol as an editor read it: the header and both lists.
struct ProtocolContent {
    ProtocolRecord Header;
    QList<ProtocolItem> Persons;
    QList<ProtocolItem> Commission;

    friend bool operator==(const ProtocolContent &, const ProtocolContent &) = default;
};

// An entry of a drop-down list: a row's key with its title.
struct Choice {
    qint64 ID = 0;
    QString Title;
};

namespace ProtocolStore {

QList<Choice> instructionChoices(const QString &databasePath, qint64 orgID);
QList<Choice> divisionChoices(const QString &databasePath, qint64 orgID);

// The instruction's programme in minutes as the protocol states it: the sum
// of its topics' durations with any fraction cut off, 0 without topics.
int programmeMinutes(const QString &databasePath, qint64 instructionID);

std::optional<ProtocolRecord> readProtocol(const QString &databasePath, qint64 protocolID);
// In the order they were written.
QList<ProtocolItem> readItems(const QString &databasePath, qint64 protocolID, bool commission);

// The protocol and its rows; nothing when there is no such protocol.
std::optional<ProtocolContent> readContent(const QString &databasePath, qint64 protocolID);

// Writes the header (a new row when protocolID is 0, else the row
// protocolID), then replaces all its rows by the persons and the commission,
// in one transaction: a refused statement leaves the database as it was and
// throws. Returns the protocol's key. A stored protocol that no longer holds
// what the editor showed (shown), changed by someone else meanwhile, is
// refused with DbRowChangedError.
// A new protocol with its rows, within the caller's open transaction on db.
qint64 insertProtocol(DbConnection &db, qint64 orgID, const ProtocolRecord &protocol,
                      const QList<ProtocolItem> &persons, const QList<ProtocolItem> &commission);
qint64 writeProtocol(const QString &databasePath, qint64 orgID, qint64 protocolID, const ProtocolRecord &protocol,
                     const QList<ProtocolItem> &persons, const QList<ProtocolItem> &commission,
                     const std::optional<ProtocolContent> &shown = std::nullopt);

// The statement that removes a protocol's rows (examined persons and
// commission), run with the deletion of its header in one transaction.
SqlCommand deleteItemsCommand(qint64 protocolID);

} // namespace ProtocolStore

} // namespace Orven02
