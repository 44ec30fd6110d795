/*
 * Fixes a window's size, taking the larger value for width and height separately.
 */
#include "dialogsize.h"

#include <QWidget>

namespace DialogSize {

void fixAtLeast(QWidget &window, const QSize &designSize)
{
    // The style can change the size hint, so it is applied first.
    window.ensurePolished();
    // A design of 300x200 and a hint of 320x180 give 320x200.
    window.setFixedSize(window.minimumSizeHint().expandedTo(designSize));
}

} // namespace DialogSize
