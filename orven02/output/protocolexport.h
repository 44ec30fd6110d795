#pragma once

// The export of a protocol from the protocol editor.

#include "protocolheader.h"

class StringGrid;

namespace Orven02 {

// Asks for the file (no CSV) and writes the protocol of the current
// organization; totalMinutes: the instruction's programme, 0 without topics.
void ExportProtocol(const TProtocol &protocol, const StringGrid &sgdPersons, const StringGrid &sgdCommission,
                    int totalMinutes);

} // namespace Orven02
