#pragma once

// A CSS length as a report's style states it, in millimetres.

#include <QString>

#include <optional>

// "15mm", "1.5cm", "1in", "12pt", "96px", and a bare "0"; none for any other
// unit, a negative length or text that is no length.
std::optional<double> millimetresOf(const QString &length);
