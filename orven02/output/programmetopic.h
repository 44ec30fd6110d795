#pragma once

// One topic of an instruction's programme as the printed programme and its
// spreadsheet show it.

#include <QString>

namespace Orven02 {

struct ProgrammeTopic {
    QString title;
    QString describe;
    QString duration; // as stored, printed as it is
    int minutes = 0; // whole minutes, as the spreadsheet counts them
};

} // namespace Orven02
