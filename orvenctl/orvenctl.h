#pragma once

// orvenctl: the programs' work without a window, for scheduled jobs and
// administrators. `orvenctl --help` lists the commands.

#include <QStringList>
#include <QTextStream>

namespace Orvenctl {

// arguments: the command and its arguments, without the program's name.
// programFolder: where the program lies, with a trailing separator.
int run(const QStringList &arguments, const QString &programFolder, QTextStream &out, QTextStream &err);

} // namespace Orvenctl
