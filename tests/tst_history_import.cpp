// The import of past training passes: the file read by its column captions,
// each row matched against the organization or told why not, the protocols
// written whole or not at all, a second import adding nothing, and the page
// as a user drives it.

#include "controls.h"
#include "data/apperror.h"
#include "historyimport.h"
#include "historypage.h"
#include "programfolder.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tst_import_fixtures.h"
#include "ui/stringgrid.h"
#include "umain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace BaseKeep;
using namespace ImportFixtures;

namespace {

// Captions in an order of their own, in other letter case and with spaces around.
const QJsonArray kHeading{"ФИО", " таб.номер ", "ИНСТРУКТАЖ", "Дата", "Результат", "Номер протокола", "Дата протокола"};

// The file's rows below the heading and what each should match.
struct SampleRow {
    // One value per caption of the heading it is written under, in the same order. A null
    // QJsonValue leaves the cell empty.
    QJsonArray cells;
    // The status text expected for the row. writeHistory() puts only the cells into the file, so a
    // test that doesn't compare statuses may leave this empty.
    QString status;
};

// The order of the rows matters: tests take the first two as a clean file of one protocol, read
// row 2 (from 0) for its protocol date and check the colour of grid row 4 as that of the first
// error. Add new cases at the end, and keep kSampleErrors and kImported in step.
const QList<SampleRow> &sampleRows()
{
    // Three rows match and seven don't. The second has lower case, a double space and no personnel
    // number, and still matches. "Сидоров Олег Ильич" without a number fits both 103 and 104, so
    // it is ambiguous. The row that is a repeat names the same person, instruction, date and
    // protocol number as the second row but has another result, so a differing result doesn't make
    // it a new row. The date "31.02.2024" is given as plain text because no calendar has it.
    static const QList<SampleRow> rows = {
        {{"Иванов Иван Иванович", 101, "вводный инструктаж", date("10.01.2024"), QJsonValue(), "1", QJsonValue()},
         "сопоставлено"},
        {{"петров  пётр петрович", QJsonValue(), "Вводный инструктаж", date("10.01.2024"), "не сдано", "1",
          QJsonValue()},
         "сопоставлено"},
        {{"Иванов Иван Иванович", 101, "Инструктаж на рабочем месте", date("15.02.2024"), "Сдано", "7",
          date("20.02.2024")},
         "сопоставлено"},
        {{"Неизвестный Иван", 999, "Вводный инструктаж", date("10.01.2024"), QJsonValue(), "1", QJsonValue()},
         "сотрудник не найден"},
        {{"Сидоров Олег Ильич", QJsonValue(), "Вводный инструктаж", date("10.01.2024"), QJsonValue(), "1",
          QJsonValue()},
         "сотрудник неоднозначно"},
        {{"Петров Пётр Петрович", 102, "Нет такого инструктажа", date("10.01.2024"), QJsonValue(), "1", QJsonValue()},
         "инструктаж не найден"},
        {{"Петров Пётр Петрович", 102, "Вводный инструктаж", "31.02.2024", QJsonValue(), "2", QJsonValue()},
         "неверная дата"},
        {{"Петров Пётр Петрович", 102, "Вводный инструктаж", date("10.01.2024"), "Сдал", "1", QJsonValue()},
         "неверный результат"},
        {{"Петров Пётр Петрович", 102, "вводный инструктаж", date("10.01.2024"), "Сдано", "1", QJsonValue()},
         "повтор строки"},
        // A person of the other organization.
        {{"Козлов Павел Андреевич", QJsonValue(), "Вводный инструктаж", date("10.01.2024"), QJsonValue(), "1",
          QJsonValue()},
         "сотрудник не найден"},
    };
    return rows;
}

// The expected statuses in file order, to compare with what matchHistory() returns and with the
// last column of the page's grid.
QStringList sampleStatuses()
{
    QStringList statuses;
    for (const SampleRow &row : sampleRows())
        statuses << row.status;
    return statuses;
}

// Ten sample rows less the three that match. Both the refusal texts and the count of skipped rows
// are checked against it, so it must change together with sampleRows().
constexpr int kSampleErrors = 7;

// A date cell in a workbook; its text in a CSV file.
QString csvText(const QJsonValue &cell)
{
    // A date is an object that holds its text under "date", as in "10.01.2024"; CSV takes that
    // text as it stands.
    if (cell.isObject())
        return cell.toObject().value("date").toString();
    // The number 101 becomes "101", and a null cell becomes an empty field since toString() gives
    // an empty string for it. Numbers must be whole: toInt() returns 0 for a fraction.
    return cell.isDouble() ? QString::number(cell.toInt()) : cell.toString();
}

// Writes the same table in whichever format is asked for, so that one set of expectations serves
// the three of them. The result is that of the writer; tests wrap it in QVERIFY so that a failed
// write isn't mistaken for a failed import.
bool writeHistory(const QString &format, const QString &path, const QJsonArray &heading, const QList<SampleRow> &rows)
{
    QJsonArray sheet{heading};
    for (const SampleRow &row : rows)
        sheet << row.cells;
    if (format != QLatin1String("csv"))
        return writeWorkbook(format, path, sheet);
    QStringList lines;
    // Fields are joined without quoting, so a cell text with a semicolon in it would split into
    // two fields and shift the ones after it.
    for (const QJsonValue &row : sheet) {
        QStringList fields;
        for (const QJsonValue &cell : row.toArray())
            fields << csvText(cell);
        lines << fields.join(';');
    }
    return writeCsv(path, lines);
}

// Organization 1 "Альфа" with its staff and instructions; 2 "Бета" with one
// person of a name the file uses.
struct HistoryDatabase {
    // The tests and the inserts below use row numbers as literals, counting on a new database to
    // number from 1 in insertion order: "Альфа" is 1, "Слесарь" is 1, "Иванов" is 1, the
    // introductory instruction is 1. Inserting something earlier in a list shifts these numbers.
    HistoryDatabase()
    {
        folder.exec("INSERT INTO tblOrganizations (orgShortName) VALUES ('Альфа'), ('Бета')");
        folder.exec("INSERT INTO tblProfessions (prfTitle) VALUES ('Слесарь'), ('Токарь')");
        // Organization, personnel number, the three parts of the name, profession. Persons 103 and
        // 104 share a full name to give the ambiguous match, and "Козлов" belongs to organization
        // 2 so that an import into organization 1 must not find him.
        const QList<QVariantList> persons = {
            {1, "101", "Иванов", "Иван", "Иванович", 1},   {1, "102", "Петров", "Пётр", "Петрович", 2},
            {1, "103", "Сидоров", "Олег", "Ильич", 1},     {1, "104", "Сидоров", "Олег", "Ильич", 2},
            {2, "201", "Козлов", "Павел", "Андреевич", 1},
        };
        for (const QVariantList &person : persons)
            folder.exec("INSERT INTO tblPersons (perOrgID, perTblNum, perLastName, perFirstName, perMiddleName, "
                        "perProfessionID) VALUES (?, ?, ?, ?, ?, ?)",
                        person);
        folder.exec("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES "
                    "(1, 'Вводный инструктаж', 0), (1, 'Инструктаж на рабочем месте', 180), "
                    "(2, 'Вводный инструктаж', 0)");
    }

