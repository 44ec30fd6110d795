#include "orvenctl.h"

#include "system/standardstream.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char **argv)
{
    // Qt takes the arguments from the wide command line on Windows, so a
    // name outside the ANSI code page arrives whole.
    QCoreApplication application(argc, argv);
    StandardStream output(StandardStream::Output);
    StandardStream errors(StandardStream::Error);
    QTextStream out(&output);
    QTextStream err(&errors);
    const int code = Orvenctl::run(application.arguments().mid(1),
                                   QCoreApplication::applicationDirPath() + QDir::separator(), out, err);
    out.flush();
    err.flush();
    return code;
}
