#pragma once

// orvenctl run in this process on a program folder, its exit code and both
// outputs kept.

#include "orvenctl.h"

#include <QTextStream>

struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

inline Outcome orvenctl(const QStringList &arguments, const QString &programFolder)
{
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.code = Orvenctl::run(arguments, programFolder, out, err);
    out.flush();
    err.flush();
    return outcome;
}
