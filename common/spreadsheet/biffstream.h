#pragma once

// BIFF8 records built in memory, little-endian: begin() a record, add its
// fields, end() it and its length is filled in.

#include <QByteArray>
#include <QString>

namespace Spreadsheet {

// The largest record body BIFF8 allows; longer data goes on in CONTINUE.
constexpr int kBiffMaxBody = 8224;

class BiffStream {
public:
    void begin(quint16 type);
    void end();
    // Bytes of the open record's body so far.
    int bodySize() const { return int(m_bytes.size() - m_recordStart) - 4; }

    void u8(quint8 value);
    void u16(quint16 value);
    void u32(quint32 value);
    void f64(double value);
    // UTF-16LE characters, no length.
    void utf16(QStringView text);
    // A string with a one-byte length and the flag of uncompressed characters.
    void shortString(const QString &text);
    // A string with a two-byte length and the flag of uncompressed characters.
    void string(const QString &text);

    // Replaces four bytes written earlier, at an offset from the start.
    void patchU32(qsizetype offset, quint32 value);

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray &bytes() const { return m_bytes; }
    void clear() { m_bytes.clear(); }

private:
    QByteArray m_bytes;
    qsizetype m_recordStart = -1;
};

} // namespace Spreadsheet
