// Every export format opens in LibreOffice, where it is installed, and
// LibreOffice sees the cells as written: Cyrillic text, a date kept as
// text, a number as a number and a long text, cut for Excel's formats
// only; a sheet full of looks and a merge opens as well. All the files go
// through one LibreOffice start (two: .csv needs its own), as it takes
// seconds.

#include "spreadsheet/readsheet.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/writers.h"
#include "tst_import_fixtures.h"
#include "tst_libreoffice_reader.h"
#include "tst_sample_sheets.h"
#include "tst_spreadsheet_reader.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace Spreadsheet;

Q_DECLARE_METATYPE(Spreadsheet::FileFormat)

namespace {

const FileFormat kFormats[] = {FileFormat::Xls, FileFormat::Xlsx, FileFormat::Ods, FileFormat::Csv};

// Over Excel's limit, yet under the 65,535 characters LibreOffice's own CSV
// import keeps in a cell.
const QString kLongText = QString(39990, QChar(u'ж')) + QStringLiteral("0123456789");

} // namespace

class TestLibreOffice : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QHash<QString, QJsonObject> m_seen; // by the file's path
    QStringList m_staffLists;           // saved by LibreOffice as .xls and .xlsx

    QString pathOf(const QString &name, FileFormat format) const
    {
        return m_dir.filePath(QStringLiteral("%1 %2.%2").arg(name, formatName(format)));
    }

    void addFormatColumn()
    {
        QTest::addColumn<FileFormat>("format");
        for (FileFormat format : kFormats)
            QTest::newRow(qPrintable(formatName(format))) << format;
    }

    static QByteArray couldNotOpen(const QString &path)
    {
        return (QStringLiteral("LibreOffice could not open ") + path).toUtf8();
    }

private slots:
    void initTestCase()
    {
        const QString command = libreOfficeCommand();
        if (command.isEmpty())
            QSKIP("LibreOffice is not installed (no soffice or libreoffice in PATH): "
                  "the check that LibreOffice opens the exports is skipped");
        Sheet cells = longTextSheet(kLongText);
        cells.setText(3, 0, QStringLiteral("20.06.2024"));
        cells.setNumber(3, 1, 12.5);
        QStringList paths;
        for (FileFormat format : kFormats) {
            writeSheet(cells, pathOf(QStringLiteral("ячейки"), format), format);
            writeSheet(sampleSheet(), pathOf(QStringLiteral("проба"), format), format);
            paths << pathOf(QStringLiteral("ячейки"), format) << pathOf(QStringLiteral("проба"), format);
        }
        m_seen = readWithLibreOffice(command, paths);

        // A staff list numbered by formulas, with formatted numbers, as a user
        // keeps it in LibreOffice and saves it for the import.
        const QString staff = m_dir.filePath(QStringLiteral("штат.xlsx"));
        QJsonArray rows{QJsonArray{"Таб. №", "Ф.И.О.", "Дата приема", "Ставка"},
                        QJsonArray{ImportFixtures::formatted(1001, "000000"), "Иванов Иван Иванович",
                                   ImportFixtures::formatted(43845, "D MMMM YYYY"), ImportFixtures::formatted(0.25, "0.00%")}};
        for (int row = 3; row <= 4; ++row) {
            auto above = [row](const char *column) { return QStringLiteral("%1%2").arg(column).arg(row - 1); };
            rows << QJsonArray{ImportFixtures::formatted("=" + above("A") + "+1", "000000"),
                               QStringLiteral("=B2&\" %1\"").arg(row),
                               ImportFixtures::formatted("=" + above("C") + "+1", "D MMMM YYYY"),
                               ImportFixtures::formatted("=" + above("D") + "*2", "0.00%")};
        }
        QVERIFY(ImportFixtures::writeWorkbook("xlsx", staff, rows));
        const QString saved = m_dir.filePath(QStringLiteral("saved"));
        m_staffLists = saveWithLibreOffice(command, staff, {QStringLiteral("xls"), QStringLiteral("xlsx")}, saved);
    }

    void opensWithTheCellsAsWritten_data() { addFormatColumn(); }
    void opensWithTheCellsAsWritten()
    {
        QFETCH(FileFormat, format);
        const QString path = pathOf(QStringLiteral("ячейки"), format);
        QVERIFY2(m_seen.contains(path), couldNotOpen(path).constData());
        QJsonArray rows = m_seen.value(path)[QStringLiteral("rows")].toArray();
        QVERIFY(rows.size() > 1 && rows[1].toArray().size() == 2);
        const QString longCell = rows[1].toArray()[1].toString();
        const QString kept = keptText(format, kLongText);
        QCOMPARE(longCell.size(), kept.size());
        QVERIFY(longCell == kept);
        const QString shortened = QStringLiteral("(long text)");
        rows[1] = QJsonArray{QString(), shortened};
        QCOMPARE(rows, (QJsonArray{QJsonArray{QStringLiteral("до"), QString()}, QJsonArray{QString(), shortened},
                                   QJsonArray{QStringLiteral("после"), QString()},
                                   QJsonArray{QStringLiteral("20.06.2024"), QStringLiteral("12.5")}}));
        // Text cells come quoted, numbers not.
        QVERIFY(m_seen.value(path)[QStringLiteral("raw")].toString().endsWith(QStringLiteral("\n\"20.06.2024\";12.5\n")));
    }

    void opensTheSheetWithLooks_data() { addFormatColumn(); }
    void opensTheSheetWithLooks()
    {
        QFETCH(FileFormat, format);
        const QString path = pathOf(QStringLiteral("проба"), format);
        QVERIFY2(m_seen.contains(path), couldNotOpen(path).constData());
        const QJsonObject seen = m_seen.value(path);
        QCOMPARE(seen[QStringLiteral("rows")].toArray(),
                 (QJsonArray{QJsonArray{QStringLiteral("Текст"), QStringLiteral("12.5")},
                             QJsonArray{QStringLiteral("  два  пробела \"и\" кавычки "), QString()},
                             QJsonArray{QString(), QStringLiteral("Слияние")}}));
        QVERIFY(seen[QStringLiteral("raw")].toString().startsWith(QStringLiteral("\"Текст\";12.5\n")));
    }

    // What LibreOffice stores with formulas and formats is read as it shows it.
    void staffListSavedByLibreOfficeReadsAsShown()
    {
        QCOMPARE(m_staffLists.size(), 2);
        const TextRows expected{{"Таб. №", "Ф.И.О.", "Дата приема", "Ставка"},
                                {"001001", "Иванов Иван Иванович", "15.01.2020", "25,00%"},
                                {"001002", "Иванов Иван Иванович 3", "16.01.2020", "50,00%"},
                                {"001003", "Иванов Иван Иванович 4", "17.01.2020", "100,00%"}};
        QCOMPARE(readXlsRows(m_staffLists.at(0), 4), expected);
        QCOMPARE(readXlsxRows(m_staffLists.at(1), 4), expected);
    }
};

QTEST_GUILESS_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
