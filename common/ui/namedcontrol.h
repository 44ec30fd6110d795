#pragma once

// A control built in code gets its name, so that tests find it by name.

#include <QString>

template <class Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
