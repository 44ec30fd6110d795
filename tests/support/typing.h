#pragma once

// Types text into a widget key by key, as a user would; unlike
// QTest::keyClicks it also types Cyrillic letters.

#include <QTest>

inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Retypes a line as a hurried user does: everything selected and deleted,
// the cursor sent to the end, then the text typed key by key.
inline void retype(QWidget *line, const QString &text)
{
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClick(line, Qt::Key_End);
    typeText(line, text);
}
