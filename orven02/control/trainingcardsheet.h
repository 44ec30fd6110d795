#pragma once

// The training card as a spreadsheet: the person, then the instructions
// with their states coloured as on screen, then the documents.

#include "trainingcard.h"

#include "spreadsheet/sheet.h"

namespace Orven02 {

Spreadsheet::Sheet buildTrainingCardSheet(const TrainingCard &card);

} // namespace Orven02
