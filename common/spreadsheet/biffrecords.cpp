/*
 * Walks a BIFF stream in two layers. BiffRecords cuts it into records by their headers, and
 * BiffFields reads one body from front to back. When a body is used up and records were supplied,
 * BiffFields pulls the next CONTINUE record from that same BiffRecords, so the caller's position
 * in the stream moves on too. Bodies are views into the stream, which must stay alive while they
 * are read.
 */
#include "biffrecords.h"

#include <QtEndian>

#include <cstring>

namespace Spreadsheet {

namespace {

constexpr qsizetype kHeaderSize = 4;
// The option byte of a string: UTF-16LE characters, phonetic data, rich-text runs.
constexpr quint8 kWideCharacters = 0x01;
constexpr quint8 kPhonetic = 0x04;
constexpr quint8 kRichText = 0x08;

BiffDamage cutShort()
{
    return {QStringLiteral("запись обрывается раньше своих данных")};
}

} // namespace

BiffRecords::BiffRecords(QByteArrayView stream, qsizetype from)
    : m_stream(stream), m_offset(from)
{
    // An offset equal to the size is allowed: next() then returns false at once.
    if (from < 0 || from > stream.size())
        throw BiffDamage{QStringLiteral("ссылка за пределы книги")};
}

bool BiffRecords::next(BiffRecord &record)
{
    const qsizetype left = m_stream.size() - m_offset;
    if (left == 0)
        return false;
    if (left < kHeaderSize)
        throw BiffDamage{QStringLiteral("книга обрывается посреди записи")};
    const auto *header = reinterpret_cast<const uchar *>(m_stream.data() + m_offset);
    const quint16 length = qFromLittleEndian<quint16>(header + 2);
    if (length > left - kHeaderSize)
        throw BiffDamage{QStringLiteral("книга обрывается посреди записи")};
    record.type = qFromLittleEndian<quint16>(header);
    record.body = m_stream.sliced(m_offset + kHeaderSize, length);
    // With header bytes 3C 00 04 00 the type is 0x003C and the length 4, so the offset moves on by
    // 8.
    m_offset += kHeaderSize + length;
    return true;
}

bool BiffRecords::nextContinue(BiffRecord &record)
{
    const qsizetype at = m_offset;
    if (!next(record))
        return false;
    if (record.type == BiffType::Continue)
        return true;
    // Steps back so that the following next() returns this record again; the caller's record has
    // been overwritten all the same.
    m_offset = at;
    return false;
}

BiffFields::BiffFields(QByteArrayView body, BiffRecords *continuation)
    : m_body(body), m_continuation(continuation)
{
}

void BiffFields::continueBody()
{
    BiffRecord record;
    if (!m_continuation || !m_continuation->nextContinue(record))
        throw cutShort();
    m_body = record.body;
    m_offset = 0;
}

QByteArrayView BiffFields::take(qsizetype count)
{
    // A field never spans two records; a body used up goes on in the next one.
    if (m_offset == m_body.size() && count > 0 && m_continuation)
        continueBody();
    if (count > m_body.size() - m_offset)
        throw cutShort();
    const QByteArrayView bytes = m_body.sliced(m_offset, count);
    m_offset += count;
    return bytes;
}

quint8 BiffFields::u8()
{
    return quint8(take(1).at(0));
}

quint16 BiffFields::u16()
{
    return qFromLittleEndian<quint16>(take(2).data());
}

quint32 BiffFields::u32()
{
    return qFromLittleEndian<quint32>(take(4).data());
}

quint64 BiffFields::u64()
{
    return qFromLittleEndian<quint64>(take(8).data());
}

double BiffFields::f64()
{
    const quint64 bits = u64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void BiffFields::skip(qint64 count)
{
    // Unlike take(), a skip may cross records: with 4 bytes left, skip(10) drops 4, moves on and
    // drops 6 more. Empty CONTINUE records are passed over.
    while (count > 0) {
        if (m_offset == m_body.size())
            continueBody();
        const qsizetype step = qsizetype(std::min<qint64>(count, m_body.size() - m_offset));
        m_offset += step;
        count -= step;
    }
}

QString BiffFields::characters(qsizetype count, bool wide)
{
    QString text;
    while (count > 0) {
        if (m_offset == m_body.size()) {
            // Characters going on in a CONTINUE record repeat the option byte first.
            continueBody();
            // The width can change here, so one string may be part Latin-1 and part UTF-16LE.
            wide = u8() & kWideCharacters;
        }
        const qsizetype width = wide ? 2 : 1;
        // Five wide characters with 6 bytes left give 3 now; the other 2 come from the next
        // record.
        const qsizetype fits = std::min(count, (m_body.size() - m_offset) / width);
        if (fits == 0)
            throw cutShort(); // half a character before the record's end
        const QByteArrayView bytes = take(fits * width);
        if (wide) {
            for (qsizetype i = 0; i < fits; ++i)
                text += QChar(qFromLittleEndian<quint16>(bytes.data() + 2 * i));
        } else
            text += QString::fromLatin1(bytes.data(), fits);
        count -= fits;
    }
    return text;
}

QString BiffFields::string(bool shortCount)
{
    const qsizetype count = shortCount ? u8() : u16();
    const quint8 options = u8();
    return characters(count, options & kWideCharacters);
}

QString BiffFields::richString()
{
    const qsizetype count = u16();
    const quint8 options = u8();
    // Both sizes stand before the characters and the data they measure after them, so they are
    // read first, runs before phonetic.
    const quint16 runs = options & kRichText ? u16() : 0;
    const quint32 phonetic = options & kPhonetic ? u32() : 0;
    const QString text = characters(count, options & kWideCharacters);
    // Each run takes 4 bytes. The sum is made in 64 bits, because a 32-bit phonetic size plus the
    // runs could overflow.
    skip(qint64(runs) * 4 + phonetic);
    return text;
}

} // namespace Spreadsheet
