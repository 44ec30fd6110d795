#pragma once

// Drop-down lists of keyed titles (instructions, divisions): each entry
// carries its row's key.

#include "protocolstore.h"

class QComboBox;

namespace Orven02 {

namespace ChoiceList {

// Replaces the entries; the first is selected when there is one.
void fill(QComboBox *box, const QList<Choice> &choices);
// Selects the entry with that key; without one the selection stays.
void select(QComboBox *box, qint64 id);
// The selected entry's key, 0 when nothing is selected.
qint64 chosenID(const QComboBox *box);

} // namespace ChoiceList

} // namespace Orven02
