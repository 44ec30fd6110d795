#pragma once

// What the main program in the folder is set to, where a command must
// answer as the program would.

#include "commandline.h"

#include "control/controltable.h"

namespace Orvenctl {

// Whether the instructions' professions are considered (orven.ini).
Orven02::RequirementRule requirementRule(const Context &context);

} // namespace Orvenctl
