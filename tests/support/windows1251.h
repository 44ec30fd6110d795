#pragma once

// A text in Windows-1251 for the tests' fixtures and expected bytes, made
// apart from the program's own table: by ICU in Debian's Qt, by the system's
// code page 1251 on Windows, whose Qt has no ICU.

#include <QByteArray>
#include <QString>

QByteArray toWindows1251(const QString &text);
