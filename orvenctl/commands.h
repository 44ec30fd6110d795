#pragma once

// The commands of orvenctl, each given its arguments with its own name
// first. Each returns an exit code or throws: UsageError for a bad usage,
// AppError for a refused input.

#include "commandline.h"

namespace Orvenctl {

int messagesCommand(const QStringList &arguments, const Context &context);
int exportCommand(const QStringList &arguments, const Context &context);
int backupCommand(const QStringList &arguments, const Context &context);
int restoreCommand(const QStringList &arguments, const Context &context);
int compactCommand(const QStringList &arguments, const Context &context);
int checkCommand(const QStringList &arguments, const Context &context);
int upgradeCommand(const QStringList &arguments, const Context &context);
int importCommand(const QStringList &arguments, const Context &context);
int copyCommand(const QStringList &arguments, const Context &context);
int planCommand(const QStringList &arguments, const Context &context);

} // namespace Orvenctl
