#pragma once

namespace BusyCursor {

// Shows the hourglass over the whole program, or the normal cursor again.
// Not nested: the last call wins, whatever came before.
void set(bool busy);

} // namespace BusyCursor
