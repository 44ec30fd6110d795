#pragma once

// The protocol of a knowledge test as a spreadsheet, from the protocol
// editor's header texts and the cells of its persons and commission grids.

#include "protocolheader.h"

#include "data/textgrid.h"
#include "kit/appsettings.h"
#include "spreadsheet/sheet.h"

namespace Orven02 {

// The sheet "Протокол". The grids' rows below their title row are read in
// the editor's columns: persons 1 number, 3 name, 4 profession, 5 result,
// 6 document; commission 2 name, 3 position (its first row the chairman).
// totalMinutes: the instruction's programme, 0 when it has no topics.
Spreadsheet::Sheet buildProtocolSheet(const TProtocol &protocol, const TextGrid &persons, const TextGrid &commission,
                                      const TOrganization &organization, int totalMinutes);

} // namespace Orven02