    QString database() const { return folder.databasePath(); }
    // The table name is joined into the statement because SQL parameters can stand for values but
    // not for names.
    int count(const QString &table) const { return folder.stored("SELECT COUNT(*) FROM " + table).toInt(); }

    // Every protocol with its examined persons, one text per person.
    QStringList protocolRows() const
    {
        // The inner join leaves out a protocol without persons, so an empty one wouldn't show
        // here; tests that care count tblProtocols as well. In SQL a NULL operand makes the whole
        // joined text NULL, hence the IFNULL around the protocol number.
        QStringList rows;
        const QString sql = QStringLiteral(
            "SELECT prtOrgID || '|' || IFNULL(prtNum, '') || '|' || prtDate || '|' || prtStatus || '|' || "
            "(SELECT insTitle FROM tblInstructions WHERE insID = prtInstr) || '|' || prtDiv || '|' || "
            "(SELECT perLastName FROM tblPersons WHERE perID = itprIDPerson) || '|' || itprIDOrg || '|' || "
            "itprComMember || '|' || itprProf || '|' || itprResult "
            "FROM tblProtocols JOIN tblItemsProtocols ON itprIDProtocol = prtID ORDER BY prtID, itprID "
            "LIMIT 1 OFFSET ?");
        // stored() hands back a single value, so the rows are fetched one per query by raising the
        // offset until a query has nothing to return.
        for (int row = 0;; ++row) {
            const QVariant text = folder.stored(sql, {row});
            if (!text.isValid())
                return rows;
            rows << text.toString();
        }
    }

