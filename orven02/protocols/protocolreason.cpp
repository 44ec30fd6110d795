/*
 * Joins a protocol's reason, order date and order number into one text and splits it again,
 * relying on the same fixed order both ways.
 */
#include "protocolreason.h"

#include "data/conventions.h"

#include <QStringList>

namespace Orven02 {

namespace ProtocolReasons {

namespace {
const QChar kSeparator = QLatin1Char('@');
}

QString pack(const ProtocolReason &parts)
{
    const QString orderDate = Conventions::isBlankDate(parts.orderDate) ? Conventions::kBlankDateText : parts.orderDate;
    return parts.reason + kSeparator + orderDate + kSeparator + parts.orderNumber;
}

ProtocolReason unpack(const QString &stored)
{
    const QStringList parts = stored.split(kSeparator);
    // value() returns an empty string past the end, so a text without a separator comes back as
    // the reason alone.
    return {parts.value(0), parts.value(1), parts.value(2)};
}

} // namespace ProtocolReasons

} // namespace Orven02
