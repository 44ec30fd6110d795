#pragma once

// The printed schedule (temples/plan_schedule.html, landscape), the
// organization's head approving it.

#include "planschedule.h"

#include "kit/appsettings.h"

#include <QByteArray>
#include <QList>

namespace Orven02 {

// Throws AppError when the template cannot be read.
QList<QByteArray> schedulePieces(const QString &appPath, const PlanSchedule &schedule,
                                 const TOrganization &organization, bool withNames);

} // namespace Orven02