    // Counts passes the way a report would, by exact status and result text, so a result stored in
    // another letter case would be missed. For the sample it is "2": both rows of "Иванов", but
    // not "Петров", who failed.
    QString passedRows() const
    {
        return folder
            .stored("SELECT COUNT(*) FROM tblItemsProtocols JOIN tblProtocols ON prtID = itprIDProtocol "
                    "WHERE prtStatus = 'Исполнен' AND itprResult = 'Сдано'")
            .toString();
    }

    // Holds the files to import, apart from the program folder. Both directories are temporary and
    // go when the test's database object does.
    QTemporaryDir files;
    ProgramFolder folder;
};

// Day numbers of 10.01.2024 and 20.02.2024.
const QString kJanuary10 = QStringLiteral("45301");
// 41 days after the other date: 21 days left in January and 20 in February.
const QString kFebruary20 = QStringLiteral("45342");

// What protocolRows() gives after the sample is imported. The first two rows share number, date
// and instruction and so form one protocol. An empty result is stored as "Сдано", and "не сдано"
// gets its capital. The third protocol is dated 20.02.2024, from its own protocol date, not
// 15.02.2024 when the training took place; rows without a protocol date use the training date.
const QStringList kImported = {
    "1|1|" + kJanuary10 + "|Исполнен|Вводный инструктаж|0|Иванов|1|0|Слесарь|Сдано",
    "1|1|" + kJanuary10 + "|Исполнен|Вводный инструктаж|0|Петров|1|0|Токарь|Не сдано",
    "1|7|" + kFebruary20 + "|Исполнен|Инструктаж на рабочем месте|0|Иванов|1|0|Слесарь|Сдано",
};

// Shared by the _data functions of the tests that run once per file format. Qt Test accepts
// columns and rows only while such a function runs.
void addFormats()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("csv") << QStringLiteral("csv");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("xls") << QStringLiteral("xls");
}

// Turns the statuses into the texts the page shows, so that a failed comparison prints words.
QStringList statusesOf(const HistoryMatches &matches)
{
    QStringList statuses;
    for (const HistoryMatch &match : matches)
        statuses << statusText(match.status);
    return statuses;
}

// Starts at row 1 because row 0 of the grid holds the captions.
QStringList gridColumn(const StringGrid *grid, int col)
{
    QStringList texts;
    for (int row = 1; row < grid->rowCount(); ++row)
        texts << grid->cell(col, row);
    return texts;
}

} // namespace

// Each test builds its own database and files, so the tests depend neither on their order nor on
// what an earlier one wrote. A function ending in _data supplies the rows for the test of the same
// name.
class TestHistoryImport : public QObject {
    Q_OBJECT

private slots:
    void rowsMatchedOrToldWhyNot_data() { addFormats(); }

    // Reading and matching are tried here without an import: readHistoryFile() gives the rows as
    // texts, and matchHistory() sets them against organization 1 and returns one match per row in
    // the same order.
    void rowsMatchedOrToldWhyNot()
    {
        QFETCH(QString, format);
        HistoryDatabase db;
        const QString path = db.files.filePath("history." + format);
        QVERIFY(writeHistory(format, path, kHeading, sampleRows()));

        const HistoryRows rows = readHistoryFile(path);
        const HistoryMatches matches = matchHistory(db.database(), 1, rows);

        QCOMPARE(statusesOf(matches), sampleStatuses());
        QCOMPARE(rows.first().line, 2);
        // The date comes out as the same text from the three formats, although a workbook stores
        // it as a date cell.
        QCOMPARE(rows.at(2).protocolDate, QString("20.02.2024"));
        // The name is the database's spelling, not the file's "петров  пётр петрович"; the
        // instruction title below likewise gets its capital back.
        QCOMPARE(matches.at(1).personName, QString("Петров Пётр Петрович"));
        QCOMPARE(matches.at(0).instructionTitle, QString("Вводный инструктаж"));
        QCOMPARE(errorCount(matches), kSampleErrors);
    }

