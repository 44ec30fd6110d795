/*
 * Converts between bytes and UTF-16 units one at a time. Both directions split the range alike:
 * ASCII maps to itself, the letters shift by a fixed offset, and the bytes between go through
 * kUpperHalf, indexed for decoding and searched for encoding. encode() adds the handling of
 * surrogate pairs and of characters that have no byte.
 */
#include "windows1251.h"

#include <algorithm>
#include <array>

namespace Windows1251 {

namespace {

// 0x00..0x7F are ASCII and 0xC0..0xFF the letters А..я in their Unicode
// order; the table holds the bytes between.
constexpr uchar kFirstUpperHalfByte = 0x80;
constexpr uchar kFirstLetterByte = 0xC0;
constexpr char16_t kFirstLetter = u'А';
constexpr char16_t kLastLetter = u'я';
constexpr std::array<char16_t, kFirstLetterByte - kFirstUpperHalfByte> kUpperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};
// The offset arithmetic holds only while А..я spans 64 code points, as many as the bytes
// 0xC0..0xFF.
static_assert(kLastLetter - kFirstLetter == 0xFF - kFirstLetterByte);

QChar characterOf(uchar byte)
{
    if (byte < kFirstUpperHalfByte)
        return QChar(byte);
    if (byte >= kFirstLetterByte)
        return QChar(char16_t(kFirstLetter + (byte - kFirstLetterByte)));
    // Byte 0xA8 is entry 40 of the table, U+0401.
    return QChar(kUpperHalf[byte - kFirstUpperHalfByte]);
}

} // namespace

bool isNamedBy(QByteArrayView charset)
{
    const QByteArray name = charset.trimmed().toByteArray().toLower();
    return name == "windows-1251" || name == "cp1251" || name == "x-cp1251";
}

QString decode(QByteArrayView bytes)
{
    // One byte gives one character, so the loop fills every uninitialized place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    // Where char is signed, bytes from 0x80 up are negative; the cast restores 128..255 for the
    // comparisons and the table index.
    for (const char byte : bytes)
        *out++ = characterOf(uchar(byte));
    return text;
}

std::optional<char> byteOf(QChar character)
{
    const char16_t code = character.unicode();
    if (code < kFirstUpperHalfByte)
        return char(code);
    // For я, 0x44F - 0x410 = 0x3F, which gives byte 0xFF.
    if (code >= kFirstLetter && code <= kLastLetter)
        return char(kFirstLetterByte + (code - kFirstLetter));
    const auto found = std::ranges::find(kUpperHalf, code);
    if (found == kUpperHalf.end())
        return std::nullopt;
    return char(kFirstUpperHalfByte + (found - kUpperHalf.begin()));
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone surrogate is no pair, but byteOf() finds no byte for it either, so it also
        // becomes one kReplacement.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            ++i;
        bytes += pair ? kReplacement : byteOf(text[i]).value_or(kReplacement);
    }
    return bytes;
}

} // namespace Windows1251
