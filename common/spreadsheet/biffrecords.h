#pragma once

// Reading the BIFF8 records of an Excel 97-2003 workbook stream: a record is
// a two-byte type, a two-byte length and that many bytes of body. Every read
// is checked against the record and the stream; what does not fit throws
// BiffDamage with a reason the reader shows the user.

#include <QByteArrayView>
#include <QString>

namespace Spreadsheet {

struct BiffDamage {
    QString reason;
};

namespace BiffType {
constexpr quint16 Continue = 0x003C;
}

struct BiffRecord {
    quint16 type = 0;
    QByteArrayView body;
};

// The records of a stream in order, from a given offset.
class BiffRecords {
public:
    explicit BiffRecords(QByteArrayView stream, qsizetype from = 0);

    // The next record; false at the end of the stream.
    bool next(BiffRecord &record);
    // The next record when it is a CONTINUE of the current one.
    bool nextContinue(BiffRecord &record);

private:
    QByteArrayView m_stream;
    qsizetype m_offset;
};

// The fields of a record's body, read in order. A reader given the records
// goes on into the CONTINUE records that follow, as long strings do.
class BiffFields {
public:
    explicit BiffFields(QByteArrayView body, BiffRecords *continuation = nullptr);

    quint8 u8();
    quint16 u16();
    quint32 u32();
    quint64 u64();
    double f64();
    void skip(qint64 count);

    // A string with a two-byte character count, or a one-byte count when
    // shortCount, and an option byte: Latin-1 or UTF-16LE characters.
    QString string(bool shortCount = false);
    // The same with the rich-text runs and phonetic data of a shared string
    // stepped over.
    QString richString();

private:
    QByteArrayView take(qsizetype count);
    // Moves into the next CONTINUE record; throws when there is none.
    void continueBody();
    QString characters(qsizetype count, bool wide);

    QByteArrayView m_body;
    qsizetype m_offset = 0;
    BiffRecords *m_continuation;
};

} // namespace Spreadsheet
