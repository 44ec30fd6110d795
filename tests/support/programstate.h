#pragma once

// The process-wide state of Orven02 that one test could leave to the next:
// the hand-over variables, back to nothing chosen.
void resetProgramState();
