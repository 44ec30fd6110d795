/*
 * Processes events until the condition holds, then runs a nested loop until the event dispatcher
 * is about to block, having nothing left to handle.
 */
#include "idleloop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

namespace BenchClock {

void runUntilIdle(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QEventLoop loop;
    // Queued, so that quit is delivered as an event inside the running loop.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
}

} // namespace BenchClock