    void rowsWithErrorsRefuseTheWholeFile_data() { addFormats(); }

    // The last argument of importHistory() says whether rows with errors may be skipped. With
    // false, seven bad rows keep the three good ones out too.
    void rowsWithErrorsRefuseTheWholeFile()
    {
        QFETCH(QString, format);
        HistoryDatabase db;
        const QString path = db.files.filePath("history." + format);
        QVERIFY(writeHistory(format, path, kHeading, sampleRows()));

        // QFAIL returns from the test, so when nothing is thrown the checks after the catch don't
        // run.
        try {
            importHistory(db.database(), 1, readHistoryFile(path), false);
            QFAIL("the import went on despite the rows with errors");
        } catch (const AppError &error) {
            QCOMPARE(error.text(), QString("Строк с ошибками: %1. Данные не импортированы.").arg(kSampleErrors));
        }
        // Both tables are looked at, since the good rows come first in the file and could have
        // left a protocol or a person behind.
        QCOMPARE(db.count("tblProtocols"), 0);
        QCOMPARE(db.count("tblItemsProtocols"), 0);
    }

    void skippingErrorsWritesTheMatchedRowsOnce_data() { addFormats(); }

    void skippingErrorsWritesTheMatchedRowsOnce()
    {
        QFETCH(QString, format);
        HistoryDatabase db;
        const QString path = db.files.filePath("history." + format);
        QVERIFY(writeHistory(format, path, kHeading, sampleRows()));
        const HistoryRows rows = readHistoryFile(path);

        const HistoryImportCounts first = importHistory(db.database(), 1, rows, true);
        QCOMPARE(db.protocolRows(), kImported);
        QCOMPARE(db.count("tblProtocols"), 2);
        QCOMPARE(db.passedRows(), QString("2"));
        // Two protocols, numbers "1" and "7", take three person rows; nothing was there before,
        // and the seven bad rows are counted as skipped.
        QCOMPARE((QList<int>{first.protocolsAdded, first.rowsAdded, first.rowsAlreadyThere, first.rowsSkipped}),
                 (QList<int>{2, 3, 0, kSampleErrors}));

        // The same rows go in again. The three persons are now found in their protocols and are
        // counted as already there, while the bad rows are counted as skipped just as before.
        const HistoryImportCounts second = importHistory(db.database(), 1, rows, true);
        QCOMPARE(db.protocolRows(), kImported);
        QCOMPARE((QList<int>{second.protocolsAdded, second.rowsAdded, second.rowsAlreadyThere, second.rowsSkipped}),
                 (QList<int>{0, 0, 3, kSampleErrors}));
    }

    // A protocol entered by hand with one of the persons: it gets only the other.
    void existingProtocolGetsOnlyItsMissingPersons()
    {
        HistoryDatabase db;
        // It has the number, date and instruction of the first two sample rows. Being the first
        // protocol in a new database it gets the number 1, which the next insert relies on.
        db.folder.exec("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv, prtReason) "
                       "VALUES (1, '1', ?, 'Исполнен', 1, 0, 'Очередная')",
                       {kJanuary10.toInt()});
        db.folder.exec("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, "
                       "itprProf, itprResult) VALUES (1, 1, 1, 0, 'Слесарь', 'Сдано')");
        const QString path = db.files.filePath("history.csv");
        QVERIFY(writeHistory("csv", path, kHeading, sampleRows().first(2)));

        const HistoryImportCounts counts = importHistory(db.database(), 1, readHistoryFile(path), false);

        // "Иванов" is already in the protocol and "Петров" is added to it: no new protocol, one
        // row added, one already there.
        QCOMPARE((QList<int>{counts.protocolsAdded, counts.rowsAdded, counts.rowsAlreadyThere}), (QList<int>{0, 1, 1}));
        QCOMPARE(db.protocolRows(), kImported.first(2));
    }

