#pragma once

// The file the register of trained persons imports (its schema 1.0.9):
// RegistrySet of RegistryRecord, at most 5,000 records a file, UTF-8, no
// namespace. The trainer is the organization itself: it tests its own staff.

#include "registerrecords.h"

#include <QByteArray>
#include <QStringList>

namespace Orven02 {

namespace RegisterXml {

inline constexpr int kRecordsPerFile = 5000;

// One file's content; records must hold 1 to kRecordsPerFile records.
QByteArray document(const QList<RegisterRecord> &records);

// The files for the records: the path itself when they fit into one,
// else "name-1.xml", "name-2.xml", ... beside it.
QStringList filePaths(const QString &path, qsizetype recordCount);

// Writes the files, each whole or not at all (a failure keeps the file
// that was there), and returns their paths. Throws AppError naming the file.
QStringList write(const QString &path, const QList<RegisterRecord> &records);

} // namespace RegisterXml

} // namespace Orven02
