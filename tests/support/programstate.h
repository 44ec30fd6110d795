#pragma once

// The process-wide state of Orven02 that one test could leave to the next:
// the hand-over variables back to nothing chosen, and the dialogs that pages
// open connected as the main window connects them.
void resetProgramState();
