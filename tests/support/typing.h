#pragma once

// Types text into a widget key by key, as a user would; unlike
// QTest::keyClicks it also types Cyrillic letters.

#include <QTest>

inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
