#pragma once

// Before an import writes persons or default instructions the organization
// has already, the user says whether to add them again or skip them.

#include "staffpresent.h"

#include <optional>

namespace BaseKeep {

// One question for the persons, one for the default instructions (when
// they are to be written), each only when the organization has some of
// them. Empty when the user cancels the import.
std::optional<RepeatedRows> askAboutRepeats(const PresentInOrganization &present, const QString &organization,
                                            bool withDefaultInstructions);

} // namespace BaseKeep
