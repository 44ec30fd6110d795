#pragma once

namespace BaseKeep {

// Runs the service program: its window and the event loop.
int runBaseKeep(int argc, char **argv);

} // namespace BaseKeep
