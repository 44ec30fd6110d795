/*
 * Runs a step once, after a widget's first show or paint event. A watcher filters the widget's
 * events, notes the first awaited one in a property that wasShown() reads, and queues the step for
 * the event loop.
 */
#include "firstshown.h"

#include "ui/handlerguard.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace Orven02 {

namespace FirstShown {

namespace {

const char *const kShown = "shownOnScreen";

class Watcher final : public QObject {
public:
    // The widget is the watcher's parent, so a widget that never gets the event still frees its
    // watcher.
    Watcher(QWidget *widget, QEvent::Type awaited, std::function<void()> step)
        : QObject(widget), m_awaited(awaited), m_step(std::move(step))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != m_awaited)
            return false;
        watched->setProperty(kShown, true);
        // Taken off before the step runs, so that a second event cannot queue it again.
        watched->removeEventFilter(this);
        // The layouts of the page just shown settle after this event, and
        // the window's paint ends after it.
        QTimer::singleShot(0, this, Handlers::guarded([this] {
            m_step();
            deleteLater();
        }));
        // False lets the widget handle the event itself.
        return false;
    }

private:
    QEvent::Type m_awaited;
    std::function<void()> m_step;
};

} // namespace

void whenFirstShown(QWidget *widget, std::function<void()> step)
{
    new Watcher(widget, QEvent::Show, std::move(step));
}

void whenFirstPainted(QWidget *widget, std::function<void()> step)
{
    new Watcher(widget, QEvent::Paint, std::move(step));
}

bool wasShown(const QWidget *widget)
{
    return widget->property(kShown).toBool();
}

} // namespace FirstShown

} // namespace Orven02
