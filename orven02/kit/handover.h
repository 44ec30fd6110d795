#pragma once

// What a caller hands to a dialog and the dialog hands back: process-wide,
// 0 meaning new or nothing chosen.

#include <QList>
#include <QString>

namespace Orven02 {

struct TProfession {
    qint64 ID = 0;
    QString Title;
};

extern qint64 CurrentDivisionID;
extern qint64 ChoiceDivisionID;
extern QString ChoiceDivisionTitle;

extern qint64 CurrentPersonID;
extern QString CurrentPersonName;
// The division a new person's card starts in (the one chosen in the tree);
// the card sets it back to 0 when it closes.
extern qint64 NewPersonDivisionID;
extern QString ChoicePersonTblNum;
extern int ChoicePersonRow;

// A person as the chooser hands it over.
struct TChosenPerson {
    qint64 ID = 0;
    QString Name;
    QString TblNum;
    QString Profession;
};
// Every person chosen at once, in list order (several where the caller lets
// the chooser select several).
extern QList<TChosenPerson> ChoicePersons;

extern qint64 CurrentLicenceID;
extern TProfession ChoiceProfession;

extern qint64 CurrentInstructionID;
extern QString CurrentInstructionTitle;
extern qint64 CurrentThemeID;

// 0 new, positive edit, negative a new protocol copied from the protocol
// whose key is the absolute value.
extern qint64 CurrentProtocolID;

extern qint64 CurrentTaskID;

} // namespace Orven02
