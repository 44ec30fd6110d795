// The sheet model and its four writers, each file read back by an
// independent reader.

#include "spreadsheet/excellimit.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/writers.h"
#include "tst_sample_sheets.h"
#include "tst_spreadsheet_reader.h"

#include "data/apperror.h"
#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>


using namespace Spreadsheet;

// Needed so that QTest::addColumn and QFETCH can carry a FileFormat through Qt's meta-type system.
// It stands outside every namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Spreadsheet::FileFormat)

namespace {

// Counts folders and hidden entries too, so a temporary file left under a dot name would show up.
// entryList sorts by name, which lets two listings of the same folder be compared directly.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A cell's text as Excel reads it: each _xHHHH_ the character it stands
// for (the independent reader leaves them as they are).
QString excelDecoded(const QString &stored)
{
    // Exactly four hex digits between _x and _, so "_x00_" is left alone. Static, so the pattern
    // is compiled once for all calls.
    static const QRegularExpression form(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString text;
    // End of the last match in the stored text; whatever lies between it and the next match is
    // copied unchanged.
    qsizetype done = 0;
    // Matches never overlap, and that is what makes an escaped underscore work: in "_x005F_x0041_"
    // the first match takes "_x005F_" and gives "_", the rest "x0041_" no longer fits the pattern,
    // and the result is the literal "_x0041_".
    for (const QRegularExpressionMatch &match : form.globalMatch(stored)) {
        text += stored.mid(done, match.capturedStart() - done);
        // Four hex digits always fit in 16 bits, so the conversion needs no check. A character
        // outside the BMP would take two such forms, one for each UTF-16 unit.
        text += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        done = match.capturedEnd();
    }
    // The tail after the last match, or the whole text when nothing matched and done is still 0.
    return text + stored.mid(done);
}

} // namespace

// Qt Test runs the private slots in turn on one object; a slot whose name ends in _data fills the
// table first, and its namesake then runs once for each row. Most tests follow one path: build a
// Sheet in memory, write it with writeSheet, read the file back with readSpreadsheet and compare
// the JSON that comes out.
class TestSpreadsheet : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString pathFor(const QString &name) const { return m_dir.filePath(name); }

    // Shared table for tests on looks, merges and typed cells. CSV is left out because it is plain
    // text and holds none of these; it has tests of its own. formatName serves both as the row's
    // label and, in the tests, as the file's extension.
    void addFormatColumn()
    {
        QTest::addColumn<FileFormat>("format");
        for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods})
            QTest::newRow(qPrintable(formatName(format))) << format;
    }

