/*
 * Puts together a protocol's heading: most values are copied, while the date and the order
 * reference are composed as text.
 */
#include "protocolheader.h"

#include "htmlreport.h"

#include "data/conventions.h"

namespace Orven02 {

TProtocol protocolHeader(const QString &number, QDate date, const QString &instruction, const QString &division,
                         const QString &orderDate, const QString &orderNumber, const QString &reason)
{
    TProtocol protocol;
    protocol.Num = number;
    // 9 May 2024 gives «09» мая 2024; an invalid date makes genitiveMonth() throw.
    protocol.Date = QStringLiteral("«%1» %2 %3")
                        .arg(date.toString(QStringLiteral("dd")), HtmlReport::genitiveMonth(date.month()),
                             date.toString(QStringLiteral("yyyy")));
    protocol.Instruction = instruction;
    protocol.Division = division;
    // Without an order date the whole reference becomes a form to fill in by hand, and orderNumber
    // is not used.
    protocol.Order = Conventions::isBlankDate(orderDate)
        ? QStringLiteral("от «_____» __________________ 20_______г. № _________")
        : QStringLiteral("от %1 г. № %2").arg(orderDate, orderNumber);
    protocol.Reason = reason;
    return protocol;
}

} // namespace Orven02
