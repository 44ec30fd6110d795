/*
 * Makes a window a Qt::Tool and gives it an event filter, which it owns, that activates it on each
 * Show event.
 */
#include "toolwindow.h"

#include <QEvent>
#include <QWidget>

namespace {

class ActivateOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QWidget *>(watched)->activateWindow();
        return false;
    }
};

} // namespace

void makeToolWindow(QWidget *window)
{
    // Changing the flag hides a visible window, so call this before showing it.
    window->setWindowFlag(Qt::Tool);
    window->installEventFilter(new ActivateOnShow(window));
}
