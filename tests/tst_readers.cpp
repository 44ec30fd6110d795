// The readers of staff lists on files written by independent writers, and
// on damaged and foreign files.

#include "data/apperror.h"
#include "spreadsheet/readsheet.h"
#include "spreadsheet/numberformat.h"
#include "tst_import_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace ImportFixtures;
using Spreadsheet::TextRows;

namespace {

// Any format other than "xls" goes to the .xlsx reader, so a misspelt name would not fail here. No
// end rule is passed on, so rows end as the readers do by default; a test that needs
// RowsEnd::EmptyRow calls the readers directly.
TextRows readRows(const QString &format, const QString &path, int columns)
{
    return format == QLatin1String("xls") ? Spreadsheet::readXlsRows(path, columns)
                                          : Spreadsheet::readXlsxRows(path, columns);
}

// The smallest package a spreadsheet program opens, with the given sheet XML
// and, when given, shared strings and styles.
QMap<QString, QByteArray> xlsxPackage(const QByteArray &sheetXml, const QByteArray &sharedStringsXml = {},
                                      const QByteArray &stylesXml = {})
{
    // The keys are member paths inside the ZIP. Shared strings and styles get no Override of their
    // own in the content types and fall under the Default for the extension xml.
    QMap<QString, QByteArray> members{
        {QStringLiteral("[Content_Types].xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)"},
        {QStringLiteral("_rels/.rels"),
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {QStringLiteral("xl/workbook.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml},
    };
    // rId1 has to equal the r:id of the sheet in xl/workbook.xml above, since that pair is the
    // only link from the workbook to its sheet. The targets are relative to xl/.
    QByteArray links = R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    // An empty array means the part is left out of the package together with its relationship.
    // lost.xlsx depends on that: its cell asks for a shared string where the package has none.
    if (!sharedStringsXml.isEmpty()) {
        members.insert(QStringLiteral("xl/sharedStrings.xml"), sharedStringsXml);
        links += R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    }
    if (!stylesXml.isEmpty()) {
        members.insert(QStringLiteral("xl/styles.xml"), stylesXml);
        links += R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
    }
    // The relationships are written last, because the list in links is complete only after both
    // optional parts have been looked at.
    members.insert(QStringLiteral("xl/_rels/workbook.xml.rels"),
                   R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                       + links + "</Relationships>");
    return members;
}

// The rows are pasted in unchecked, so a caller can make a malformed sheet on purpose: with a row
// left open, the closing sheetData tag no longer matches.
QByteArray sheetXml(const QByteArray &rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
           + rows + "</sheetData></worksheet>";
}

} // namespace

// m_damaged is filled once by initTestCase and only read afterwards, by
// damagedFilesGiveClearErrors. The other tests write into temporary folders of their own, so they
// can run singly and in any order.
class TestReaders : public QObject {
    Q_OBJECT

    QTemporaryDir m_damaged;

private slots:
    // Qt Test runs this before the first test and skips the tests if it fails. The file names
    // written here are repeated as plain strings in damagedFilesGiveClearErrors_data, so a rename
    // has to be made in both places.
    void initTestCase()
    {
        const QJsonArray rows{QJsonArray{"Таб. №", "ФИО"}, QJsonArray{1, "Иванов Иван Иванович"}};
        QVERIFY(writeWorkbook("xls", m_damaged.filePath("staff.xls"), rows));
        QVERIFY(writeWorkbook("xlsx", m_damaged.filePath("staff.xlsx"), rows));
        QVERIFY(writeBytes(m_damaged.filePath("text.xls"), "Таб. №;ФИО\r\n1;Иванов\r\n"));
        QVERIFY(writeBytes(m_damaged.filePath("text.xlsx"), "Таб. №;ФИО\r\n1;Иванов\r\n"));
        // Half a file fails differently by format. The .xls keeps its signature at the front and
        // is reported as damaged. A ZIP has its directory at the end, so the cut .xlsx is no
        // longer recognised as a workbook at all.
        for (const QString &format : {QStringLiteral("xls"), QStringLiteral("xlsx")}) {
            const QByteArray whole = readBytes(m_damaged.filePath("staff." + format));
            QVERIFY(writeBytes(m_damaged.filePath("cut." + format), whole.left(whole.size() / 2)));
        }
        // 1.5 GiB claimed by a sheet of a few hundred bytes.
        QVERIFY(writeWorkbook("xlsx", m_damaged.filePath("huge.xlsx"), rows));
        // 0x60000000 is 1,610,612,736 bytes, which is 1536 units of 1,048,576: the figure the
        // error text must show. The size is only claimed, so the reader has to refuse by the
        // declared number.
        QVERIFY(claimMemberSize(m_damaged.filePath("huge.xlsx"), "xl/worksheets/sheet1.xml", 0x60000000));
        // All the damaged .xls files start from the same two cells, a shared string in A1 and a
        // number in A2. Each file is named after its damage, so "sstIndex" becomes sstIndex.xls.
        const QJsonArray cells{QJsonObject{{"r", 0}, {"c", 0}, {"t", "sst"}, {"v", "Таб. №"}},
                               QJsonObject{{"r", 1}, {"c", 0}, {"t", "number"}, {"v", 1}}};
        for (const char *damage : {"encrypted", "biff5", "sstIndex", "shortNumber", "infiniteNumber", "recordPastEnd",
                                   "sheetPastEnd"})
            QVERIFY(writeBiffWorkbook(m_damaged.filePath(QStringLiteral("%1.xls").arg(damage)),
                                      {{"cells", cells}, {"damage", damage}}));
        // A sound ZIP archive without workbook parts. It serves two cases: the .xlsx reader misses
        // the workbook description in it, and the .xls reader must reject the ZIP format itself.
        QVERIFY(writeZip(m_damaged.filePath("foreign.xlsx"), {{"readme.txt", "не книга"}}));
        // The row is never closed, so the XML parser fails inside the sheet while the package
        // around it is in order. The error can then name the damaged part.
        QVERIFY(writeZip(m_damaged.filePath("broken.xlsx"), xlsxPackage(sheetXml("<row><c><v>1</v></c>"))));
        QVERIFY(writeZip(m_damaged.filePath("lost.xlsx"), xlsxPackage(sheetXml(R"(<row><c t="s"><v>5</v></c></row>)"))));
        // Qt's conversion of text to double accepts "inf" as a number, so a successful conversion
        // is not enough to reject this cell; the value must also be finite.
        QVERIFY(writeZip(m_damaged.filePath("infinite.xlsx"), xlsxPackage(sheetXml(R"(<row><c><v>inf</v></c></row>)"))));
    }

    // Qt Test pairs a test with its data by the suffix _data. Two more tests below call this
    // function to get the same two rows, so a format added here reaches them as well.
    void workbookGivesDisplayedTexts_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("xls") << QStringLiteral("xls");
        QTest::newRow("xlsx") << QStringLiteral("xlsx");
    }

    void workbookGivesDisplayedTexts()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString path = dir.filePath("staff." + format);
        // The fourth row has a name but no value in column A, and by default that ends the
        // reading. The row with 1003 below it is there to prove that nothing after that point is
        // returned.
        const QJsonArray rows{
            QJsonArray{"Таб. №", "ФИО", "Должность", "Цех", "Принят"},
            QJsonArray{1001, "Иванов Иван Иванович", "Слесарь", "Цех №1", date("15.01.2020")},
            QJsonArray{"А-7", "Петрова Анна", 12.5, QJsonValue(), date("29.02.2024")},
            QJsonArray{QJsonValue(), "без номера", "", "", ""},
            QJsonArray{1003, "после пустой строки", "", "", ""},
        };
        QVERIFY(writeWorkbook(format, path, rows));

        const TextRows read = readRows(format, path, 5);

        // Everything comes back as text in the displayed form: 12.5 with a decimal comma, the
        // dates as day, month and year, the null as an empty string. Each row is filled up to the
        // five columns asked for.
        QCOMPARE(read, (TextRows{
                           {"Таб. №", "ФИО", "Должность", "Цех", "Принят"},
                           {"1001", "Иванов Иван Иванович", "Слесарь", "Цех №1", "15.01.2020"},
                           {"А-7", "Петрова Анна", "12,5", "", "29.02.2024"},
                       }));
        // The column count also cuts: with 2, the header loses its last three cells.
        QCOMPARE(readRows(format, path, 2).first(), (QStringList{"Таб. №", "ФИО"}));
    }

    void workbookWithEmptyA1GivesNothing_data() { workbookGivesDisplayedTexts_data(); }

    void workbookWithEmptyA1GivesNothing()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString path = dir.filePath("staff." + format);
        // Only A1 is empty here; B1 and the whole second row are filled. As an empty cell in
        // column A ends the reading, it ends before the first row and the result is empty, with no
        // exception.
        QVERIFY(writeWorkbook(format, path, {QJsonArray{QJsonValue(), "ФИО"}, QJsonArray{1, "Иванов Иван Иванович"}}));

        QVERIFY(readRows(format, path, 5).isEmpty());
    }

    void workbookReadToEmptyRowKeepsRowsWithoutColumnA_data() { workbookGivesDisplayedTexts_data(); }

    void workbookReadToEmptyRowKeepsRowsWithoutColumnA()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString path = dir.filePath("history." + format);
        // The second row lacks only its column A and must be kept, with an empty first text. The
        // fourth has no cells at all and ends the reading, so the row with 3 is not returned.
        QVERIFY(writeWorkbook(format, path,
                              {QJsonArray{"Таб.номер", "ФИО"}, QJsonArray{QJsonValue(), "Иванов Иван Иванович"},
                               QJsonArray{2, "Петров Пётр"}, QJsonArray{}, QJsonArray{3, "Ниже пустой строки"}}));

        const TextRows rows = format == QLatin1String("xls")
                                  ? Spreadsheet::readXlsRows(path, 2, Spreadsheet::RowsEnd::EmptyRow)
                                  : Spreadsheet::readXlsxRows(path, 2, Spreadsheet::RowsEnd::EmptyRow);
        QCOMPARE(rows, (TextRows{{"Таб.номер", "ФИО"}, {"", "Иванов Иван Иванович"}, {"2", "Петров Пётр"}}));
    }

