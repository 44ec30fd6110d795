#pragma once

// The header texts of a protocol as the editor's controls hold them, handed
// to the protocol export together with the persons and commission grids.

#include <QDate>
#include <QString>

namespace Orven02 {

struct TProtocol {
    QString Num;         // protocol number
    QString Date;        // the protocol date written out: «05» марта 2021
    QString Instruction; // instruction title
    QString Division;    // division title
    QString Order;       // the order line: "от 15.01.2021 г. № 12", or the blank line to fill in by hand
    QString Reason;      // the reason of the test
};

// The header as the documents write it: the date in words, and the order
// line, or a blank line to fill in by hand when the order has no date.
// orderDate: dd.mm.yyyy, or a blank date.
TProtocol protocolHeader(const QString &number, QDate date, const QString &instruction, const QString &division,
                         const QString &orderDate, const QString &orderNumber, const QString &reason);

} // namespace Orven02
