#pragma once

// The export of an instruction's programme from the instructions page.

#include "programmetopic.h"

#include <QList>
#include <QString>

namespace Orven02 {

// Asks for the file (no CSV) and writes the programme of the instruction
// titled title, with its topics, for the current organization.
void ExportThemes(const QString &title, const QList<ProgrammeTopic> &topics);

} // namespace Orven02
