/*
 * Appends binary records to one growing byte array, turning each number little-endian on the way.
 * begin() writes a four-byte header with a zero length, the field methods append the body, and
 * end() goes back to store the body's size, so one record has to be ended before the next begins.
 * Both string forms are built from the same field methods.
 */
#include "biffstream.h"

#include <QtEndian>

#include <cstring>

namespace Spreadsheet {

namespace {

template <typename T>
void appendLittleEndian(QByteArray &bytes, T value)
{
    const T stored = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&stored), sizeof stored);
}

} // namespace

void BiffStream::begin(quint16 type)
{
    Q_ASSERT(m_recordStart < 0);
    m_recordStart = m_bytes.size();
    appendLittleEndian(m_bytes, type);
    appendLittleEndian(m_bytes, quint16(0));
}

void BiffStream::end()
{
    // The four header bytes do not count: a record starting at offset 100 in an array of 110 bytes
    // has a body of 6, stored at offset 102.
    Q_ASSERT(m_recordStart >= 0 && bodySize() <= kBiffMaxBody);
    const quint16 length = qToLittleEndian(quint16(bodySize()));
    std::memcpy(m_bytes.data() + m_recordStart + 2, &length, sizeof length);
    m_recordStart = -1;
}

void BiffStream::u8(quint8 value)
{
    m_bytes.append(char(value));
}

void BiffStream::u16(quint16 value)
{
    appendLittleEndian(m_bytes, value);
}

void BiffStream::u32(quint32 value)
{
    appendLittleEndian(m_bytes, value);
}

void BiffStream::f64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendLittleEndian(m_bytes, bits);
}

void BiffStream::utf16(QStringView text)
{
    for (const QChar c : text)
        appendLittleEndian(m_bytes, c.unicode());
}

void BiffStream::shortString(const QString &text)
{
    // Counts UTF-16 units, so one byte has room for a text of at most 255 of them.
    u8(quint8(text.size()));
    u8(1);
    utf16(text);
}

void BiffStream::string(const QString &text)
{
    u16(quint16(text.size()));
    u8(1);
    utf16(text);
}

void BiffStream::patchU32(qsizetype offset, quint32 value)
{
    const quint32 stored = qToLittleEndian(value);
    std::memcpy(m_bytes.data() + offset, &stored, sizeof stored);
}

} // namespace Spreadsheet
