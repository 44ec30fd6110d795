#pragma once

// Windows-1251, the code page of Russian Windows, from our own table: Qt for
// Windows is built without ICU and has no codec for it. The table serves on
// every platform, so a file reads the same wherever the program runs.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace Windows1251 {

// Written in place of a character the code page lacks.
inline constexpr char kReplacement = '?';

// Whether a charset name means this code page: "windows-1251", "cp1251" or
// "x-cp1251" (the names browsers know it by), letter case ignored.
bool isNamedBy(QByteArrayView charset);

// Every byte is one character. 0x98, which the code page leaves unassigned,
// becomes U+0098 as Windows itself reads it, so no byte is lost and the text
// encodes back to the same bytes.
QString decode(QByteArrayView bytes);

// The byte of a character; none when the code page lacks it.
std::optional<char> byteOf(QChar character);

// The text in the code page; each character it lacks (a surrogate pair
// counts as one) becomes kReplacement.
QByteArray encode(QStringView text);

} // namespace Windows1251
