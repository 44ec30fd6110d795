#pragma once

// The organizations of the database offered in a box, by short name, each
// item carrying its key.

#include <QString>

class QComboBox;

namespace BaseKeep {

// Adds every organization in the table's order. Throws AppError when the
// database cannot be read.
void fillOrganizationBox(QComboBox &box, const QString &databaseFile);

} // namespace BaseKeep
