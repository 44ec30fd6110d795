#pragma once

// Reading a member of a libgsf container (a ZIP part, an OLE2 stream) whole,
// in pieces of 1 MiB, so that memory grows with what the member really holds
// rather than with the size a damaged or hostile file claims for it.

#include <QByteArray>
#include <QString>

typedef struct _GError GError;
typedef struct _GsfInput GsfInput;

namespace Spreadsheet {

// Far above the parts of any staff list.
constexpr qint64 kLargestMember = 256 * 1024 * 1024;

// The file as a libgsf input; throws AppError naming it when it cannot be opened.
GsfInput *openFileInput(const QString &filePath);

// libgsf's message, the error freed.
QString messageOf(GError *error);

// The member's bytes. Throws AppError naming the file and the member when it
// claims more than kLargestMember or cannot be read.
QByteArray readWholeMember(GsfInput *member, const QString &memberName, const QString &filePath);

} // namespace Spreadsheet
