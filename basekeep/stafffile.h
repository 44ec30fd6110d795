#pragma once

// Staff lists in files: which reader a path calls for, and the persons a
// workbook or a CSV file holds.
//
// Workbook rows: A personnel number, B full name, C profession, D division,
// E hire date, and optional for the register of trained persons F СНИЛС,
// G citizenship, H a foreign worker's number; the first row is a heading,
// not a person. CSV lines: field 6
// hire date, 10 full name, 24 division, 30 profession, and optional 31
// СНИЛС, 32 citizenship, 33 a foreign worker's number; every line is a
// person, numbered by the prefix and its line number.

#include "staffrow.h"

#include <optional>

namespace BaseKeep {

enum class StaffFileKind { Xls, Xlsx, Csv };

// By the extension of the path, letter case included: ".XLSX" is none.
std::optional<StaffFileKind> staffFileKind(const QString &path);

// The persons below the heading row; nullopt when cell A1 is empty and so
// nothing was read. Throws AppError when the workbook cannot be read.
std::optional<StaffRows> readStaffWorkbook(const QString &path, StaffFileKind kind);

// Throws AppError when the file cannot be read.
StaffRows readStaffCsv(const QString &path, const QString &tblNumPrefix);

} // namespace BaseKeep
