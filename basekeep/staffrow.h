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
    // For the register of trained persons, all optional: given a default,
    // so that a row may be listed up to the hire date.
    QString snils{}; // as written in the list, with or without separators
    QString citizenship{};
    QString foreignSnils{};
};

using StaffRows = QList<StaffRow>;

} // namespace BaseKeep
