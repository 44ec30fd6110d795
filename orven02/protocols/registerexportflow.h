#pragma once

// Writing the register's file from the windows: the records are read and
// checked first, every incomplete one listed in one window with the choice
// to write the complete ones only; then the file is chosen and written, and
// what was written is told.

#include "registerrecords.h"

namespace Orven02 {

namespace RegisterExportFlow {

// The records of the current organization's chosen protocols.
void run(const RegisterSelection &selection);

// Asks for the register's file (CSV or its XML listing), fills the numbers
// into the protocol rows and tells how many, listing the lines that matched
// no row.
void readNumbersBack();

} // namespace RegisterExportFlow

} // namespace Orven02
