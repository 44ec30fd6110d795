#pragma once

namespace Orven02 {

// Commands that add data for the current organization refuse while there is
// none: they warn "Не выбрана текущая организация!" and do nothing.
// Returns true when a current organization is chosen.
bool requireCurrentOrganization();

} // namespace Orven02
