#pragma once

// The default commission, kept apart from any protocol in
// database/commission.dat of the data folder: fixed records of 408 bytes
// in commission order (the first member is the chairman), no header.
//
//   offset 0    4 bytes  person id, signed 32-bit little-endian
//   offset 4    1 byte   length of the name, 0..200
//   offset 5  200 bytes  the name: its first bytes are UTF-8 text
//   offset 205  1 byte   length of the position, 0..200
//   offset 206 200 bytes the position, the same way
//   offset 406  2 bytes  reserved
//
// Bytes behind each text and the reserved bytes are written as zeros.

#include <QList>
#include <QString>

namespace Orven02 {

struct TCommissionMember {
    qint32 ID = 0;
    QString Name;
    QString Position;

    bool operator==(const TCommissionMember &) const = default;
};

namespace CommissionFile {

constexpr int kRecordSize = 408;
constexpr int kTextBytes = 200;

// The file of the program folder's data folder (appPath ends with a separator).
QString path(const QString &appPath);

// The UTF-8 bytes of the text, cut to at most maxBytes without splitting a
// character.
QByteArray utf8CutAt(const QString &text, int maxBytes);

// Every whole record in order; a trailing partial record is ignored and a
// length byte above 200 reads as 200. Throws AppError when the file cannot
// be read.
QList<TCommissionMember> read(const QString &filePath);

// Replaces the file by the members' records. The new file is written beside
// the old one and takes its place only when complete, so a failed save
// leaves the previous file as it was. Throws AppError on failure.
void write(const QString &filePath, const QList<TCommissionMember> &members);

} // namespace CommissionFile

} // namespace Orven02
