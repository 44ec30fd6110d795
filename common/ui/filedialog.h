#pragma once

// The open and save dialogs of the programs. Where Qt draws the dialog
// itself (no native one on the platform), the list's dates follow the
// program's Russian locale rather than the system's: Qt's own model formats
// them in the system's.

#include "messages.h"

#include <QFileDialog>

#include <memory>

std::unique_ptr<QFileDialog> makeFileDialog(FileDialogKind kind, const QString &caption, const QString &filter,
                                            const QString &proposed, QWidget *parent = nullptr);
