#pragma once

// A finished file put in the place of another in one step, the old one
// replaced. On Windows a file that another program holds open (a workbook
// open in Excel) cannot be replaced; that is told apart from a
// write-protected file, so that the user can be asked to close it.

#include <QString>

namespace FileReplace {

enum class Outcome { Replaced, TargetOpenElsewhere, Refused };

Outcome replace(const QString &source, const QString &target);

} // namespace FileReplace
