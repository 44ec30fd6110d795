#pragma once

// One person of a staff list, as the import grid holds it and the import
// writes it.

#include <QList>
#include <QString>

namespace BaseKeep {

struct StaffRow {
    QString tblNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString profession;
    QString division;
    QString hireDay; // dd.mm.yyyy or empty
};

using StaffRows = QList<StaffRow>;

} // namespace BaseKeep
