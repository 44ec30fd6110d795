/*
 * Sizes a window to the larger, in width and height separately, of its design size and its minimum
 * size hint.
 */
#include "dialogsize.h"

#include <QWidget>

namespace DialogSize {

namespace {

QSize leastSize(QWidget &window, const QSize &designSize)
{
    // Applies style and font before measuring; an earlier hint could be too small.
    window.ensurePolished();
    return window.minimumSizeHint().expandedTo(designSize);
}

} // namespace

void fixAtLeast(QWidget &window, const QSize &designSize)
{
    window.setFixedSize(leastSize(window, designSize));
}

void openAtLeast(QWidget &window, const QSize &designSize)
{
    const QSize least = leastSize(window, designSize);
    window.setMinimumSize(least);
    window.resize(least);
}

} // namespace DialogSize
