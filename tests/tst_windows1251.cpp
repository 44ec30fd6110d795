// Windows-1251 from our own table, against the code page itself: every byte
// decoded as Python's cp1251 codec decodes it, and back.

#include "text/windows1251.h"

#include <QTest>

#include <array>

namespace {

// Bytes 0x80..0xFF as Python's cp1251 codec decodes them, printed once by
//   for b in range(0x80, 0x100): bytes([b]).decode("cp1251")
// The codec refuses 0x98, which the code page leaves unassigned; we read it
// as U+0098, as Windows does.
constexpr std::array<char16_t, 128> kReference{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// Bytes below 0x80 stand for themselves; the others index the table from its start, so 0xC0 reads
// kReference[64], which is 0x0410.
char16_t referenceOf(int byte)
{
    return byte < 0x80 ? char16_t(byte) : kReference[byte - 0x80];
}

QByteArray everyByte()
{
    QByteArray bytes;
    // The counter is an int because an 8-bit one would wrap before it reached 256, and the loop
    // would not end.
    for (int byte = 0; byte < 256; ++byte)
        bytes += char(byte);
    return bytes;
}

} // namespace

class TestWindows1251 : public QObject {
    Q_OBJECT

private slots:
    void everyByteDecodesAsTheCodePage()
    {
        const QString text = Windows1251::decode(everyByte());
        // Checked before the loop, since a failed QCOMPARE leaves the slot and at() below needs
        // all 256 characters.
        QCOMPARE(text.size(), 256);
        for (int byte = 0; byte < 256; ++byte)
            QVERIFY2(
                text.at(byte).unicode() == referenceOf(byte),
                qPrintable(QStringLiteral("byte %1 gave U+%2").arg(byte, 2, 16).arg(text.at(byte).unicode(), 0, 16)));
    }

    // The slot above ties decode to the reference table, so this round trip holds encode to be its
    // inverse, byte 0x98 by way of U+0098 included.
    void everyByteEncodesBack() { QCOMPARE(Windows1251::encode(Windows1251::decode(everyByte())), everyByte()); }

    // In the Russian row the byte literal is split before the 1: a hex escape takes in every hex
    // digit after it, and \xB91 would be read as one escape.
    void encodingReplacesWhatTheCodePageLacks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The bytes from Python: "Ёлкин Фёдор, цех №1 «Юг»".encode("cp1251")
        QTest::newRow("Russian") << QString("Ёлкин Фёдор, цех №1 «Юг»")
                                 << QByteArray("\xA8\xEB\xEA\xE8\xED \xD4\xB8\xE4\xEE\xF0, \xF6\xE5\xF5 \xB9"
                                               "1 \xAB\xDE\xE3\xBB");
        // One question mark for each letter: ü gives one, the Greek word five. The Greek mu is not
        // the micro sign at 0xB5, so it is replaced too.
        QTest::newRow("letters of other alphabets") << QString("Müller, Ωμέγα") << QByteArray("M?ller, ?????");
        QTest::newRow("a sign outside the code page") << QString("Сдано ✓") << QByteArray("\xD1\xE4\xE0\xED\xEE ?");
        QTest::newRow("a surrogate pair is one character") << QString("a😀b") << QByteArray("a?b");
        // The surrogate is built from its number because a string literal may not name one. The b
        // after it must survive and not be taken for its second half.
        QTest::newRow("a lone surrogate")
            << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QByteArray("a?b");
    }
    void encodingReplacesWhatTheCodePageLacks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Windows1251::encode(text), bytes);
    }

    void namesOfTheCodePage_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("isIt");
        // Neither letter case nor spaces around the name may matter.
        for (const char *name : {"windows-1251", "Windows-1251", "CP1251", "cp1251", "x-cp1251", " windows-1251 "})
            QTest::newRow(name) << QByteArray(name) << true;
        // Near misses: looking for "1251" anywhere in the name would wrongly accept the last two.
        for (const char *name : {"windows-1252", "utf-8", "koi8-r", "1251", "cp-1251"})
            QTest::newRow(name) << QByteArray(name) << false;
        QTest::newRow("none") << QByteArray() << false;
    }
    void namesOfTheCodePage()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, isIt);
        QCOMPARE(Windows1251::isNamedBy(name), isIt);
    }
};

QTEST_GUILESS_MAIN(TestWindows1251)
#include "tst_windows1251.moc"
