#include "ignoreduserinput.h"

#include <QCoreApplication>
#include <QEvent>

IgnoredUserInput::IgnoredUserInput()
{
    QCoreApplication::instance()->installEventFilter(this);
}

IgnoredUserInput::~IgnoredUserInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool IgnoredUserInput::eventFilter(QObject *watched, QEvent *event)
{
    // Only what comes from the user: the program's own events still pass.
    if (event->spontaneous() && (event->isInputEvent() || event->type() == QEvent::Close))
        return true;
    return QObject::eventFilter(watched, event);
}
