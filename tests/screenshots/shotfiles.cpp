/*
 * Ends a run with a reason on stderr and status 1, or saves a picture and prints its path.
 */
#include "shotfiles.h"

#include <cstdio>
#include <cstdlib>

void fail(const QString &why)
{
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(why));
    std::exit(1);
}

void save(const QPixmap &picture, const QString &path)
{
    if (!picture.save(path))
        fail(QStringLiteral("cannot write %1").arg(path));
    std::printf("%s\n", qPrintable(path));
}
