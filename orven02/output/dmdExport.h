#pragma once

// The export's own reads of an instruction's topics, made for one export and
// freed at its end, and the ways the exports write a total of minutes.

#include "data/dataset.h"

#include <QList>
#include <QString>

namespace Orven02 {

struct ExportTopic {
    QString Title;
    QString Describe;
    int Minutes = 0;
};

class TdmExport {
public:
    TdmExport();

    // Total minutes of the instruction's topics; 0 when it has none.
    int TotalDuration(const QString &insID);
    // The instruction's topics in key order.
    QList<ExportTopic> Topics(const QString &insID);

    TSqlite3Dataset dtsThemes;
};

// "1 ч. 35 мин.": the programme's total.
QString programmeTotalText(int totalMinutes);
// "в объеме 1 час.35 мин.", or "в объеме ______часов" for 0: the protocol's volume.
QString protocolVolumeText(int totalMinutes);

} // namespace Orven02