    // A planned protocol of the same instruction, date and number is left
    // as it is: the passes go into a done protocol of their own.
    void plannedProtocolIsLeftAlone()
    {
        HistoryDatabase db;
        // Differs from the protocol that the import would write in its status, which is enough to
        // keep the two apart.
        db.folder.exec("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv, prtReason) "
                       "VALUES (1, '1', ?, 'Запланирован', 1, 0, 'Очередная')",
                       {kJanuary10.toInt()});
        const QString path = db.files.filePath("history.csv");
        QVERIFY(writeHistory("csv", path, kHeading, sampleRows().first(2)));

        const HistoryImportCounts counts = importHistory(db.database(), 1, readHistoryFile(path), false);

        // The planned protocol isn't reused, so one protocol is added, with both persons. It gets
        // number 2, and number 1 must stay without persons.
        QCOMPARE((QList<int>{counts.protocolsAdded, counts.rowsAdded, counts.rowsAlreadyThere}), (QList<int>{1, 2, 0}));
        QCOMPARE(db.folder.stored("SELECT count(*) FROM tblItemsProtocols WHERE itprIDProtocol = 1").toInt(), 0);
        QCOMPARE(db.folder.stored("SELECT prtStatus FROM tblProtocols WHERE prtID = 2").toString(), "Исполнен");
    }

    void headingWithoutRequiredColumnsIsRefused_data()
    {
        // The second case has captions that merely begin like the required ones: "Дата приема"
        // doesn't stand for "Дата". The message names the missing columns alone, in a fixed form.
        QTest::addColumn<QJsonArray>("heading");
        QTest::addColumn<QString>("message");
        QTest::newRow("no full name") << QJsonArray{"Таб.номер", "Инструктаж", "Дата"}
                                      << QString("В первой строке файла нет столбцов: \"ФИО\".");
        QTest::newRow("only the name") << QJsonArray{"ФИО", "Инструктаж по охране", "Дата приема"}
                                       << QString("В первой строке файла нет столбцов: \"Инструктаж\", \"Дата\".");
    }

    void headingWithoutRequiredColumnsIsRefused()
    {
        QFETCH(QJsonArray, heading);
        QFETCH(QString, message);
        HistoryDatabase db;
        const QString path = db.files.filePath("history.xlsx");
        // No data rows are needed, as the heading is refused while the file is being read.
        QVERIFY(writeHistory("xlsx", path, heading, {}));

        try {
            readHistoryFile(path);
            QFAIL("a heading without the required columns was read");
        } catch (const AppError &error) {
            QCOMPARE(error.text(), message);
        }
    }

    // The page says which captions the file needs; the preview's columns
    // fit what was read, and each cell tells its whole text when hovered.
    void previewShowsWhatWasRead()
    {
        HistoryDatabase db;
        const QString path = db.files.filePath("history.csv");
        const QString longTitle
            = QString("Обучение/проверка знаний требований охраны труда руководителей и специалистов");
        // The long title isn't among the organization's instructions, so the row is read and shown
        // but its status is an error. The empty expected status isn't used here.
        QVERIFY(writeHistory("csv", path, kHeading,
                             {{{"Петров Пётр Петрович", 102, longTitle, "10.01.2024", "Сдано", "1", ""}, ""}}));
        ScriptedMessages messages;
        TfrmMain main(db.folder.path());
        auto *page = control<HistoryPage>(&main, "tshHistory");
        auto *grid = control<StringGrid>(page, "grdHistory");
        QCOMPARE(control<QLabel>(page, "lblHistoryCaptions")->text(),
                 "В первой строке файла — названия столбцов, в любом порядке: обязательны «ФИО», «Инструктаж», "
                 "«Дата»; по желанию «Таб.номер», «Результат», «Номер протокола», «Дата протокола». "
                 "Даты — в виде дд.мм.гггг.");

        // The answer has to be waiting before the click, because the file dialog opens and is
        // answered while the click is handled.
        messages.answerFileNames({path});
        QTest::mouseClick(control<QToolButton>(page, "btnSelectHistoryFile"), Qt::LeftButton);

        const int status = grid->colCount() - 1;
        QCOMPARE(grid->cell(status, 1), QString("инструктаж не найден"));
        // Column 3 is left out, as it holds the long title and is checked on its own below.
        for (const int col : {2, 4, status})
            QVERIFY2(grid->colWidth(col) >= grid->textColWidth(grid->cell(col, 1)), qPrintable(grid->cell(col, 1)));
        QVERIFY(grid->colWidth(3) < grid->textColWidth(longTitle)); // a long text shows in part
        // The model has no row for the captions, so its row 0 is the grid's row 1.
        QCOMPARE(grid->model()->index(0, 3).data(Qt::ToolTipRole).toString(), longTitle);
        QCOMPARE(grid->model()->index(0, status).data(Qt::ToolTipRole).toString(), grid->cell(status, 1));
    }

