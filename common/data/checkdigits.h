#pragma once

// The numbers the register of trained persons takes, with their check
// digits: a person's СНИЛС (stored as its eleven digits, shown as
// XXX-XXX-XXX XX) and an organization's ИНН (ten or twelve digits).

#include <QString>

namespace Snils {

// The digits of a typed number, separators dropped; what is left when
// anything else than digits, blanks and dashes was typed is not a number
// and gives an empty text.
QString digitsOf(const QString &typed);
// Eleven digits whose last two are the check number of the first nine.
// Numbers up to 001-001-998 were given before the check number existed and
// pass with any.
bool isValid(const QString &digits);
// XXX-XXX-XXX XX for eleven digits; anything else as it is.
QString shown(const QString &digits);
// The message refusing a typed number; empty when it may be stored (an
// empty field included).
QString problemOf(const QString &typed);

} // namespace Snils

namespace Inn {

// Ten digits (an organization) or twelve (an individual entrepreneur) with
// their check digits right.
bool isValid(const QString &digits);
// The message refusing a typed number; empty when it may be stored.
QString problemOf(const QString &typed);

} // namespace Inn
