/*
 * Hands Orvenctl::run the arguments without the program's name, the program folder and both
 * streams, then flushes them and returns its code.
 */
#include "orvenctl.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = Orvenctl::run(application.arguments().mid(1),
                                   QCoreApplication::applicationDirPath() + QDir::separator(), out, err);
    out.flush();
    err.flush();
    return code;
}
