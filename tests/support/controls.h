#pragma once

// Finds a window's controls and menu items by their object names, as the
// tests reach them. A name that is missing, or found more than once, fails
// the running test with that name at the caller's line, then throws: the
// lookup often sits in a helper or a dialog handler, where QFAIL could not
// stop the test, and a null pointer must not run on.

#include <QComboBox>
#include <QObject>
#include <QString>
#include <QTest>

#include <source_location>
#include <stdexcept>

class ControlNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
T *control(const QObject *window, const QString &name, std::source_location caller = std::source_location::current())
{
    const QList<T *> found = window->findChildren<T *>(name);
    if (found.size() == 1)
        return found.first();
    const QString problem = QStringLiteral("%1 %2 named \"%3\" in %4")
                                .arg(found.isEmpty() ? QStringLiteral("no") : QStringLiteral("more than one"),
                                     QLatin1String(T::staticMetaObject.className()), name,
                                     QLatin1String(window->metaObject()->className()));
    QTest::qFail(qPrintable(problem), caller.file_name(), int(caller.line()));
    throw ControlNotFound(problem.toStdString());
}

// Picks the item of that text from a drop-down list; none when no item has it.
inline void chooseItem(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}
