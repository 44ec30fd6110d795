// The readers of staff lists on files written by independent writers, and
// on damaged and foreign files.

#include "data/apperror.h"
#include "spreadsheet/readsheet.h"
#include "spreadsheet/readxlsxparts.h"
#include "tst_import_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ImportFixtures;
using Spreadsheet::TextRows;

Q_DECLARE_METATYPE(Spreadsheet::NumberShown)

namespace {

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
    QMap<QString, QByteArray> members{
        {QStringLiteral("[Content_Types].xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)"},
        {QStringLiteral("_rels/.rels"),
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {QStringLiteral("xl/workbook.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml},
    };
    QByteArray links = R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    if (!sharedStringsXml.isEmpty()) {
        members.insert(QStringLiteral("xl/sharedStrings.xml"), sharedStringsXml);
        links += R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    }
    if (!stylesXml.isEmpty()) {
        members.insert(QStringLiteral("xl/styles.xml"), stylesXml);
        links += R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
    }
    members.insert(QStringLiteral("xl/_rels/workbook.xml.rels"),
                   R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                       + links + "</Relationships>");
    return members;
}

QByteArray sheetXml(const QByteArray &rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
           + rows + "</sheetData></worksheet>";
}

} // namespace

class TestReaders : public QObject {
    Q_OBJECT

    QTemporaryDir m_damaged;

private slots:
    void initTestCase()
    {
        const QJsonArray rows{QJsonArray{"Таб. №", "ФИО"}, QJsonArray{1, "Иванов Иван Иванович"}};
        QVERIFY(writeWorkbook("xls", m_damaged.filePath("staff.xls"), rows));
        QVERIFY(writeWorkbook("xlsx", m_damaged.filePath("staff.xlsx"), rows));
        QVERIFY(writeBytes(m_damaged.filePath("text.xls"), "Таб. №;ФИО\r\n1;Иванов\r\n"));
        QVERIFY(writeBytes(m_damaged.filePath("text.xlsx"), "Таб. №;ФИО\r\n1;Иванов\r\n"));
        for (const QString &format : {QStringLiteral("xls"), QStringLiteral("xlsx")}) {
            const QByteArray whole = readBytes(m_damaged.filePath("staff." + format));
            QVERIFY(writeBytes(m_damaged.filePath("cut." + format), whole.left(whole.size() / 2)));
        }
        // 1.5 GiB claimed by a sheet of a few hundred bytes.
        QVERIFY(writeWorkbook("xlsx", m_damaged.filePath("huge.xlsx"), rows));
        QVERIFY(claimMemberSize(m_damaged.filePath("huge.xlsx"), "xl/worksheets/sheet1.xml", 0x60000000));
        QVERIFY(writeZip(m_damaged.filePath("foreign.xlsx"), {{"readme.txt", "не книга"}}));
        QVERIFY(writeZip(m_damaged.filePath("broken.xlsx"), xlsxPackage(sheetXml("<row><c><v>1</v></c>"))));
        QVERIFY(writeZip(m_damaged.filePath("lost.xlsx"), xlsxPackage(sheetXml(R"(<row><c t="s"><v>5</v></c></row>)"))));
        QVERIFY(writeZip(m_damaged.filePath("infinite.xlsx"), xlsxPackage(sheetXml(R"(<row><c><v>inf</v></c></row>)"))));
    }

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
        const QJsonArray rows{
            QJsonArray{"Таб. №", "ФИО", "Должность", "Цех", "Принят"},
            QJsonArray{1001, "Иванов Иван Иванович", "Слесарь", "Цех №1", date("15.01.2020")},
            QJsonArray{"А-7", "Петрова Анна", 12.5, QJsonValue(), date("29.02.2024")},
            QJsonArray{QJsonValue(), "без номера", "", "", ""},
            QJsonArray{1003, "после пустой строки", "", "", ""},
        };
        QVERIFY(writeWorkbook(format, path, rows));

        const TextRows read = readRows(format, path, 5);

        QCOMPARE(read, (TextRows{
                           {"Таб. №", "ФИО", "Должность", "Цех", "Принят"},
                           {"1001", "Иванов Иван Иванович", "Слесарь", "Цех №1", "15.01.2020"},
                           {"А-7", "Петрова Анна", "12,5", "", "29.02.2024"},
                       }));
        QCOMPARE(readRows(format, path, 2).first(), (QStringList{"Таб. №", "ФИО"}));
    }

    void workbookWithEmptyA1GivesNothing_data() { workbookGivesDisplayedTexts_data(); }

    void workbookWithEmptyA1GivesNothing()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString path = dir.filePath("staff." + format);
        QVERIFY(writeWorkbook(format, path, {QJsonArray{QJsonValue(), "ФИО"}, QJsonArray{1, "Иванов Иван Иванович"}}));

        QVERIFY(readRows(format, path, 5).isEmpty());
    }

    // What other writers put into packages: inline strings, rich text with a
    // phonetic run, ISO dates, cells and rows without references.
    void xlsxOwnPackage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("own.xlsx");
        const QByteArray shared = R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>Цех</t></si><si><r><t>Сидоров </t></r><r><rPh><t>ふりがな</t></rPh><t>Пётр</t></r></si></sst>)";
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
        const QByteArray huge = "1684996666696914987166688442938726917102321526408785780068975640576"; // 2^220
        QTest::newRow("long number") << "<c><v>" + huge + "</v></c>" << QStringList{huge, "", ""};
        QTest::newRow("date after 9999") << R"(<c s="1"><v>)" + huge + R"(</v></c><c s="1"><v>2958466</v></c><c s="1"><v>2958465</v></c>)"
                                         << QStringList{huge, "2958466", "31.12.9999"};
        QTest::newRow("date before 1900") << QByteArray(R"(<c s="1"><v>-1</v></c><c s="1"><v>45000.5</v></c>)")
                                          << QStringList{"-1", "15.03.2023", ""};
        QTest::newRow("column past XFD") << QByteArray(R"(<c r="A1"><v>1</v></c><c r="MWLQKWX1"><v>2</v></c><c><v>3</v></c>)")
                                         << QStringList{"1", "", ""};
    }

    void xlsxCellsAtTheLimits()
    {
        QFETCH(QByteArray, cells);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        const QString path = dir.filePath("limits.xlsx");
        const QByteArray styles = R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
        QVERIFY(writeZip(path, xlsxPackage(sheetXml("<row>" + cells + "</row>"), {}, styles)));

        QCOMPARE(Spreadsheet::readXlsxRows(path, 3), TextRows{texts});
    }

    void numberFormats_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Spreadsheet::NumberShown>("shown");
        QTest::newRow("general") << "General" << Spreadsheet::NumberShown::AsNumber;
        QTest::newRow("decimals") << "#,##0.00" << Spreadsheet::NumberShown::AsNumber;
        QTest::newRow("date") << "dd.mm.yyyy" << Spreadsheet::NumberShown::AsDate;
        QTest::newRow("locale date") << "[$-419]d mmmm yyyy;@" << Spreadsheet::NumberShown::AsDate;
        QTest::newRow("date and time") << "dd/mm/yy hh:mm" << Spreadsheet::NumberShown::AsDate;
        QTest::newRow("time") << "hh:mm:ss" << Spreadsheet::NumberShown::AsTime;
        QTest::newRow("elapsed") << "[h]:mm" << Spreadsheet::NumberShown::AsTime;
        QTest::newRow("quoted letters") << "0\" days\"" << Spreadsheet::NumberShown::AsNumber;
        QTest::newRow("escaped letter") << "0\\d" << Spreadsheet::NumberShown::AsNumber;
        QTest::newRow("colour") << "[Red]0.0" << Spreadsheet::NumberShown::AsNumber;
    }

    void numberFormats()
    {
        QFETCH(QString, code);
        QFETCH(Spreadsheet::NumberShown, shown);
        QCOMPARE(Spreadsheet::shownByFormatCode(code), shown);
    }

    void csvFieldsEndWithSemicolons()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("staff.csv");
        QVERIFY(writeCsv(path, {"Иванов;Цех №1;хвост", "", "без точки с запятой", "a;;b;"}));

        QCOMPARE(Spreadsheet::readCsvFields(path),
                 (TextRows{{"Иванов", "Цех №1"}, {}, {}, {"a", "", "b"}}));
    }

    void damagedFilesGiveClearErrors_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");

        QTest::newRow("xls: text") << "xls" << "text.xls" << "это не книга Excel 97-2003 (.xls)";
        QTest::newRow("xls: cut") << "xls" << "cut.xls" << "повреждена";
        QTest::newRow("xls: missing") << "xls" << "missing.xls" << "файл не найден";
        QTest::newRow("xlsx: text") << "xlsx" << "text.xlsx" << "это не книга Excel (.xlsx)";
        QTest::newRow("xlsx: cut") << "xlsx" << "cut.xlsx" << "это не книга Excel (.xlsx)";
        QTest::newRow("xlsx: foreign zip") << "xlsx" << "foreign.xlsx" << "в архиве нет описания книги";
        QTest::newRow("xlsx: broken sheet") << "xlsx" << "broken.xlsx" << "часть xl/worksheets/sheet1.xml повреждена";
        QTest::newRow("xlsx: huge part") << "xlsx" << "huge.xlsx"
                                         << "часть xl/worksheets/sheet1.xml слишком велика: 1536 МБ, допускается не "
                                            "более 256 МБ";
        QTest::newRow("xlsx: lost string") << "xlsx" << "lost.xlsx" << "несуществующую строку 5";
        QTest::newRow("xlsx: infinite number") << "xlsx" << "infinite.xlsx" << "в ячейке не число: inf";
        QTest::newRow("xlsx: missing") << "xlsx" << "missing.xlsx" << "файл не найден";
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
            QFAIL("the damaged file was read");
        } catch (const AppError &error) {
            QVERIFY2(error.text().startsWith(QStringLiteral("Не удалось прочитать файл \"%1\": ").arg(path)),
                     qPrintable(error.text()));
            QVERIFY2(error.text().contains(reason), qPrintable(error.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestReaders)
#include "tst_readers.moc"
