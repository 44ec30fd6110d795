#pragma once

// The export of the control table from its grid on the page.

class StringGrid;

namespace Orven02 {

// Asks for the file (CSV allowed) and writes the grid's sheet into it.
void ExportControlTable(const StringGrid &sgrdControl);

} // namespace Orven02