    // A hurried user: chooses the file, imports at once, is told of the
    // errors, ticks the box, imports again.
    void pageImportsAfterTheErrorsAreSkipped()
    {
        HistoryDatabase db;
        const QString path = db.files.filePath("history.xlsx");
        QVERIFY(writeHistory("xlsx", path, kHeading, sampleRows()));
        ScriptedMessages messages;
        TfrmMain main(db.folder.path());
        auto *page = control<HistoryPage>(&main, "tshHistory");
        auto *grid = control<StringGrid>(page, "grdHistory");
        // The first organization is already chosen when the page opens, which is why the user of
        // this test can import at once.
        QCOMPARE(control<QComboBox>(page, "cmbHistoryOrganization")->currentText(), QString("Альфа"));

        messages.answerFileNames({path});
        QTest::mouseClick(control<QToolButton>(page, "btnSelectHistoryFile"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(page, "txtHistoryFile")->text(), QDir::toNativeSeparators(path));
        QCOMPARE(gridColumn(grid, grid->colCount() - 1), sampleStatuses());
        QCOMPARE(grid->cell(0, 4), QString("5")); // the heading is the file's line 1
        // Takes a grid row and turns it into a model row by subtracting 1. A cell without a colour
        // of its own gives an invalid QColor: so it is for the matched row 1, but not for row 4,
        // whose person isn't found.
        const auto background
            = [grid](int row) { return grid->model()->index(row - 1, 2).data(Qt::BackgroundRole).value<QColor>(); };
        QVERIFY(!background(1).isValid());
        QVERIFY(background(4).isValid());

        QTest::mouseClick(control<QPushButton>(page, "btnImportHistory"), Qt::LeftButton);
        QCOMPARE(messages.texts(),
                 QStringList{QString("Строк с ошибками: %1. Импорт не выполнен.\r\nИсправьте файл или отметьте "
                                     "\"Пропустить строки с ошибками\".")
                                 .arg(kSampleErrors)});
        QCOMPARE(db.count("tblProtocols"), 0);

        // Forgets the refusal, so that the next comparison sees just the boxes of the second
        // attempt.
        messages.clear();
        control<QCheckBox>(page, "chkSkipErrors")->setChecked(true);
        QTest::mouseClick(control<QPushButton>(page, "btnImportHistory"), Qt::LeftButton);
        QCOMPARE(messages.texts(),
                 QStringList{QString("Импорт истории обучения завершен!\r\nФайл: %1\r\n"
                                     "Добавлено протоколов: 2\r\nДобавлено записей: 3\r\n"
                                     "Уже были в базе: 0\r\nПропущено строк с ошибками: %2")
                                 .arg(QDir::toNativeSeparators(path))
                                 .arg(kSampleErrors)});
        QCOMPARE(db.protocolRows(), kImported);
        // isHidden() tells whether the bar itself was hidden. isVisible() would also be false
        // merely because the window around it isn't shown.
        QVERIFY(control<QWidget>(&main, "ProgressBar")->isHidden());
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// it in the same translation unit.
ORVEN_TEST_MAIN(TestHistoryImport)
#include "tst_history_import.moc"
