/*
 * Reads the main program's settings file and reduces one flag in it to the rule by which commands
 * build the control table.
 */
#include "programsettings.h"

#include "data/programdatabase.h"
#include "kit/settingsfile.h"

namespace Orvenctl {

Orven02::RequirementRule requirementRule(const Context &context)
{
    Orven02::TAppSetings settings;
    Orven02::readSettings(ProgramDatabase::settingsFile(context.programFolder), settings);
    return settings.ConsiderInstructionProfessions ? Orven02::RequirementRule::ByProfession
                                                   : Orven02::RequirementRule::Everyone;
}

} // namespace Orvenctl
