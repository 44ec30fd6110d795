#pragma once

// orven.ini: the settings record between runs. Sections and keys follow the
// record's field names; the file is written in one fixed order.

#include "appsettings.h"

namespace Orven02 {

// Fills every field kept in the file: a missing file, section or key, or an
// integer key whose text is not a number, gives the field its default; a
// list keeps the entries that read well.
// Nothing is clamped. AppPath and DataBasePath keep their values.
void readSettings(const QString &iniPath, TAppSetings &settings);

// Writes every key, DataBasePath included, replacing the file; a list key
// only when the list holds something. Throws
// AppError naming the file when it cannot be written; the previous file then
// stays as it was.
void writeSettings(const QString &iniPath, const TAppSetings &settings);

} // namespace Orven02
