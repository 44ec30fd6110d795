#pragma once

// A window of a fixed design size keeps that size unless its controls need
// more (a larger font or screen scale, a longer text): then it takes what
// they need, so that nothing in it is cut off.

class QSize;
class QWidget;

namespace DialogSize {

// Call once the window's controls and texts are in place.
void fixAtLeast(QWidget &window, const QSize &designSize);
// The same size to start with, and the least the user may make the window.
void openAtLeast(QWidget &window, const QSize &designSize);

} // namespace DialogSize
