/*
 * Adds a wait cursor only when no override cursor is set, so repeated calls do not pile up.
 */
#include "busycursor.h"

#include <QApplication>

namespace BusyCursor {

void set(bool busy)
{
    if (busy) {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Empties the whole stack, overrides set elsewhere included.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace BusyCursor
