#pragma once

// The reason of a failed write as the user reads it: a full disk (or a file
// grown past what the system allows) is named as such, anything else
// with the system's own words.

#include <QString>

namespace WriteFailure {

// "диск заполнен".
QString diskFull();

// True for the error numbers of a write that found no room.
bool isDiskFull(int error);

// The error number of the file operation that has just failed. Windows
// tells a full disk by its own code, not errno: that is given as ENOSPC.
int lastError();

// "диск заполнен" for a full disk, otherwise "ошибка записи (detail)".
QString reason(int error, const QString &detail);

} // namespace WriteFailure
