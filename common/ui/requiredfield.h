#pragma once

// A field that a save needs filled in, such as a name: a blank one (spaces
// only count as blank) is refused with the warning, and the focus goes into
// the field so that the user can type it at once.

#include <QString>

class QLineEdit;

namespace RequiredField {

// False (after the warning) when the field is blank.
bool filled(QLineEdit *field, const QString &warning);

} // namespace RequiredField
