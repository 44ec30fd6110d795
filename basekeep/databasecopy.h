#pragma once

// The byte copies of the database file that backup and restore make.

#include <QString>

namespace DatabaseCopy {

enum class ModificationTime { Now, Source };

// Copies source to target byte for byte. The source gets three attempts to
// open, 10 ms apart. The copy is written to a temporary file beside the
// target, which replaces the target only once the copy is complete: a failed
// copy leaves any previous target intact and no partial file behind.
// Returns false on any failure; throws nothing.
bool copyFile(const QString &source, const QString &target, ModificationTime time);

} // namespace DatabaseCopy
