#pragma once

namespace Orven02 {

// Runs the main program: splash, main window, event loop.
int runOrven02(int argc, char **argv);

} // namespace Orven02
