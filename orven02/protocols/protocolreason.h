#pragma once

// prtReason keeps three texts in one column: the reason, the date of the
// order that set up the commission and that order's number, joined by "@".
// The order number never holds "@"; the reason may, and a reader then finds
// more parts than were written.

#include <QString>

namespace Orven02 {

struct ProtocolReason {
    QString reason;
    QString orderDate; // as the date box shows it; blank when no order date
    QString orderNumber;
};

namespace ProtocolReasons {

// reason@orderdate@number, always with two "@"; a blank order date is
// written as the empty date box text.
QString pack(const ProtocolReason &parts);

// Splits at every "@" and keeps empty parts: part 1 the reason, part 2 the
// order date, part 3 the order number; a missing part reads empty.
ProtocolReason unpack(const QString &stored);

// The reason as the protocol list shows it: the text before the first "@".
inline const QString kListedReasonSql = QStringLiteral(
    "CASE WHEN instr(prtReason, '@') > 0 THEN substr(prtReason, 1, instr(prtReason, '@') - 1) "
    "ELSE prtReason END AS fReason");

} // namespace ProtocolReasons

} // namespace Orven02
