#pragma once

// orvenctl export register: the register of trained persons' file of the
// protocols of a period, as the protocols page writes it.

#include "commandline.h"

namespace Orvenctl {

// The period comes from the export command's --from and --to.
// Writes the complete records of the period (of --instruction when given)
// to the file, naming the files written on out and each incomplete record
// held back on err. Throws AppError when no record is complete.
int exportRegister(const CommandLine &commandLine, const QString &databasePath, const QString &instructionOption,
                   const QString &outputOption, const Context &context);

} // namespace Orvenctl
