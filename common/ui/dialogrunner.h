#pragma once

// Every modal dialog opened by a command runs through here, so that tests
// can drive the dialog themselves instead of blocking on exec().

#include <functional>

class QDialog;

namespace DialogRunner {

// Runs the dialog modally and returns its result.
int exec(QDialog &dialog);

// Tests: the handler gets the dialog (already built) and returns the result
// to report; an empty handler restores the modal run.
using Handler = std::function<int(QDialog &)>;
void setHandler(Handler handler);

} // namespace DialogRunner
