/*
 * Reads the topics of one instruction through a dataset of its own and puts totals of minutes into
 * words. Both reads share dtsThemes: each sets its statement, opens it and closes it before
 * returning, so they can follow one another in either order.
 */
#include "dmdExport.h"

#include "themetotals.h"

#include "kit/appsettings.h"

namespace Orven02 {

namespace {

QString twoDigitMinutes(int totalMinutes)
{
    return QStringLiteral("%1").arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TdmExport::TdmExport()
{
    // The path is taken once, so AppSetings.DataBasePath has to be set before the object is made.
    dtsThemes.setFileName(AppSetings.DataBasePath);
    dtsThemes.setTableName(QStringLiteral("tblThemes"));
}

int TdmExport::TotalDuration(const QString &insID)
{
    dtsThemes.setSQL(QStringLiteral("SELECT SUM(thmDuration) AS Ttl FROM tblThemes WHERE thmInsID = ?1"), {insID});
    dtsThemes.open();
    const TSqlite3Dataset::Field total = dtsThemes.fieldByName(QStringLiteral("Ttl"));
    // SUM over no rows still returns one row, holding NULL, hence the test.
    const int minutes = total.isNull() ? 0 : int(total.asInteger());
    dtsThemes.close();
    return minutes;
}

QList<ExportTopic> TdmExport::Topics(const QString &insID)
{
    dtsThemes.setSQL(QStringLiteral("SELECT * FROM tblThemes WHERE thmInsID = ?1 ORDER BY thmID"), {insID});
    dtsThemes.open();
    QList<ExportTopic> topics;
    for (dtsThemes.first(); !dtsThemes.eof(); dtsThemes.next()) {
        topics.append({dtsThemes.fieldByName(QStringLiteral("thmTitle")).asString(),
                       dtsThemes.fieldByName(QStringLiteral("thmDescribe")).asString(),
                       countedMinutes(dtsThemes.fieldByName(QStringLiteral("thmDuration")).value())});
    }
    dtsThemes.close();
    return topics;
}

QString programmeTotalText(int totalMinutes)
{
    // 65 minutes give "1 ч. 05 мин."; 0 is written out as "0 ч. 00 мин.", unlike in the protocol's
    // volume.
    return QStringLiteral("%1 ч. %2 мин.").arg(totalMinutes / 60).arg(twoDigitMinutes(totalMinutes));
}

QString protocolVolumeText(int totalMinutes)
{
    // A zero total leaves a gap to fill in by hand.
    if (totalMinutes == 0)
        return QStringLiteral("в объеме ______часов");
    return QStringLiteral("в объеме %1 час.%2 мин.").arg(totalMinutes / 60).arg(twoDigitMinutes(totalMinutes));
}

} // namespace Orven02