    // What other writers put into packages: inline strings, rich text with a
    // phonetic run, ISO dates, cells and rows without references.
    void xlsxOwnPackage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("own.xlsx");
        // Index 0 is plain text. Index 1 is rich text whose runs are joined to "Сидоров " +
        // "Пётр"; the space at the end of the first run must survive, and the phonetic text inside
        // rPh must stay out of the result.
        const QByteArray shared = R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>Цех</t></si><si><r><t>Сидоров </t></r><r><rPh><t>ふりがな</t></rPh><t>Пётр</t></r></si></sst>)";
        // Cells without a reference take the next column in turn, A to E, and the row without a
        // number counts as the first. Row 2 has only B2, so its column A is empty and the reading
        // ends there, before row 4.
        const QByteArray rows = R"(<row><c t="inlineStr"><is><t>7</t></is></c><c t="s"><v>1</v></c><c><v>3</v></c><c t="s"><v>0</v></c><c t="d"><v>2020-01-15T00:00:00</v></c></row>)"
                                R"(<row r="2"><c r="B2" t="inlineStr"><is><t>нет номера</t></is></c></row>)"
                                R"(<row r="4"><c r="A4"><v>4</v></c></row>)";
        QVERIFY(writeZip(path, xlsxPackage(sheetXml(rows), shared)));

        QCOMPARE(Spreadsheet::readXlsxRows(path, 5), (TextRows{{"7", "Сидоров Пётр", "3", "Цех", "15.01.2020"}}));
    }

    void xlsxSkippedRowEndsReading()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("gap.xlsx");
        // Row 2 is simply not in the XML. It must count as an empty row by the numbers of its
        // neighbours; a reader that took the rows one after another would return 3 as the second
        // row.
        const QByteArray rows = R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="3"><c r="A3"><v>3</v></c></row>)";
        QVERIFY(writeZip(path, xlsxPackage(sheetXml(rows))));

        QCOMPARE(Spreadsheet::readXlsxRows(path, 1), (TextRows{{"1"}}));
    }

    // Numbers no sheet shows as dates stay numbers, every digit of a long
    // one is kept, and a reference past the last column reads no cell.
    void xlsxCellsAtTheLimits_data()
    {
        QTest::addColumn<QByteArray>("cells");
        QTest::addColumn<QStringList>("texts");
        // A power of two is held exactly by a double, so all 67 digits can be demanded back. The
        // value is far beyond a 64-bit integer, which rules out a conversion through one.
        const QByteArray huge = "1684996666696914987166688442938726917102321526408785780068975640576"; // 2^220
        QTest::newRow("long number") << "<c><v>" + huge + "</v></c>" << QStringList{huge, "", ""};
        // 2958465 is 31.12.9999, the last day a sheet can show. One more, 2958466, has the same
        // date format but comes out as the number.
        QTest::newRow("date after 9999") << R"(<c s="1"><v>)" + huge + R"(</v></c><c s="1"><v>2958466</v></c><c s="1"><v>2958465</v></c>)"
                                         << QStringList{huge, "2958466", "31.12.9999"};
        // -1 lies before the first day of the calendar and stays a number. 45000.5 is noon on
        // 15.03.2023; the half day is dropped and only the date is shown.
        QTest::newRow("date before 1900") << QByteArray(R"(<c s="1"><v>-1</v></c><c s="1"><v>45000.5</v></c>)")
                                          << QStringList{"-1", "15.03.2023", ""};
        // MWLQKWX is column 4,294,967,298, which is 2^32 + 2. Counted in 32 bits it would wrap
        // round to 2 and put the value into column B. The last cell has no reference and follows
        // that one, so it lies outside the three columns too.
        QTest::newRow("column past XFD") << QByteArray(R"(<c r="A1"><v>1</v></c><c r="MWLQKWX1"><v>2</v></c><c><v>3</v></c>)")
                                         << QStringList{"1", "", ""};
    }

    void xlsxCellsAtTheLimits()
    {
        QFETCH(QByteArray, cells);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        const QString path = dir.filePath("limits.xlsx");
        // The s attribute of a cell is an index into cellXfs: s="1" picks the second entry with
        // format 14, a date. Cells without it use entry 0, the general format.
        const QByteArray styles = R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
        QVERIFY(writeZip(path, xlsxPackage(sheetXml("<row>" + cells + "</row>"), {}, styles)));

        QCOMPARE(Spreadsheet::readXlsxRows(path, 3), TextRows{texts});
    }

    void numberShownByFormat_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("general") << "General" << 1001.0 << "1001";
        QTest::newRow("leading zeros") << "000000" << 1001.0 << "001001";
        QTest::newRow("fixed decimals") << "0.00" << 2.5 << "2,50";
        QTest::newRow("optional decimals") << "0.##" << 2.5 << "2,5";
        // The value is rounded to the decimals of the format, 1234567.891 to 1234567,89, and the
        // digits are then grouped in threes with a space, whatever separators the code itself
        // writes.
        QTest::newRow("thousands") << "#,##0.00" << 1234567.891 << "1 234 567,89";
        // A comma after the last digit place divides by a thousand: 1234567 becomes 1234.567,
        // which rounds to 1235 and is then grouped.
        QTest::newRow("thousands scaled") << "#,##0," << 1234567.0 << "1 235";
        QTest::newRow("text format") << "@" << 1001.0 << "1001";
        QTest::newRow("percent") << "0%" << 0.25 << "25%";
        // The value is multiplied by 100 before rounding: 0.1234 gives 12.34, and one decimal
        // leaves 12,3.
        QTest::newRow("percent with decimals") << "0.0%" << 0.1234 << "12,3%";
        QTest::newRow("scientific") << "0.00E+00" << 12345.0 << "1,23E+04";
        // The digit places are filled across the literal: 12345 is padded to 012345, and the
        // hyphen keeps its place after the third digit.
        QTest::newRow("literal in number") << "000-000" << 12345.0 << "012-345";
        QTest::newRow("quoted letters") << "0\" дней\"" << 3.0 << "3 дней";
        // The C++ string stands for 0\d. The backslash makes the d a plain letter; without it, d
        // is the code for a day and the whole format would count as a date.
        QTest::newRow("escaped letter") << "0\\d" << 5.0 << "5d";
        // The colour in brackets contains a d as well, and it must make no date of the number.
        // Neither does it appear in the text.
        QTest::newRow("colour") << "[Red]0.0" << 5.0 << "5,0";
        QTest::newRow("negative, one section") << "0" << -3.0 << "-3";
        // The second section applies to negative numbers and takes the value without its sign: the
        // brackets show it, so the result is (2,50) and has no minus.
        QTest::newRow("negative section") << "0.00;(0.00)" << -2.5 << "(2,50)";
        QTest::newRow("zero section") << "0;-0;\"нет\"" << 0.0 << "нет";
        QTest::newRow("date") << "dd.mm.yyyy" << 43845.0 << "15.01.2020";
        // Dates come out in one form whatever their code says: the month in words here, and the
        // short year and the time in the next row, all give 15.01.2020.
        QTest::newRow("locale date") << "[$-419]d mmmm yyyy;@" << 43845.0 << "15.01.2020";
        QTest::newRow("date and time") << "dd/mm/yy hh:mm" << 43845.5 << "15.01.2020";
        // A date code on a number beyond the calendar falls back to the number, with all its
        // digits and no exponent.
        QTest::newRow("date past the calendar") << "dd.mm.yyyy" << 1e12 << "1000000000000";
        // The fraction is the part of a day: 0.75 × 24 is 18 hours. Seconds are shown even where
        // the code has none, and in the next row the whole day of 1.5 is left out, giving
        // 12:00:00.
        QTest::newRow("time") << "hh:mm:ss" << 0.75 << "18:00:00";
        QTest::newRow("elapsed time") << "[h]:mm" << 1.5 << "12:00:00";
    }

    void numberShownByFormat()
    {
        QFETCH(QString, code);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(Spreadsheet::NumberFormat(code).shown(value), shown);
    }

    // Formats that workbooks name by number without writing their codes.
    void builtInFormats_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("general") << 0 << 1001.0 << "1001";
        QTest::newRow("0.00") << 2 << 2.5 << "2,50";
        QTest::newRow("#,##0") << 3 << 1234.0 << "1 234";
        QTest::newRow("0%") << 9 << 0.25 << "25%";
        QTest::newRow("date") << 14 << 43845.0 << "15.01.2020";
        QTest::newRow("time") << 20 << 0.5 << "12:00:00";
        QTest::newRow("text") << 49 << 1001.0 << "1001";
        // A number without a built-in code is shown like the general format: 2.5 gives 2,5 and no
        // error.
        QTest::newRow("not built in") << 170 << 2.5 << "2,5";
    }

    void builtInFormats()
    {
        QFETCH(int, id);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(Spreadsheet::NumberFormat::builtIn(id).shown(value), shown);
    }

    void formattedNumbersReadAsShown_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // The same codes go through real files of both formats, so these rows check that the
        // reader finds a cell's format and passes it on; the formatting itself is covered by
        // numberShownByFormat. The format in the row name keeps the names distinct.
        for (const char *format : {"xls", "xlsx"}) {
            const QString name = QString::fromLatin1(format);
            QTest::addRow("%s: personnel number", format) << name << "000000" << 1001.0 << "001001";
            QTest::addRow("%s: decimals", format) << name << "0.00" << 2.5 << "2,50";
            QTest::addRow("%s: text", format) << name << "@" << 1001.0 << "1001";
            QTest::addRow("%s: percent", format) << name << "0%" << 0.25 << "25%";
            QTest::addRow("%s: long date", format) << name << "d mmmm yyyy" << 43845.0 << "15.01.2020";
        }
    }

    void formattedNumbersReadAsShown()
    {
        QFETCH(QString, format);
        QFETCH(QString, code);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath("staff." + format);
        QVERIFY(writeWorkbook(format, path, {QJsonArray{"Таб. №"}, QJsonArray{formatted(value, code)}}));

        QCOMPARE(readRows(format, path, 1), (TextRows{{"Таб. №"}, {shown}}));
    }

    // Records the usual writers do not produce: formulas with the values
    // stored with them, MULRK, shared strings cut across CONTINUE records.
    void xlsCellRecords()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("records.xls");
        // The name has 42 characters, more than the sstPiece of 40 used below, so it cannot fit
        // into one piece. In BIFF the text goes on after a cut with a new flag byte, which must
        // not end up in the name.
        const QString longName = QStringLiteral("Константинопольский Александр Вячеславович");
        // "xf" is an index into the "xfs" list below: 1 is format 14, a date, and 2 is format 164,
        // written as "000000". The MULRK pairs hold such an index and a value, so [2, 3] in A3
        // reads 000003 and [0, 12.5] in B3 reads 12,5. Errors are stored as codes: 7 is #DIV/0!
        // and 0x2A is #N/A. Nothing is written in the row with index 4, so the 6 below it is not
        // read.
        const QJsonArray cells{
            QJsonObject{{"r", 0}, {"c", 0}, {"t", "rk"}, {"v", 1}},
            QJsonObject{{"r", 0}, {"c", 1}, {"t", "sst"}, {"v", longName}},
            QJsonObject{{"r", 0}, {"c", 2}, {"t", "label"}, {"v", "Слесарь"}},
            QJsonObject{{"r", 0}, {"c", 3}, {"t", "number"}, {"v", 43845}, {"xf", 1}},
            QJsonObject{{"r", 1}, {"c", 0}, {"t", "formula"}, {"v", 2}},
            QJsonObject{{"r", 1}, {"c", 1}, {"t", "formula"}, {"v", "Петрова Анна"}},
            QJsonObject{{"r", 1}, {"c", 2}, {"t", "formula"}, {"v", true}},
            QJsonObject{{"r", 1}, {"c", 3}, {"t", "formula"}, {"v", QJsonObject{{"error", 7}}}},
            QJsonObject{{"r", 2}, {"c", 0}, {"t", "mulrk"}, {"v", QJsonArray{QJsonArray{2, 3}, QJsonArray{0, 12.5}}}},
            QJsonObject{{"r", 2}, {"c", 2}, {"t", "bool"}, {"v", false}},
            QJsonObject{{"r", 2}, {"c", 3}, {"t", "error"}, {"v", 0x2A}},
            QJsonObject{{"r", 3}, {"c", 0}, {"t", "formula"}, {"v", 4}, {"xf", 2}},
            QJsonObject{{"r", 3}, {"c", 1}, {"t", "sst"}, {"v", "Цех №1"}},
            QJsonObject{{"r", 5}, {"c", 0}, {"t", "rk"}, {"v", 6}},
        };
        QVERIFY(writeBiffWorkbook(path, {{"formats", QJsonObject{{"164", "000000"}}},
                                         {"xfs", QJsonArray{0, 14, 164}},
                                         {"sstPiece", 40},
                                         {"cells", cells}}));

        QCOMPARE(Spreadsheet::readXlsRows(path, 4), (TextRows{
                                                        {"1", longName, "Слесарь", "15.01.2020"},
                                                        {"2", "Петрова Анна", "ИСТИНА", "#DIV/0!"},
                                                        {"000003", "12,5", "ЛОЖЬ", "#N/A"},
                                                        {"000004", "Цех №1", "", ""},
                                                    }));
    }

    void xlsDates1904()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("mac.xls");
        // The 1904 calendar starts 1462 days later: 42383 + 1462 = 43845, the serial of 15.01.2020
        // used elsewhere here. If the flag were ignored, the cell would read 14.01.2016.
        QVERIFY(writeBiffWorkbook(path, {{"xfs", QJsonArray{14}},
                                         {"date1904", true},
                                         {"cells", QJsonArray{QJsonObject{{"r", 0}, {"c", 0}, {"t", "rk"}, {"v", 42383}}}}}));

        QCOMPARE(Spreadsheet::readXlsRows(path, 1), (TextRows{{"15.01.2020"}}));
    }

    void csvFieldsEndWithSemicolons()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("staff.csv");
        QVERIFY(writeCsv(path, {"Иванов;Цех №1;хвост", "", "без точки с запятой", "a;;b;"}));

        // Only a semicolon completes a field, so "хвост" is dropped and a line without semicolons
        // gives an empty list. An empty line gives one too and does not end the reading, unlike an
        // empty row of a workbook.
        QCOMPARE(Spreadsheet::readCsvFields(path),
                 (TextRows{{"Иванов", "Цех №1"}, {}, {}, {"a", "", "b"}}));
    }

    void csvTableKeepsTheLastField()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("history.csv");
        QVERIFY(writeCsv(path, {"ФИО;Дата", "Иванов;10.01.2024", "", "a;;b;"}));

        // Here the text after the last semicolon is a field as well. An empty line therefore gives
        // one empty field, not none, and "a;;b;" gives four fields where readCsvFields gives
        // three.
        QCOMPARE(Spreadsheet::readCsvTable(path),
                 (TextRows{{"ФИО", "Дата"}, {"Иванов", "10.01.2024"}, {""}, {"a", "", "b", ""}}));
    }

    // The reader is named apart from the file, so that a file can be handed to the wrong one, as
    // with foreign.xlsx and staff.xls below. The missing.* names are never written by
    // initTestCase.
    void damagedFilesGiveClearErrors_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");

        QTest::newRow("xls: text") << "xls" << "text.xls" << "это не книга Excel 97-2003 (.xls)";
        QTest::newRow("xls: cut") << "xls" << "cut.xls" << "повреждена";
        QTest::newRow("xls: missing") << "xls" << "missing.xls" << "файл не найден";
        QTest::newRow("xls: password") << "xls" << "encrypted.xls" << "книга защищена паролем";
        QTest::newRow("xls: Excel 95") << "xls" << "biff5.xls" << "книга в формате старой версии Excel";
        QTest::newRow("xls: lost string") << "xls" << "sstIndex.xls" << "несуществующую строку 1000";
        QTest::newRow("xls: short record") << "xls" << "shortNumber.xls" << "запись обрывается раньше своих данных";
        QTest::newRow("xls: infinite number") << "xls" << "infiniteNumber.xls" << "в ячейке не число";
        QTest::newRow("xls: record past the end") << "xls" << "recordPastEnd.xls" << "книга обрывается посреди записи";
        QTest::newRow("xls: sheet past the end") << "xls" << "sheetPastEnd.xls" << "лист начинается за пределами книги";
        QTest::newRow("xls: zip") << "xls" << "foreign.xlsx" << "это не книга Excel 97-2003 (.xls)";
        QTest::newRow("xlsx: text") << "xlsx" << "text.xlsx" << "это не книга Excel (.xlsx)";
        QTest::newRow("xlsx: cut") << "xlsx" << "cut.xlsx" << "это не книга Excel (.xlsx)";
        QTest::newRow("xlsx: foreign zip") << "xlsx" << "foreign.xlsx" << "в архиве нет описания книги";
        QTest::newRow("xlsx: broken sheet") << "xlsx" << "broken.xlsx" << "часть xl/worksheets/sheet1.xml повреждена";
        // The whole message is compared, with both figures, so a change of the limit in the reader
        // has to be followed here.
        QTest::newRow("xlsx: huge part") << "xlsx" << "huge.xlsx"
                                         << "часть xl/worksheets/sheet1.xml слишком велика: 1536 МБ, допускается не "
                                            "более 256 МБ";
        QTest::newRow("xlsx: lost string") << "xlsx" << "lost.xlsx" << "несуществующую строку 5";
        QTest::newRow("xlsx: infinite number") << "xlsx" << "infinite.xlsx" << "в ячейке не число: inf";
        QTest::newRow("xlsx: missing") << "xlsx" << "missing.xlsx" << "файл не найден";
        // staff.xls is an undamaged workbook; what the CSV reader must notice is that its bytes
        // are not text.
        QTest::newRow("csv: workbook") << "csv" << "staff.xls" << "это не текстовый файл CSV";
        QTest::newRow("csv: missing") << "csv" << "missing.csv" << "файл не найден";
    }

    void damagedFilesGiveClearErrors()
    {
        QFETCH(QString, reader);
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        const QString path = m_damaged.filePath(fileName);

        try {
            if (reader == QLatin1String("csv"))
                Spreadsheet::readCsvFields(path);
            else
                readRows(reader, path, 2);
            // Reached only when the reader raised nothing. QFAIL records the failure and returns;
            // it throws nothing, so the handler below is not entered. An exception of a type other
            // than AppError is not caught here.
            QFAIL("the damaged file was read");
        } catch (const AppError &error) {
            // The message must open with the path in the separators of the platform. The reason is
            // then looked for anywhere in the rest, since several rows give only a part of it. On
            // failure the whole text is printed.
            QVERIFY2(error.text().startsWith(QStringLiteral("Не удалось прочитать файл \"%1\": ").arg(QDir::toNativeSeparators(path))),
                     qPrintable(error.text()));
            QVERIFY2(error.text().contains(reason), qPrintable(error.text()));
        }
    }
};

// The guiless main creates no window system connection, so the tests run without a display. The
// moc output is included after it because a Q_OBJECT class defined in a .cpp file needs it in the
// same unit.
QTEST_GUILESS_MAIN(TestReaders)
#include "tst_readers.moc"
