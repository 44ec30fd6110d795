#pragma once

// The quick instruction: one person given one instruction, recorded without
// a commission as a protocol of its own kind. Its number is the mark
// "инструктаж", so the protocol list leaves it out and the control table
// refuses to open it; it counts as passed all the same.

#include <QString>

namespace Orven02 {

namespace QuickInstruction {

inline const QString kNumber = QStringLiteral("инструктаж");
inline const QString kReason = QStringLiteral("Очередная");
inline const QString kDoneStatus = QStringLiteral("Исполнен");
inline const QString kPassed = QStringLiteral("Сдано");

// Writes the protocol (status "Исполнен", no division, reason "Очередная")
// and the person's passed row in one transaction; returns the new
// protocol's key. Throws AppError when dateText is not a date; nothing is
// written then.
qint64 record(const QString &databasePath, qint64 orgID, qint64 personID, qint64 instructionID,
              const QString &dateText);

// True when the protocol carries exactly the quick-instruction mark.
bool isQuickInstruction(const QString &databasePath, qint64 protocolID);

} // namespace QuickInstruction

} // namespace Orven02
