#pragma once

// The attendance sheet of a planned protocol (temples/attendance.html): its
// examined persons with their division and profession and an empty column
// for each to sign.

#include "kit/appsettings.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace Orven02 {

// One examined person of the sheet with the division the person is in.
struct AttendancePerson {
    QString name;
    QString division;
    QString profession;
};

struct AttendanceSheet {
    QString instruction;
    QString date; // dd.mm.yyyy
    QList<AttendancePerson> persons;
};

// The sheet of a stored protocol's examined persons; nothing when there is
// no such protocol.
std::optional<AttendanceSheet> readAttendanceSheet(const QString &databasePath, qint64 organizationId,
                                                   qint64 protocolId);

QList<QByteArray> attendancePieces(const QString &appPath, const AttendanceSheet &sheet,
                                   const TOrganization &organization);

} // namespace Orven02
