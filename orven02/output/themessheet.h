#pragma once

// The programme of an instruction as a spreadsheet: the head's approval,
// the title, the topics with their minutes and total, and the person
// responsible for labour protection.

#include "programmetopic.h"

#include "kit/appsettings.h"
#include "spreadsheet/sheet.h"

#include <QList>
#include <QString>

namespace Orven02 {

// The sheet "Темы инструктажа" of the instruction titled title.
Spreadsheet::Sheet buildThemesSheet(const QString &title, const QList<ProgrammeTopic> &topics,
                                    const TOrganization &organization);

} // namespace Orven02
