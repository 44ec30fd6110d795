/*
 * Gives the shared hand-over variables their single definitions; all of them start at 0 or empty,
 * so nothing counts as chosen until some code assigns it.
 */
#include "handover.h"

namespace Orven02 {

qint64 CurrentDivisionID = 0;
qint64 ChoiceDivisionID = 0;
QString ChoiceDivisionTitle;

qint64 CurrentPersonID = 0;
QString CurrentPersonName;
qint64 NewPersonDivisionID = 0;
QString ChoicePersonTblNum;
int ChoicePersonRow = 0;
QList<TChosenPerson> ChoicePersons;

qint64 CurrentLicenceID = 0;
TProfession ChoiceProfession;

qint64 CurrentInstructionID = 0;
QString CurrentInstructionTitle;
qint64 CurrentThemeID = 0;

qint64 CurrentProtocolID = 0;

qint64 CurrentTaskID = 0;

} // namespace Orven02
