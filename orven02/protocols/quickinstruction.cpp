/*
 * Stores an instruction given to one person as an ordinary protocol through ProtocolStore and
 * recognises it later by the number alone, so changing kNumber would hide the rows already written
 * from isQuickInstruction.
 */
#include "quickinstruction.h"

#include "protocolstore.h"

namespace Orven02 {

namespace QuickInstruction {

qint64 record(const QString &databasePath, qint64 orgID, qint64 personID, qint64 instructionID,
              const QString &dateText)
{
    const ProtocolRecord protocol{kNumber, dateText, kDoneStatus, instructionID, 0, kReason};
    ProtocolItem person;
    person.PersonID = personID;
    person.Result = kPassed;
    // Key 0 asks for a new header row.
    return ProtocolStore::writeProtocol(databasePath, orgID, 0, protocol, {person}, {});
}

bool isQuickInstruction(const QString &databasePath, qint64 protocolID)
{
    const std::optional<ProtocolRecord> protocol = ProtocolStore::readProtocol(databasePath, protocolID);
    return protocol && protocol->Num == kNumber;
}

} // namespace QuickInstruction

} // namespace Orven02
