#pragma once

namespace Orven02 {

// Connects the dialogs that pages open through the kit's openers to the
// real windows; called once at start, and by tests that open them.
void connectDialogOpeners();

} // namespace Orven02
