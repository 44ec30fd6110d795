#pragma once

// The printed programme of an instruction: its topics with their durations
// and the approval block of the organization's head.

#include "programmetopic.h"

#include "kit/appsettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Orven02 {

struct ProgrammeData {
    TOrganization organization;
    QString instructionTitle;
    QList<ProgrammeTopic> topics;
    int totalMinutes = 0;
};

// The pieces of the page, in order. Throws AppError when a template cannot be read.
QList<QByteArray> programmePieces(const QString &appPath, const ProgrammeData &data);

} // namespace Orven02
