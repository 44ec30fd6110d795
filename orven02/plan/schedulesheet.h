#pragma once

// The schedule as a spreadsheet: the approval lines of the organization's
// head, the title and period, the captions, then per instruction its counts
// per month and in all, and with names a row of the persons under it.

#include "planschedule.h"

#include "kit/appsettings.h"
#include "spreadsheet/sheet.h"

namespace Orven02 {

// "с 01.02.2027 по 28.02.2027".
QString periodText(const PlanPeriod &period);

Spreadsheet::Sheet buildScheduleSheet(const PlanSchedule &schedule, const TOrganization &organization, bool withNames);

} // namespace Orven02