private slots:
    void writersKeepCellsAndLooks_data() { addFormatColumn(); }
    // All three formats are held to the same expected values, so a writer that drops or changes a
    // look fails on its own row while the others pass.
    void writersKeepCellsAndLooks()
    {
        QFETCH(FileFormat, format);
        const QString path = pathFor(QStringLiteral("проба.") + formatName(format));
        writeSheet(sampleSheet(), path, format);
        const QJsonObject seen = readSpreadsheet(format, path);
        // A failed QVERIFY or QCOMPARE returns from the slot, so an unreadable file is reported
        // here once and not as a wrong value in the first cell.
        QVERIFY(!seen.isEmpty());

        QCOMPARE(seen[QStringLiteral("name")].toString(), QStringLiteral("Проба"));
        // The extent expected is 3 rows by 2 columns, although the merge checked below reaches
        // column D and C4 is looked up as well.
        QCOMPARE(seen[QStringLiteral("rows")].toInt(), 3);
        QCOMPARE(seen[QStringLiteral("cols")].toInt(), 2);
        QCOMPARE(seen[QStringLiteral("default_height")].toDouble(), 12.75);

        const QJsonObject a1 = seenCell(seen, QStringLiteral("A1"));
        QCOMPARE(a1[QStringLiteral("text")].toString(), QStringLiteral("Текст"));
        QCOMPARE(a1[QStringLiteral("font")].toString(), QStringLiteral("Arial Cyr"));
        QCOMPARE(a1[QStringLiteral("size")].toDouble(), 14.0);
        QCOMPARE(a1[QStringLiteral("bold")].toBool(), true);
        QCOMPARE(a1[QStringLiteral("h")].toString(), QStringLiteral("center"));
        QCOMPARE(a1[QStringLiteral("v")].toString(), QStringLiteral("top"));
        QCOMPARE(a1[QStringLiteral("borders")].toString(), QStringLiteral("LTRB"));
        QCOMPARE(a1[QStringLiteral("fill")].toString(), QStringLiteral("FF4C00"));

        const QJsonObject b1 = seenCell(seen, QStringLiteral("B1"));
        QCOMPARE(b1[QStringLiteral("number")].toDouble(), 12.5);
        // A number must be stored as a number: a cell holding the text "12.5" would look the same
        // in a table but could not be summed.
        QVERIFY(!b1.contains(QStringLiteral("text")));
        QCOMPARE(b1[QStringLiteral("bold")].toBool(), false);
        QCOMPARE(b1[QStringLiteral("h")].toString(), QStringLiteral("right"));
        QCOMPARE(b1[QStringLiteral("v")].toString(), QStringLiteral("center"));
        QCOMPARE(b1[QStringLiteral("wrap")].toBool(), true);
        QCOMPARE(b1[QStringLiteral("borders")].toString(), QStringLiteral("TB"));
        // No fill is expected as an empty string, which is also what QJsonValue gives for a key
        // that is absent.
        QCOMPARE(b1[QStringLiteral("fill")].toString(), QString());

        const QJsonObject a2 = seenCell(seen, QStringLiteral("A2"));
        // Spaces at both ends and doubled inside are the hard part: OpenDocument collapses runs of
        // plain spaces unless they are specially marked, and XLSX needs them marked as preserved.
        QCOMPARE(a2[QStringLiteral("text")].toString(), QStringLiteral("  два  пробела \"и\" кавычки "));
        QCOMPARE(a2[QStringLiteral("font")].toString(), QStringLiteral("Arial Cyr"));
        QCOMPARE(a2[QStringLiteral("size")].toDouble(), 10.0);
        QCOMPARE(a2[QStringLiteral("h")].toString(), QStringLiteral("general"));
        QCOMPARE(a2[QStringLiteral("v")].toString(), QStringLiteral("bottom"));
        QCOMPARE(a2[QStringLiteral("wrap")].toBool(), false);
        QCOMPARE(a2[QStringLiteral("borders")].toString(), QString());

        QCOMPARE(seenCell(seen, QStringLiteral("B3"))[QStringLiteral("text")].toString(), QStringLiteral("Слияние"));
        // The whole array is compared, so an extra merge fails as surely as a lost one.
        QCOMPARE(seen[QStringLiteral("merges")].toArray(), QJsonArray{QStringLiteral("B3:D3")});

        const QJsonObject c4 = seenCell(seen, QStringLiteral("C4"));
        QCOMPARE(c4[QStringLiteral("borders")].toString(), QStringLiteral("B"));
        QCOMPARE(c4[QStringLiteral("size")].toDouble(), 6.0);

        const QJsonObject widths = seen[QStringLiteral("widths")].toObject();
        // Just A and C may have a width of their own; a writer that also put one on B would fail
        // here. QJsonObject returns its keys sorted, so their order is fixed.
        QCOMPARE(widths.keys(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        QVERIFY(qAbs(widths[QStringLiteral("A")].toDouble() - 9) < 0.05);
        QVERIFY(qAbs(widths[QStringLiteral("C")].toDouble() - 60) < 0.05);
        const QJsonObject heights = seen[QStringLiteral("heights")].toObject();
        QCOMPARE(heights.keys(), QStringList{QStringLiteral("2")});
        // A tolerance is needed because formats round to their own units. BIFF keeps row heights
        // in twentieths of a point: 22.68 is 453.6 of them, stored as 453 or 454, which reads back
        // as 22.65 or 22.7.
        QVERIFY(qAbs(heights[QStringLiteral("2")].toDouble() - 22.68) < 0.05);
    }

    // The characters of markup, one outside the BMP, and whole numbers
    // beside fractions come back as they were written.
    void writersKeepMarkupCharactersAndNumbers_data() { addFormatColumn(); }
    void writersKeepMarkupCharactersAndNumbers()
    {
        QFETCH(FileFormat, format);
        const QString text = QStringLiteral("a < b & c > d \"e\" \U0001F600 ж");
        Sheet sheet(QStringLiteral("Лист"));
        sheet.setText(0, 0, text);
        // Too large for a 32-bit integer, so it must travel as a double. The values after it cover
        // a negative whole number and a fraction with no exact binary form.
        sheet.setNumber(0, 1, 123456789012.0);
        sheet.setNumber(0, 2, -7);
        sheet.setNumber(0, 3, 0.1);
        const QString path = pathFor(QStringLiteral("знаки.") + formatName(format));
        writeSheet(sheet, path, format);
        const QJsonObject seen = readSpreadsheet(format, path);
        QVERIFY(!seen.isEmpty());

        QCOMPARE(seenCell(seen, QStringLiteral("A1"))[QStringLiteral("text")].toString(), text);
        // QCOMPARE on doubles allows a tiny relative difference, so these checks ask for the same
        // value, not the same bits.
        QCOMPARE(seenCell(seen, QStringLiteral("B1"))[QStringLiteral("number")].toDouble(), 123456789012.0);
        QCOMPARE(seenCell(seen, QStringLiteral("C1"))[QStringLiteral("number")].toDouble(), -7.0);
        QCOMPARE(seenCell(seen, QStringLiteral("D1"))[QStringLiteral("number")].toDouble(), 0.1);
    }

    // What XML cannot hold as it is, a carriage return an XML reader would
    // turn into a line feed, and a text that looks like Excel's own
    // escape: each reads back in Excel as it was written.
    void xlsxTextReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("control characters") << QStringLiteral("a\u0001b\u001Fc\u000Bd");
        // An XML reader turns both \r\n and a lone \r into \n, so the three kinds of break would
        // all come back alike unless the carriage returns are escaped.
        QTest::newRow("line breaks") << QStringLiteral("первая\r\nвторая\rтретья\nчетвёртая");
        // Only "_x0041_" has the full form and would turn into "A" if written as it is. "_x00_"
        // has too few digits and "x0041_" lacks the first underscore, so both must survive
        // unchanged.
        QTest::newRow("escape form in the text") << QStringLiteral("_x0041_ и _x00_ и x0041_");
        QTest::newRow("spaces and a tab at the ends") << QStringLiteral("\t отступ ");
    }
    void xlsxTextReadsBackAsWritten()
    {
        QFETCH(QString, text);
        Sheet sheet(QStringLiteral("Лист"));
        sheet.setText(0, 0, text);
        // A neighbour after the difficult text, to show that the rest of the row is still read
        // correctly.
        sheet.setText(0, 1, QStringLiteral("после"));
        const QString path = pathFor(QStringLiteral("знаки.xlsx"));
        writeSheet(sheet, path, FileFormat::Xlsx);
        const QJsonObject seen = readSpreadsheet(FileFormat::Xlsx, path);
        QVERIFY(!seen.isEmpty());

        // Comparing the decoded text leaves the writer free to choose which characters it escapes,
        // as long as Excel would see the original.
        QCOMPARE(excelDecoded(seenCell(seen, QStringLiteral("A1"))[QStringLiteral("text")].toString()), text);
        QCOMPARE(seenCell(seen, QStringLiteral("B1"))[QStringLiteral("text")].toString(), QStringLiteral("после"));
    }

    // A merge whose first cell holds a number keeps the number, its look
    // and the merge; the row's cells after the merge stay in their columns.
    void mergedNumberKeepsValueAndLook_data() { addFormatColumn(); }
    void mergedNumberKeepsValueAndLook()
    {
        QFETCH(FileFormat, format);
        Sheet sheet(QStringLiteral("Лист"));
        CellStyle framed;
        framed.borders = BorderAll;
        framed.hAlign = HAlign::Center;
        framed.bold = true;
        sheet.setNumber(0, 1, 42.25, framed);
        // Row 0, first column 1, three columns wide: columns 1 to 3, which is B1:D1. The next cell
        // is therefore column 4, E1; a writer that miscounted the covered cells would put its text
        // elsewhere.
        sheet.merge(0, 1, 3);
        sheet.setText(0, 4, QStringLiteral("за слиянием"));
        const QString path = pathFor(QStringLiteral("слияние.") + formatName(format));
        writeSheet(sheet, path, format);
        const QJsonObject seen = readSpreadsheet(format, path);
        QVERIFY(!seen.isEmpty());

        const QJsonObject b1 = seenCell(seen, QStringLiteral("B1"));
        QCOMPARE(b1[QStringLiteral("number")].toDouble(), 42.25);
        QCOMPARE(b1[QStringLiteral("borders")].toString(), QStringLiteral("LTRB"));
        QCOMPARE(b1[QStringLiteral("h")].toString(), QStringLiteral("center"));
        QCOMPARE(b1[QStringLiteral("bold")].toBool(), true);
        QCOMPARE(seen[QStringLiteral("merges")].toArray(), QJsonArray{QStringLiteral("B1:D1")});
        QCOMPARE(seenCell(seen, QStringLiteral("E1"))[QStringLiteral("text")].toString(), QStringLiteral("за слиянием"));
    }

    // Excel opens no workbook beyond its sheet's size or with a sheet name
    // it forbids: refused with the reason, no file left.
    void xlsxRefusesWhatExcelCannotOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("reason");
        // Rows and columns are counted from 0 in Sheet, so column 16384 and row 1048576 are each
        // the first one past the limit. Every table row breaks a single rule: the size rows have a
        // valid name, the name rows use cell A1.
        const QString tooLarge = QStringLiteral("лист не помещается в формат Excel (не более 1048576 строк и 16384 столбцов)");
        QTest::newRow("too many columns") << QStringLiteral("Лист") << 0 << 16384 << tooLarge;
        QTest::newRow("too many rows") << QStringLiteral("Лист") << 1048576 << 0 << tooLarge;
        QTest::newRow("colon in the name") << QStringLiteral("Итог: март") << 0 << 0
                                           << QStringLiteral("недопустимое имя листа «Итог: март»");
        // Excel allows 31 characters in a sheet name, so 32 is the shortest length refused.
        QTest::newRow("name of 32 characters") << QString(32, QChar(u'ж')) << 0 << 0
                                               << QStringLiteral("недопустимое имя листа «%1»").arg(QString(32, QChar(u'ж')));
    }
    void xlsxRefusesWhatExcelCannotOpen()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, reason);
        Sheet sheet(name);
        sheet.setText(row, col, QStringLiteral("x"));
        const QString target = pathFor(QStringLiteral("край.xlsx"));
        // Stays empty if writeSheet does not throw, and the comparison of the message below then
        // fails, so no separate check for the exception is needed.
        QString error;
        try {
            writeSheet(sheet, target, FileFormat::Xlsx);
        } catch (const AppError &e) {
            error = e.text();
        }
        QCOMPARE(error, QStringLiteral("Не удалось сохранить файл «%1»: %2.").arg(QDir::toNativeSeparators(target), reason));
        // Holds for every row of the table only because no other test writes this name into the
        // shared folder.
        QVERIFY(!QFile::exists(target));
    }

    // Shared strings outgrow one BIFF record and go on in CONTINUE records,
    // a long one split between two of them.
    void xlsKeepsSharedStringsBeyondOneRecord()
    {
        Sheet sheet(QStringLiteral("Строки"));
        QStringList texts;
        // The number makes each string different, so none is shared and the table really grows. Up
        // to 39 added letters vary the lengths, so record ends fall at different places within a
        // string. Cyrillic takes two bytes a character, and the total goes far beyond the 8,224
        // bytes a BIFF8 record can hold.
        for (int i = 0; i < 1500; ++i)
            texts << QStringLiteral("строка %1 ").arg(i) + QString(i % 40, QChar(u'ж'));
        // 9,000 characters are 18,000 bytes, more than two full records, so this string cannot
        // avoid being split. The ending shows that its last piece was joined on.
        texts << QString(9000, QChar(u'щ')) + QStringLiteral("конец");
        for (int i = 0; i < texts.size(); ++i)
            sheet.setText(i, 0, texts[i]);
        // Also the text of A8, so two cells have to lead to the same string.
        sheet.setText(0, 1, texts[7]); // a string used twice

        const QString path = pathFor(QStringLiteral("строки.xls"));
        writeSheet(sheet, path, FileFormat::Xls);
        const QJsonObject seen = readSpreadsheet(FileFormat::Xls, path);
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen[QStringLiteral("rows")].toInt(), int(texts.size()));
        // Sheet rows start at 0 and cell names at 1, so texts[0] is read from A1.
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(seenCell(seen, QStringLiteral("A%1").arg(i + 1))[QStringLiteral("text")].toString(), texts[i]);
        QCOMPARE(seenCell(seen, QStringLiteral("B1"))[QStringLiteral("text")].toString(), texts[7]);
    }

    void csvQuotesOnlyWhatNeedsIt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QStringLiteral("Иванов И.И.") << QByteArray("Иванов И.И.");
        // The separator is a semicolon, so a comma is an ordinary character and needs no quotes.
        QTest::newRow("comma") << QStringLiteral("a, b") << QByteArray("a, b");
        QTest::newRow("semicolon") << QStringLiteral("a;b") << QByteArray("\"a;b\"");
        // Quotation marks inside a quoted field are doubled: the closing mark of the name, its
        // double and the end of the field make three in a row.
        QTest::newRow("quotation mark") << QStringLiteral("ООО \"Ромашка\"") << QByteArray("\"ООО \"\"Ромашка\"\"\"");
        QTest::newRow("line break") << QStringLiteral("Инструктаж\r\nпервичный")
                                    << QByteArray("\"Инструктаж\r\nпервичный\"");
    }
    void csvQuotesOnlyWhatNeedsIt()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, written);
        Sheet sheet(QStringLiteral("Контроль"));
        sheet.setText(0, 0, field);
        sheet.setText(0, 1, QStringLiteral("x"));
        const QString path = pathFor(QStringLiteral("поле.csv"));
        writeSheet(sheet, path, FileFormat::Csv);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared as raw bytes: the file begins with the field itself, with no byte order mark
        // before it, and the row ends in \r\n. The file is opened without text mode, so Windows
        // does not change the line ends.
        QCOMPARE(file.readAll(), written + ";x\r\n");
        const QJsonObject seen = readSpreadsheet(FileFormat::Csv, path);
        QCOMPARE(seen[QStringLiteral("rows")].toArray(), (QJsonArray{QJsonArray{field, QStringLiteral("x")}}));
    }

    // A date cell holds the day itself, shown as dd.mm.yyyy, and keeps the
    // look it was given; beside it a number stays a plain number.
    void datesAreDateCells_data() { addFormatColumn(); }
    void datesAreDateCells()
    {
        QFETCH(FileFormat, format);
        Sheet sheet(QStringLiteral("Контроль"));
        CellStyle filled;
        filled.fill = kOrange;
        // The fill and the date format must end up in one cell style; a writer that lets either
        // replace the other fails on A1.
        sheet.setDate(0, 0, QDate(2021, 3, 5), filled);
        sheet.setDate(1, 0, QDate(1999, 12, 31));
        sheet.setNumber(1, 1, 12.5);
        const QString path = pathFor(QStringLiteral("даты.") + formatName(format));
        writeSheet(sheet, path, format);
        const QJsonObject seen = readSpreadsheet(format, path);
        QVERIFY(!seen.isEmpty());

        const QJsonObject first = seenCell(seen, QStringLiteral("A1"));
        QCOMPARE(first[QStringLiteral("date")].toString(), QStringLiteral("2021-03-05"));
        QCOMPARE(first[QStringLiteral("format")].toString(), QStringLiteral("dd.mm.yyyy"));
        QCOMPARE(first[QStringLiteral("fill")].toString(), QStringLiteral("FF4C00"));
        QCOMPARE(seenCell(seen, QStringLiteral("A2"))[QStringLiteral("date")].toString(), QStringLiteral("1999-12-31"));
        const QJsonObject number = seenCell(seen, QStringLiteral("B2"));
        QCOMPARE(number[QStringLiteral("number")].toDouble(), 12.5);
        // The date format must not spread to a number in the same row as a date.
        QCOMPARE(number[QStringLiteral("format")].toString(), QStringLiteral("General"));
    }

    void csvWritesDatesAsText()
    {
        Sheet sheet(QStringLiteral("Контроль"));
        sheet.setDate(0, 0, QDate(2021, 3, 5));
        // 44260 is Excel's day number for 5 March 2021, the date in the cell before it. The number
        // must still come out as digits, so the writer has to go by the kind of cell, not its
        // value.
        sheet.setNumber(0, 1, 44260);
        const QString path = pathFor(QStringLiteral("даты.csv"));
        writeSheet(sheet, path, FileFormat::Csv);
        QCOMPARE(readSpreadsheet(FileFormat::Csv, path)[QStringLiteral("raw")].toString(),
                 QStringLiteral("05.03.2021;44260\r\n"));
    }

    // The widest row has three columns, so each line must have two semicolons: the row with only
    // "d" gives "d;;" and the one with only a number in the middle gives ";12,5;". The number has
    // a decimal comma, and the fill leaves no trace.
    void csvGivesEveryRowAllColumns()
    {
        Sheet sheet(QStringLiteral("Контроль"));
        sheet.setText(0, 0, QStringLiteral("a"));
        sheet.setText(0, 2, QStringLiteral("c"));
        CellStyle filled;
        filled.fill = kOrange;
        sheet.setText(1, 0, QStringLiteral("d"), filled);
        sheet.setNumber(2, 1, 12.5);
        const QString path = pathFor(QStringLiteral("строки.csv"));
        writeSheet(sheet, path, FileFormat::Csv);
        QCOMPARE(readSpreadsheet(FileFormat::Csv, path)[QStringLiteral("raw")].toString(),
                 QStringLiteral("a;;c\r\nd;;\r\n;12,5;\r\n"));
    }

    void failedWriteLeavesNoPartialFile_data()
    {
        QTest::addColumn<FileFormat>("format");
        QTest::addColumn<QString>("failure");
        // Each format meets each failure, twelve rows in all, CSV included since it too must leave
        // nothing behind.
        for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods, FileFormat::Csv}) {
            for (const char *failure : {"missing folder", "folder in the way", "disk full"}) {
                QTest::addRow("%s, %s", qPrintable(formatName(format)), failure) << format << QString::fromLatin1(failure);
            }
        }
    }
    void failedWriteLeavesNoPartialFile()
    {
        QFETCH(FileFormat, format);
        QFETCH(QString, failure);
        // A fresh folder for each row, not the shared one, so the listings before and after hold
        // only what this row put there.
        QTemporaryDir folder;
        QString target = folder.filePath(QStringLiteral("отчёт.") + formatName(format));
        const QByteArray previous("прежний файл");
        Sheet sheet(QStringLiteral("Лист"));
        if (failure == QStringLiteral("missing folder")) {
            target = folder.filePath(QStringLiteral("нет такой папки/отчёт"));
            sheet.setText(0, 0, QStringLiteral("x"));
        } else if (failure == QStringLiteral("folder in the way")) {
            // A folder with the target's own name makes it impossible to put a file there.
            QVERIFY(QDir(folder.path()).mkdir(QFileInfo(target).fileName()));
            sheet.setText(0, 0, QStringLiteral("x"));
        } else {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(previous) == previous.size());
            // Closed before the writer runs: this flushes the old contents to disk, and Windows
            // would not let an open file be replaced.
            file.close();
            // Enough text to pass the 32 KB limit in every format, the zipped .xlsx and .ods
            // included. With too few rows the write would succeed and there would be no error to
            // check.
            for (int row = 0; row < 20000; ++row)
                sheet.setText(row, 0, QStringLiteral("строка номер %1 с текстом").arg(row));
        }
        // Taken after the set-up, so the old file or the blocking folder counts as present and
        // must still be there afterwards.
        const QStringList before = filesIn(folder.path());

        if (failure == QStringLiteral("disk full"))
            SKIP_WITHOUT_FILE_SIZE_LIMIT();
        QString error;
        try {
            // Lives only inside the try block, so it is destroyed before the catch body and the
            // checks below run. 32 * 1024 is 32,768 bytes.
            FileSizeLimit limit(32 * 1024);
            writeSheet(sheet, target, format);
        } catch (const AppError &e) {
            error = e.text();
        }
        const QString shown = QDir::toNativeSeparators(target);
        // Only the start is compared here, because the reason after the colon depends on the
        // failure; the disk-full reason is checked in full below.
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ").arg(shown)), qPrintable(error));
        // Joined into one string so that a mismatch prints the names, not just the position of the
        // first difference.
        QCOMPARE(filesIn(folder.path()).join(" "), before.join(" "));
        if (failure == QStringLiteral("disk full")) {
            QCOMPARE(error, QStringLiteral("Не удалось сохранить файл «%1»: диск заполнен.").arg(shown));
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The listing compares names only and would not notice an old file cut short or
            // overwritten, so its contents are checked as well.
            QCOMPARE(file.readAll(), previous);
        }
    }

    // Excel's cell holds 32,767 characters: .xls and .xlsx cut a longer
    // text there, never inside a surrogate pair, and name the cell; .ods
    // and .csv keep it whole. The rows after it are written all the same.
    void longTextIsCutOnlyForExcel_data()
    {
        QTest::addColumn<FileFormat>("format");
        QTest::addColumn<QString>("text");
        // 69,990 letters and ten digits make 70,000 characters; the distinct ending shows whether
        // the tail was kept.
        const QString plain = QString(69990, QChar(u'ж')) + QStringLiteral("0123456789");
        // The emoji is two UTF-16 units, and its first half is character 32,767, the last one that
        // fits. Cutting right at the limit would leave half a pair, so the cut has to come one
        // character earlier, at 32,766.
        const QString pairAcrossTheCut =
            QString(kExcelCellChars - 1, QChar(u'a')) + QStringLiteral("\U0001F600") + QString(40000, QChar(u'b'));
        for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods, FileFormat::Csv}) {
            QTest::addRow("%s, 70000 characters", qPrintable(formatName(format))) << format << plain;
            QTest::addRow("%s, surrogate pair across the cut", qPrintable(formatName(format))) << format << pairAcrossTheCut;
        }
    }
    void longTextIsCutOnlyForExcel()
    {
        QFETCH(FileFormat, format);
        QFETCH(QString, text);
        const QString path = pathFor(QStringLiteral("длинный.") + formatName(format));

        // writeSheet returns the names of the cells it had to shorten, so a caller can tell the
        // user; the list is empty when nothing was cut.
        const QStringList cut = writeSheet(longTextSheet(text), path, format);
        QCOMPARE(cut, isExcel(format) ? QStringList{QStringLiteral("B2")} : QStringList());
        const QString expected = keptText(format, text);
        const QJsonObject seen = readSpreadsheet(format, path);
        QVERIFY(!seen.isEmpty());
        // The CSV reader gives rows as nested arrays, not named cells: row 1, column 1 is B2 and
        // row 2, column 0 is A3. The cell checks after this block do not apply, hence the return.
        if (format == FileFormat::Csv) {
            const QJsonArray rows = seen[QStringLiteral("rows")].toArray();
            QCOMPARE(rows.size(), 3);
            QCOMPARE(rows[1].toArray()[1].toString(), expected);
            QCOMPARE(rows[2].toArray()[0].toString(), QStringLiteral("после"));
            return;
        }
        const QString written = seenCell(seen, QStringLiteral("B2"))[QStringLiteral("text")].toString();
        // Length first, then a plain QVERIFY, so that a failure reports two numbers and does not
        // print tens of thousands of characters.
        QCOMPARE(written.size(), expected.size());
        QVERIFY(written == expected);
        QCOMPARE(seenCell(seen, QStringLiteral("A1"))[QStringLiteral("text")].toString(), QStringLiteral("до"));
        QCOMPARE(seenCell(seen, QStringLiteral("A3"))[QStringLiteral("text")].toString(), QStringLiteral("после"));
        QCOMPARE(seen[QStringLiteral("rows")].toInt(), 3);
    }

    void xlsRefusesTooManyColumns()
    {
        Sheet sheet(QStringLiteral("Широкий"));
        // Column 256, counted from 0, is the 257th; a BIFF8 sheet ends at the 256th, IV. Only the
        // type of the exception is checked here, not its text.
        sheet.setText(0, 256, QStringLiteral("за краем"));
        const QString target = pathFor(QStringLiteral("широкий.xls"));
        QVERIFY_THROWS_EXCEPTION(AppError, writeSheet(sheet, target, FileFormat::Xls));
        QVERIFY(!QFile::exists(target));
    }
};

// Runs with QCoreApplication, so no display is needed. The .moc file has to be included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
