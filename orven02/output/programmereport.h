#pragma once

// The printed programme of an instruction: its topics with their durations
// and the approval block of the organization's head.

#include "kit/appsettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
class TSqlite3Dataset;

namespace Orven02 {

struct ProgrammeTopic {
    QString title;
    QString describe;
    QString duration;
};

struct ProgrammeData {
    TOrganization organization;
    QString instructionTitle;
    QList<ProgrammeTopic> topics;
    int totalMinutes = 0;
};


// The instruction's topics in key order, as the programme prints them.
QList<ProgrammeTopic> programmeTopics(TSqlite3Dataset &dataset, qint64 insID);

// The pieces of the page, in order. Throws AppError when a template cannot be read.
QList<QByteArray> programmePieces(const QString &appPath, const ProgrammeData &data);

} // namespace Orven02
