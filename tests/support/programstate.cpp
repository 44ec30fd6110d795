/*
 * Puts the hand-over variables of Orven02 back to zero, empty texts and empty lists; being
 * globals, they outlive the test that set them.
 */
#include "programstate.h"

#include "kit/handover.h"

using namespace Orven02;

void resetProgramState()
{
    CurrentDivisionID = ChoiceDivisionID = CurrentPersonID = CurrentLicenceID = CurrentProtocolID = 0;
    CurrentInstructionID = CurrentThemeID = CurrentTaskID = 0;
    ChoiceDivisionTitle.clear();
    CurrentPersonName.clear();
    CurrentInstructionTitle.clear();
    ChoicePersonTblNum.clear();
    ChoicePersonRow = 0;
    ChoicePersons.clear();
    ChoiceProfession = TProfession();
    NewPersonDivisionID = 0;
}
