#pragma once

// What the picture programs share: ending the run with a reason, and a
// picture saved with its path printed.

#include <QPixmap>
#include <QString>

[[noreturn]] void fail(const QString &why);
void save(const QPixmap &picture, const QString &path);
