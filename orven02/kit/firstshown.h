#pragma once

// A widget inside a page that was never shown has a made-up size (the page's
// construction size), so nothing may be measured from it. These tell whether
// a widget has been on screen, and run a step once it first is, or once it
// has first been painted.

#include <functional>

class QWidget;

namespace Orven02 {

namespace FirstShown {

// Runs the step (through the handler guard) the first time the widget is
// shown, once the window has laid it out at its real size.
void whenFirstShown(QWidget *widget, std::function<void()> step);

// Runs the step (through the handler guard) after the widget's first paint
// has ended: what the step does comes after a picture of the widget.
void whenFirstPainted(QWidget *widget, std::function<void()> step);

// True once a widget given to whenFirstShown() has been on screen.
bool wasShown(const QWidget *widget);

} // namespace FirstShown

} // namespace Orven02
