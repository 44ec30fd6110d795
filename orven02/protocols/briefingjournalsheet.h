#pragma once

// The exported briefing journal: its title, the organization, the division
// and the period above the columns, a row per briefed person, the date a
// date cell, the signature cells framed and tall enough to sign in.

#include "briefingjournal.h"

#include "spreadsheet/sheet.h"

namespace Orven02 {

Spreadsheet::Sheet buildJournalSheet(const Journal &journal);

} // namespace Orven02
