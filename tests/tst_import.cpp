// The staff import page: files read into the grid, the checks before an
// import and what an import writes, on a temporary program folder.

#include "controls.h"
#include "data/dataset.h"
#include "importpage.h"
#include "programfolder.h"
#include "scriptedmessages.h"
#include "staffcheck.h"
#include "staffgrid.h"
#include "staffimport.h"
#include "testmain.h"
#include "tst_import_fixtures.h"
#include "ui/stringgrid.h"
#include "umain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace BaseKeep;
using namespace ImportFixtures;

namespace {

// Surname and first name only; the reader has to leave the patronymic empty rather than shift the
// words.
const QString kNoPatronymicName = QStringLiteral("Петрова Анна");

// A heading row and five persons; the sixth row has no personnel number
// and ends the reading before the rows below it.
QJsonArray staffSheet()
{
    // Columns are taken by position: the heading names five, yet cells six to eight carry the
    // СНИЛС, the citizenship and the foreign number. "Т-3" is a personnel number that isn't a
    // number and has no hire date, and the spaces after "Орлова Мария Сергеевна" must be gone once
    // read. The last row is complete, so if it shows up the reading went past the row without a
    // number. Index 0 is the heading, which makes index 3 the third person.
    return {
        QJsonArray{"Таб. №", "Ф.И.О.", "Должность", "Подразделение", "Дата приема"},
        QJsonArray{1001, "Иванов Иван Иванович", "Слесарь", "Цех №1", date("15.01.2020"), "112-233-445 95"},
        QJsonArray{1002, kNoPatronymicName, "Кладовщик", "Склад", date("01.03.2021"), QJsonValue(),
                   "Республика Узбекистан", "F-778899"},
        QJsonArray{"Т-3", "Сидоров Пётр Петрович", "Токарь", "Цех №1", QJsonValue()},
        QJsonArray{1004, "Козлов Олег Ильич", "Слесарь", "Цех №2", date("31.12.2019")},
        QJsonArray{1005, "Орлова Мария Сергеевна  ", "Мастер", "Цех №2", date("09.09.2009")},
        QJsonArray{QJsonValue(), "Без номера Строка Шесть", "Слесарь", "Цех №1", date("01.01.2020")},
        QJsonArray{1007, "Ниже Пустой Строки", "Слесарь", "Цех №1", date("01.01.2020")},
    };
}

// First name and patronymic are fixed because the tests that use this don't turn on them. The
// register fields after the hire date keep their defaults.
StaffRow person(const QString &tblNum, const QString &lastName, const QString &profession, const QString &division,
                const QString &hireDay)
{
    return {tblNum, lastName, QStringLiteral("Имя"), QStringLiteral("Отчество"), profession, division, hireDay};
}

// The box that ends an import: the file the grid was read from and the
// number of persons written.
QString importFinished(const QString &file, int persons)
{
    // The file is empty when the grid was filled by fillGrid() rather than read. Both values go
    // into one arg() call, so a "%1" or "%2" inside the path would not be replaced in turn.
    return QStringLiteral("Импорт завершен!\r\nФайл: %1\r\nИмпортировано сотрудников: %2")
        .arg(QDir::toNativeSeparators(file), QString::number(persons));
}

// The buttons of the questions about what the organization has already.
constexpr int kAddAgain = 0;
// The values are positions in the list of buttons, "Добавить ещё раз", "Пропустить", "Отмена", and
// have to follow its order.
constexpr int kSkip = 1;
constexpr int kCancel = 2;

// The caller passes the count together with its noun, since the Russian forms change with the
// number, and the pronoun "его" or "их" that goes with it. That pronoun stands in two places of
// the sentence, and arg() fills both.
QString repeatedPersons(const QString &counted, const QString &numbers, const QString &them)
{
    return QStringLiteral("%1 уже есть в организации \"Альфа\" (%2).\r\n"
                          "Добавить %3 ещё раз, пропустить %3 или отменить импорт?")
        .arg(counted, numbers, them);
}

// Differs from the question about persons in that it lists no numbers, only how many of the
// default instructions are there.
QString repeatedInstructions(const QString &counted, const QString &them)
{
    return QStringLiteral("%1 по умолчанию уже есть в организации \"Альфа\".\r\n"
                          "Добавить %2 ещё раз, пропустить %2 или отменить импорт?")
        .arg(counted, them);
}

// Reads the database through a dataset of its own, separate from the window's, so the tests see
// what was really stored. A NULL comes out as an empty text; a test that must tell the two apart
// asks for IS NULL in its SQL.
QList<QStringList> query(const QString &databaseFile, const QString &sql, const QVariantList &values = {})
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databaseFile);
    dataset.setSQL(sql, values);
    // Makes hire dates come out as the files write them, "15.01.2020". It is set for every query,
    // including those that don't select the field.
    dataset.markDateField(QStringLiteral("perHireDay"));
    dataset.open();
    QList<QStringList> rows;
    for (int row = 0; row < dataset.recordCount(); ++row) {
        QStringList texts;
        for (int col = 0; col < dataset.fieldCount(); ++col)
            texts << dataset.textAt(row, col);
        rows << texts;
    }
    return rows;
}

// COUNT(*) returns one row even for an empty table, so taking the first value of the first row is
// sound.
int countOf(const QString &databaseFile, const QString &table)
{
    return query(databaseFile, QStringLiteral("SELECT COUNT(*) FROM ") + table).first().first().toInt();
}

QStringList gridRow(const StringGrid *grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid->colCount(); ++col)
        texts << grid->cell(col, row);
    return texts;
}

// Includes row 0, the captions, so an empty grid compares equal to a list holding just
// StaffCheck::captions().
QList<QStringList> gridRows(const StringGrid *grid)
{
    QList<QStringList> rows;
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << gridRow(grid, row);
    return rows;
}

// A program folder whose database holds the organizations "Альфа" (1) and
// "Бета" (2), the window on it, and the boxes it shows.
struct ImportFixture {
    // The organizations go in before the window is made, so they are there when the page fills its
    // list. They are numbered 1 and 2 by the order of the insert. Passing false leaves the list
    // empty, for the refusal without an organization.
    ImportFixture(bool withOrganizations = true)
    {
        if (withOrganizations) {
            execute("INSERT INTO tblOrganizations (orgShortName) VALUES (?), (?)", {"Альфа", "Бета"});
        }
        main = std::make_unique<TfrmMain>(folder.path());
        page = control<ImportPage>(main.get(), "tshImport");
        grid = control<StringGrid>(page, "StringGrid1");
    }

    // Opens a dataset for one statement and lets it go, so nothing stays open beside the window's
    // own access to the database.
    void execute(const char *sql, const QVariantList &values)
    {
        TSqlite3Dataset dataset;
        dataset.setFileName(folder.databasePath());
        dataset.execSQL(QString::fromUtf8(sql), values);
    }

    QString database() const { return folder.databasePath(); }

    // Reads the file as "Выбрать файл" does when the dialog chooses it.
    void choose(const QString &path)
    {
        // The answer is queued first, because the call below opens the dialog and takes the answer
        // before it returns.
        messages.answerFileNames({path});
        page->btnSelectFileClick();
    }

    // Puts the persons straight into the grid's model with no file read. The box at the end of
    // such an import names an empty file, which tests expect as importFinished(QString(), ...).
    void fillGrid(const StaffRows &persons) { StaffGrid::fill(*grid->gridModel(), persons); }

    // Writes the persons as a workbook at path and reads it into the grid.
    bool readGrid(const QString &path, const StaffRows &persons)
    {
        // Goes through a real file where fillGrid() does not, so names are split and dates
        // converted by the reader. True means the workbook was written and handed to the page;
        // whether the grid now holds the persons is for the test to check.
        QJsonArray rows{QJsonArray{"Таб. №", "Ф.И.О.", "Должность", "Подразделение", "Дата приема"}};
        for (const StaffRow &row : persons) {
            // The three name parts become one cell again, as staff lists have them. An empty
            // patronymic leaves a space at the end of it, and an empty hire date leaves an empty
            // cell.
            rows << QJsonArray{row.tblNum, QStringList{row.lastName, row.firstName, row.middleName}.join(' '),
                               row.profession, row.division, row.hireDay.isEmpty() ? QJsonValue() : date(row.hireDay)};
        }
        if (!writeWorkbook("xlsx", path, rows))
            return false;
        choose(path);
        return true;
    }

    // Answers yes to the question that precedes every import. Questions about repeated persons or
    // instructions take their answers from answerChoices(), which a test must call before this.
    void importAnsweringYes()
    {
        messages.answerQuestions({true});
        QTest::mouseClick(control<QPushButton>(page, "btnImport"), Qt::LeftButton);
    }

    // The order of these members matters: they are destroyed in reverse, so the window goes before
    // the scripted boxes and before the folder with the database it has open.
    QTemporaryDir files;
    ProgramFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<TfrmMain> main;
    // Owned by the window, like the grid below; both pointers are good as long as main is.
    ImportPage *page;
    StringGrid *grid;
};

// Title and period in days, in the order the import inserts them. Tests compare this list whole,
// cut the title off at the bar, and expect "9 инструктажей" in the question, so its length counts
// too.
const QStringList kDefaultInstructions = {
    "Вводный инструктаж|0",
    "Инструктаж по охране труда на рабочем месте|180",
    "Обучение/проверка знаний требований охраны труда работников|365",
    "Обучение/проверка знаний требований охраны труда руководителей и специалистов|1095",
    "Вводный противопожарный инструктаж|0",
    "Противопожарный инструктаж|365",
    "Обучение пожарно-техническому минимуму|1095",
    "Инструктаж по электробезопасности для неэлектротехнического персонала|365",
    "Проверка знаний по электробезопасности|1095",
};

// Sorted by row number, that is by the order of insertion, so a second set of defaults shows up
// after the first.
QStringList instructionsOf(const QString &databaseFile, int organization)
{
    QStringList result;
    const auto rows = query(databaseFile,
                            "SELECT insTitle, insPeriod FROM tblInstructions WHERE insOrgID = ? ORDER BY insID",
                            {organization});
    for (const QStringList &row : rows)
        result << row.join('|');
    return result;
}

} // namespace

// Every test that touches the page makes its own ImportFixture, with a new folder, database and
// window, so nothing carries over from one to the next.
class TestImport : public QObject {
    Q_OBJECT

private slots:
    void organizationsListedInTableOrder()
    {
        ImportFixture fixture;
        QComboBox *organizations = control<QComboBox>(fixture.page, "cmbOrganization");

        QCOMPARE(organizations->count(), 2);
        QCOMPARE(organizations->itemText(0), QString("Альфа"));
        QCOMPARE(organizations->itemText(1), QString("Бета"));
        // The item's data is the organization's number in the database, which differs from its
        // position: index 1 holds 2.
        QCOMPARE(organizations->itemData(1).toLongLong(), 2);
        QCOMPARE(organizations->currentIndex(), 0);
        QVERIFY(control<QCheckBox>(fixture.page, "chkAddDefaultInstructions")->isChecked());
        QCOMPARE(gridRows(fixture.grid), QList<QStringList>{StaffCheck::captions()});
    }

    void workbookFillsTheGrid_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("xls") << QStringLiteral("xls");
        QTest::newRow("xlsx") << QStringLiteral("xlsx");
    }

    // One sheet in both workbook formats must give the same grid. Unlike a CSV file, a workbook is
    // read without a box at the end.
    void workbookFillsTheGrid()
    {
        QFETCH(QString, format);
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff." + format);
        QVERIFY(writeWorkbook(format, path, staffSheet()));

        fixture.choose(path);

        QVERIFY(fixture.messages.shown().isEmpty());
        QCOMPARE(control<QLineEdit>(fixture.page, "txtPathFileExcel")->text(), path);
        // Five persons of the seven rows: the reading ends at the row without a number, and 1007
        // below it isn't reached. The person "Т-3" keeps an empty hire date, and the columns past
        // the last filled cell are empty.
        QCOMPARE(gridRows(fixture.grid),
                 (QList<QStringList>{
                     StaffCheck::captions(),
                     {"1001", "Иванов", "Иван", "Иванович", "Слесарь", "Цех №1", "15.01.2020", "112-233-445 95", "",
                      ""},
                     {"1002", "Петрова", "Анна", "", "Кладовщик", "Склад", "01.03.2021", "", "Республика Узбекистан",
                      "F-778899"},
                     {"Т-3", "Сидоров", "Пётр", "Петрович", "Токарь", "Цех №1", "", "", "", ""},
                     {"1004", "Козлов", "Олег", "Ильич", "Слесарь", "Цех №2", "31.12.2019", "", "", ""},
                     {"1005", "Орлова", "Мария", "Сергеевна", "Мастер", "Цех №2", "09.09.2009", "", "", ""},
                 }));
    }

    // A list numbered by formulas (=A2+1) with personnel numbers shown as
    // six digits: every person is read with the number the sheet shows and
    // imported, formula texts included.
    void formulaNumberedListImportsEveryPerson()
    {
        ImportFixture fixture;
        const QString path = fixture.files.filePath("numbered.xls");
        // Describes one cell for the BIFF writer. Row and column count from 0, and xf is an index
        // into the list of cell formats given to writeBiffWorkbook() below, 0 being the plain one.
        auto cell = [](int row, int column, const char *type, const QJsonValue &value, int xf = 0) {
            return QJsonObject{{"r", row}, {"c", column}, {"t", type}, {"v", value}, {"xf", xf}};
        };
        QJsonArray cells;
        const QStringList captions{"Таб. №", "Ф.И.О.", "Должность", "Подразделение", "Дата приема"};
        for (int column = 0; column < captions.size(); ++column)
            cells << cell(0, column, "sst", captions.at(column));
        const QStringList names{"Иванов Иван Иванович", "Петров Пётр Петрович", "Сидоров Сидор Сидорович"};
        // The first number is typed in and the next two are formulas with the results 1002 and
        // 1003. The professions and hire dates are formula results too, so a reader that skipped
        // formula cells would lose persons or fields here.
        for (int row = 1; row <= names.size(); ++row) {
            cells << (row == 1 ? cell(row, 0, "number", 1001, 1) : cell(row, 0, "formula", 1000 + row, 1))
                  << cell(row, 1, "sst", names.at(row - 1)) << cell(row, 2, "formula", "Слесарь")
                  << cell(row, 3, "sst", "Цех №1") << cell(row, 4, "formula", 43845 + row, 2);
        }
        // A cell's xf picks an entry of "xfs", which picks the number format. With xf 1 that is
        // 164, "000000", so 1001 is shown as "001001"; with xf 2 it is 14, under which 43846 reads
        // as 16.01.2020.
        QVERIFY(writeBiffWorkbook(path, {{"formats", QJsonObject{{"164", "000000"}}},
                                         {"xfs", QJsonArray{0, 164, 14}},
                                         {"cells", cells}}));
        fixture.choose(path);
        control<QCheckBox>(fixture.page, "chkAddDefaultInstructions")->setChecked(false);

        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts().last(), importFinished(path, 3));
        // The leading zeros must reach the database, since the personnel number is stored as the
        // text the sheet shows and not as the value behind it.
        QCOMPARE(query(fixture.database(),
                       "SELECT perTblNum, perLastName, perHireDay, "
                       "(SELECT prfTitle FROM tblProfessions WHERE prfID = perProfessionID) "
                       "FROM tblPersons ORDER BY perID"),
                 (QList<QStringList>{
                     {"001001", "Иванов", "16.01.2020", "Слесарь"},
                     {"001002", "Петров", "17.01.2020", "Слесарь"},
                     {"001003", "Сидоров", "18.01.2020", "Слесарь"},
                 }));
    }

    // Staff lists of foreign workers have no patronymics: stored empty, as
    // the person card stores an empty one.
    void twoWordNameImportsWithoutPatronymic()
    {
        // The sheet has a single person with a two-word name, number 1002, among four with full
        // names.
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff.xlsx");
        QVERIFY(writeWorkbook("xlsx", path, staffSheet()));
        fixture.choose(path);

        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts().last(), importFinished(path, 5));
        // The condition would find an empty string as well as NULL, and the last column tells
        // which it was: "1" means NULL.
        QCOMPARE(query(fixture.database(),
                       "SELECT perTblNum, perLastName, perFirstName, perMiddleName IS NULL FROM tblPersons "
                       "WHERE perMiddleName IS NULL OR perMiddleName = ''"),
                 (QList<QStringList>{{"1002", "Петрова", "Анна", "1"}}));
        QCOMPARE(countOf(fixture.database(), "tblPersons"), 5);
    }

    // The numbers for the register reach the persons: the СНИЛС as its
    // digits, a foreign worker's citizenship and number as written.
    void registerColumnsReachThePersons()
    {
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff.xlsx");
        QVERIFY(writeWorkbook("xlsx", path, staffSheet()));
        fixture.choose(path);

        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts().last(), importFinished(path, 5));
        // The filter drops persons with none of the three values, so the result also shows that
        // the other three got nothing in these fields.
        QCOMPARE(query(fixture.database(),
                       "SELECT perTblNum, perSnils, perCitizenship, perForeignSnils FROM tblPersons "
                       "WHERE perSnils IS NOT NULL OR perCitizenship IS NOT NULL OR perForeignSnils IS NOT NULL "
                       "ORDER BY perTblNum"),
                 (QList<QStringList>{{"1001", "11223344595", "", ""},
                                     {"1002", "", "Республика Узбекистан", "F-778899"}}));
    }

    // A СНИЛС whose check number is wrong stops the import before anything
    // is written, naming its row.
    void wrongSnilsImportsNothing()
    {
        ImportFixture fixture;
        // The JSON array hands out copies, so the third person's row is taken out, extended and
        // put back. It has five cells, which makes the appended one the sixth, where the СНИЛС is
        // read. For 112-233-445 the digits weighted 9 down to 1 give 9+8+14+12+15+12+12+8+5 = 95,
        // so 96 is wrong by one.
        QJsonArray sheet = staffSheet();
        QJsonArray third = sheet.at(3).toArray();
        third.append("112-233-445 96");
        sheet.replace(3, third);
        const QString path = fixture.files.filePath("staff.xlsx");
        QVERIFY(writeWorkbook("xlsx", path, sheet));
        fixture.choose(path);

        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts().last(),
                 QString("Строка 3: СНИЛС \"112-233-445 96\" неверен: не сходится контрольное число. "
                         "Данные не импортированы."));
        // The two persons above the faulty row are good, and they must not be written either.
        QCOMPARE(countOf(fixture.database(), "tblPersons"), 0);
    }

    // The sex is the one the patronymic tells (read from a workbook, a
    // Turkic one in two words); empty when it tells nothing.
    void sexComesFromThePatronymic()
    {
        ImportFixture fixture;
        // "0" stands for a man and "1" for a woman, as stored. The endings count in either letter
        // case, and "оглы" or "кызы" decides as a second word. "Николаев" looks like a surname and
        // "Smith" has no known ending, so both leave the sex empty.
        const QList<QPair<QString, QString>> patronymics = {
            {"Иванович", "0"},  {"Ильич", "0"},     {"КУЗЬМИЧ", "0"},  {"Гасан оглы", "0"},
            {"Сергеевна", "1"}, {"Ильинична", "1"}, {"ПЕТРОВНА", "1"}, {"Али кызы", "1"},
            {"", ""},           {"Smith", ""},      {"Вна", "1"},      {"Николаев", ""},
        };
        StaffRows persons;
        for (const auto &[patronymic, sex] : patronymics)
            persons << StaffRow{
                QString::number(persons.size() + 1), "Фамилия", "Имя", patronymic, "Слесарь", "Цех", ""};
        // Goes through a workbook so that a four-word name such as "Фамилия Имя Гасан оглы" is
        // split too: the patronymic has to keep both of its words.
        const QString path = fixture.files.filePath("staff.xlsx");
        QVERIFY(fixture.readGrid(path, persons));

        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts().last(), importFinished(path, int(persons.size())));
        QList<QStringList> expected;
        for (const auto &[patronymic, sex] : patronymics)
            expected << QStringList{patronymic, sex};
        // NULL and an empty string both become '' here, as this test is about the values and not
        // about how emptiness is stored.
        QCOMPARE(query(fixture.database(),
                       "SELECT coalesce(perMiddleName, ''), coalesce(perSex, '') FROM tblPersons ORDER BY perID"),
                 expected);
    }

    // Hundreds of empty cells give one box, not one each.
    void emptyRequiredCellsGiveOneMessage()
    {
        ImportFixture fixture;
        // The first person is complete. The 299 others lack surname and division, which makes 598
        // empty cells. Their empty patronymics and hire dates aren't counted, as those may be left
        // out.
        StaffRows persons{person("1", "Иванов", "Слесарь", "Цех", "")};
        for (int i = 2; i <= 300; ++i)
            persons << StaffRow{QString::number(i), "", "Имя", "", "Слесарь", "", ""};
        fixture.fillGrid(persons);
        // Column first, then row. The selection is put on the last row so that its move to the
        // first empty cell can be seen afterwards.
        fixture.grid->setCurrentCell(6, 300);

        fixture.importAnsweringYes();

        // The box lists the first five cells, row by row, and then counts the rest: 598 - 5 = 593.
        QCOMPARE(fixture.messages.texts(),
                 QStringList{"Пустых ячеек: 598. Импорт не выполнен.\r\n"
                             "Строка 2, столбец «Фамилия»\r\n"
                             "Строка 2, столбец «Подразделение»\r\n"
                             "Строка 3, столбец «Фамилия»\r\n"
                             "Строка 3, столбец «Подразделение»\r\n"
                             "Строка 4, столбец «Фамилия»\r\n"
                             "и ещё 593."});
        QCOMPARE(fixture.messages.shown().first().kind, MessageKind::Error);
        // The grid has moved to the first empty cell, column 1 of row 2, where the user can start
        // typing.
        QCOMPARE(fixture.grid->currentCol(), 1);
        QCOMPARE(fixture.grid->currentRow(), 2);
        // The default instructions were ticked, so tblInstructions would have rows if the import
        // had got as far as writing.
        for (const char *table : {"tblDivisions", "tblProfessions", "tblPersons", "tblInstructions"})
            QCOMPARE(countOf(fixture.database(), table), 0);
    }

    // The columns fit the texts read, a long one up to a limit; each cell
    // tells its whole text when hovered.
    void readColumnsFitTheirTexts()
    {
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff.xlsx");
        const QString longProfession = "Инженер по охране труда и технике безопасности ремонтно-механического цеха";
        QVERIFY(fixture.readGrid(path, {person("1", "Константинопольская", longProfession, "Цех", "15.01.2020")}));

        // Column 4 holds the long profession. It is excused from the width check but not from the
        // tooltip check, since a cut text is where the tooltip is needed.
        for (int col = 0; col < StaffCheck::kColumns; ++col) {
            const QString text = fixture.grid->cell(col, 1);
            if (col != 4)
                QVERIFY2(fixture.grid->colWidth(col) >= fixture.grid->textColWidth(text), qPrintable(text));
            QCOMPARE(fixture.grid->model()->index(0, col).data(Qt::ToolTipRole).toString(), text);
        }
        QVERIFY(fixture.grid->colWidth(4) < fixture.grid->textColWidth(longProfession));
    }

    // Only ".xls", ".xlsx" and ".csv" in lower case are read; the grid keeps
    // what it held for any other path.
    void otherExtensionsReadNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("capitals") << "staff.XLSX";
        QTest::newRow("mixed case") << "staff.Xls";
        QTest::newRow("other") << "staff.txt";
    }

    void otherExtensionsReadNothing()
    {
        QFETCH(QString, fileName);
        ImportFixture fixture;
        // Something has to be in the grid beforehand, or a grid left alone would look the same as
        // one that was emptied.
        fixture.fillGrid({person("1", "Прежний", "Слесарь", "Цех", "")});
        const QList<QStringList> before = gridRows(fixture.grid);
        const QString path = fixture.files.filePath(fileName);
        // The content is a proper workbook whatever the name, so the name alone is the reason that
        // nothing is read.
        QVERIFY(writeWorkbook("xlsx", path, staffSheet()));

        fixture.choose(path);

        QVERIFY(fixture.messages.shown().isEmpty());
        QCOMPARE(gridRows(fixture.grid), before);
    }

    // With no file name queued the dialog ends as if cancelled. The path typed into the field
    // beforehand is then read: captions and five persons make six grid rows.
    void typedPathIsReadWhenTheDialogIsCancelled()
    {
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff.xls");
        QVERIFY(writeWorkbook("xls", path, staffSheet()));
        control<QLineEdit>(fixture.page, "txtPathFileExcel")->setText(path);

        fixture.page->btnSelectFileClick();

        QCOMPARE(fixture.grid->rowCount(), 6);
    }

    void missingWorkbookIsNamed()
    {
        ImportFixture fixture;
        // Nothing is written at this path. The name has Cyrillic letters, which must come through
        // in the message unharmed.
        const QString path = fixture.files.filePath("нет.xlsx");

        fixture.choose(path);

        QCOMPARE(fixture.messages.texts(), QStringList{"Файл \"" + path + "\" не найден!"});
        QCOMPARE(fixture.messages.shown().first().kind, MessageKind::Error);
    }

    void workbookWithEmptyA1KeepsTheGrid()
    {
        ImportFixture fixture;
        fixture.fillGrid({person("1", "Прежний", "Слесарь", "Цех", "")});
        const QList<QStringList> before = gridRows(fixture.grid);
        const QString path = fixture.files.filePath("staff.xlsx");
        // The first cell of the sheet is empty although a person stands below it. Such a sheet
        // counts as having nothing to read, and the page says nothing about it.
        QVERIFY(writeWorkbook("xlsx", path, {QJsonArray{QJsonValue(), "Ф.И.О."}, QJsonArray{1, "Иванов Иван Иванович"}}));

        fixture.choose(path);

        QVERIFY(fixture.messages.shown().isEmpty());
        QCOMPARE(gridRows(fixture.grid), before);
    }

    void damagedWorkbookKeepsTheGrid()
    {
        ImportFixture fixture;
        fixture.fillGrid({person("1", "Прежний", "Слесарь", "Цех", "")});
        const QList<QStringList> before = gridRows(fixture.grid);
        const QString path = fixture.files.filePath("damaged.xlsx");
        // Plain text under a workbook's name: the file exists and can be opened, but it isn't a
        // workbook.
        QVERIFY(writeBytes(path, "Таб. №;ФИО\r\n"));
        fixture.messages.answerFileNames({path});

        // The button itself is clicked here, where choose() calls the slot, so the failure takes
        // the way it would take for a user.
        QTest::mouseClick(control<QToolButton>(fixture.page, "btnSelectFile"), Qt::LeftButton);

        QCOMPARE(fixture.messages.shown().size(), 1);
        QCOMPARE(fixture.messages.shown().first().kind, MessageKind::Error);
        // Only the beginning is compared, because the words after the colon come from the reader
        // and tell its particular reason.
        QVERIFY(fixture.messages.texts().first().startsWith("Не удалось прочитать файл \"" + QDir::toNativeSeparators(path) + "\": "));
        QCOMPARE(gridRows(fixture.grid), before);
    }

    void csvNumbersPersonsByThePrefix()
    {
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff.csv");
        // A CSV file has no heading, so its first line is already a person. The last line is cut
        // short after the name: counting from 0, field 6 is the hire date and field 10 the name,
        // while division and profession are missing and stay empty.
        QVERIFY(writeCsv(path, {csvLine("15.01.2020", "Иванов Иван Иванович", "Цех №1", "Слесарь"),
                                csvLine("", "Петрова Анна Ивановна", "Склад", "Кладовщик"),
                                "1;2;3;4;5;6;01.02.2003;7;8;9;Короткая Строка Файла;"}));
        // Must be set before the file is read, as the numbers are made during the reading: prefix
        // and position give "Excel_1", "Excel_2", "Excel_3".
        control<QLineEdit>(fixture.page, "txtPrefix")->setText("Excel_");

        fixture.choose(path);

        QCOMPARE(fixture.messages.texts(), QStringList{"Чтение файла завершено!"});
        QCOMPARE(fixture.messages.shown().first().kind, MessageKind::Plain);
        QCOMPARE(gridRows(fixture.grid),
                 (QList<QStringList>{
                     StaffCheck::captions(),
                     {"Excel_1", "Иванов", "Иван", "Иванович", "Слесарь", "Цех №1", "15.01.2020", "", "", ""},
                     {"Excel_2", "Петрова", "Анна", "Ивановна", "Кладовщик", "Склад", "", "", "", ""},
                     {"Excel_3", "Короткая", "Строка", "Файла", "", "", "01.02.2003", "", "", ""},
                 }));
        // The progress label is gone and the grid repaints again; both would otherwise stay in
        // their state from the reading.
        QVERIFY(!control<QLabel>(fixture.main.get(), "lblProcTitle")->isVisible());
        QVERIFY(fixture.grid->updatesEnabled());
    }

    // A list saved as CSV by a spreadsheet program on a Russian Windows
    // reaches the database letter for letter, "Ё" and "№" among them.
    void csvInWindows1251ReachesTheDatabase()
    {
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff.csv");
        // "Ё" and "ё" lie outside the unbroken run of Russian letters in Windows-1251, and "№",
        // "«" and "»" aren't letters at all, so a conversion that handles just А to я would spoil
        // this line.
        QVERIFY(writeCsv(path, {csvLine("15.01.2020", "Ёлкин Фёдор Ильич", "Цех №1 «Юг»", "Слесарь-ремонтник")}));
        control<QCheckBox>(fixture.page, "chkAddDefaultInstructions")->setChecked(false);

        fixture.choose(path);
        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts().last(), importFinished(path, 1));
        // Division and profession are read through the person's links, so the check covers both
        // titles and the fact that the person points to them.
        QCOMPARE(query(fixture.database(),
                       "SELECT perLastName, perFirstName, perMiddleName, perHireDay, "
                       "(SELECT divTitle FROM tblDivisions WHERE divID = perDivisionID), "
                       "(SELECT prfTitle FROM tblProfessions WHERE prfID = perProfessionID) FROM tblPersons"),
                 (QList<QStringList>{{"Ёлкин", "Фёдор", "Ильич", "15.01.2020", "Цех №1 «Юг»", "Слесарь-ремонтник"}}));
    }

    // The optional fields after the profession (31 СНИЛС, 32 citizenship,
    // 33 a foreign worker's number) reach the person as a workbook's
    // columns do, the СНИЛС checked; a line without them imports as before.
    void csvRegisterFieldsReachThePerson_data()
    {
        // An empty refusal means the import succeeds, and an empty stored list means that no
        // person is written. Three empty strings are something else: one person without these
        // values.
        QTest::addColumn<QStringList>("registerFields");
        QTest::addColumn<QStringList>("stored"); // СНИЛС, citizenship, foreign number
        QTest::addColumn<QString>("refusal");
        QTest::newRow("СНИЛС") << QStringList{"112-233-445 95", "", ""} << QStringList{"11223344595", "", ""}
                               << QString();
        QTest::newRow("foreign worker") << QStringList{"", "Республика Узбекистан", "F-778899"}
                                        << QStringList{"", "Республика Узбекистан", "F-778899"} << QString();
        QTest::newRow("fields 0 to 30 only") << QStringList() << QStringList{"", "", ""} << QString();
        QTest::newRow("wrong СНИЛС") << QStringList{"112-233-445 96", "", ""} << QStringList()
                                     << "Строка 1: СНИЛС \"112-233-445 96\" неверен: не сходится контрольное "
                                        "число. Данные не импортированы.";
    }
    void csvRegisterFieldsReachThePerson()
    {
        QFETCH(QStringList, registerFields);
        QFETCH(QStringList, stored);
        QFETCH(QString, refusal);
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff.csv");
        // The register fields are added behind the profession. With an empty list the line ends at
        // field 30.
        QVERIFY(writeCsv(path, {csvLine("15.01.2020", "Каримов Рустам Ильич", "Цех №1", "Слесарь", registerFields)}));
        fixture.choose(path);

        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts().last(), refusal.isEmpty() ? importFinished(path, 1) : refusal);
        const QList<QStringList> persons
            = query(fixture.database(), "SELECT perSnils, perCitizenship, perForeignSnils FROM tblPersons");
        // Keeps "no person" apart from "a person with empty fields": the first is an empty result,
        // the second one row of three empty texts.
        QCOMPARE(persons, stored.isEmpty() ? QList<QStringList>() : QList<QStringList>{stored});
    }

    void unreadableCsvKeepsTheGrid_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("missing") << "missing.csv";
        QTest::newRow("a workbook") << "workbook.csv";
    }

    void unreadableCsvKeepsTheGrid()
    {
        QFETCH(QString, fileName);
        ImportFixture fixture;
        // A workbook under a CSV name. It is written for the "missing" case as well, where the
        // test simply doesn't choose it.
        QVERIFY(writeWorkbook("xls", fixture.files.filePath("workbook.csv"), staffSheet()));
        fixture.fillGrid({person("1", "Прежний", "Слесарь", "Цех", "")});
        const QList<QStringList> before = gridRows(fixture.grid);

        fixture.choose(fixture.files.filePath(fileName));

        // After the error the closing box still appears, so two boxes are expected, the error
        // first. The grid is unchanged in spite of the second text.
        QCOMPARE(fixture.messages.texts(), (QStringList{"Ошибка чтения файла!", "Чтение файла завершено!"}));
        QCOMPARE(fixture.messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(gridRows(fixture.grid), before);
        QVERIFY(!control<QLabel>(fixture.main.get(), "lblProcTitle")->isVisible());
    }

    // Three ways for an import to end before it writes: no rows, no organization, and a no to the
    // question. The first two warn without asking, as the single expected text shows.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<bool>("withOrganizations");
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<MessageKind>("kind");
        QTest::newRow("no data rows") << true << false << QStringList{"Нет данных для импорта!"}
                                      << MessageKind::Warning;
        QTest::newRow("no organization") << false << true << QStringList{"Не выбрана организация для импорта!"}
                                         << MessageKind::Warning;
        // The question mentions the option because the box for the default instructions is ticked
        // at the start; with the box cleared that line is absent.
        QTest::newRow("answered no") << true << true
                                     << QStringList{"Импорт данных по следующим параметрам:\r\nОрганизация: "
                                                    "\"Альфа\"\r\nКоличество записей: 1\r\nВыбрана опция "
                                                    "\"Добавить в базу инструктажи по умолчанию\"\r\nПродолжить?"}
                                     << MessageKind::Question;
    }

    void refusalsWriteNothing()
    {
        QFETCH(bool, withOrganizations);
        QFETCH(bool, withRows);
        QFETCH(QStringList, texts);
        QFETCH(MessageKind, kind);
        ImportFixture fixture(withOrganizations);
        if (withRows)
            fixture.fillGrid({person("1", "Иванов", "Слесарь", "Цех", "01.01.2020")});

        // Queued for every case but used up just by the one that gets to the question.
        fixture.messages.answerQuestions({false});
        fixture.page->btnImportClick();

        QCOMPARE(fixture.messages.texts(), texts);
        QCOMPARE(fixture.messages.shown().first().kind, kind);
        for (const char *table : {"tblDivisions", "tblProfessions", "tblPersons", "tblInstructions"})
            QCOMPARE(countOf(fixture.database(), table), 0);
    }

    void importWritesDivisionsProfessionsAndPersons()
    {
        ImportFixture fixture;
        QProgressBar *progress = control<QProgressBar>(fixture.main.get(), "ProgressBar");
        // Division 1 belongs to "Альфа" and can be reused. "Склад" belongs to "Бета", so the
        // import into "Альфа" has to create its own.
        fixture.execute("INSERT INTO tblDivisions (divOrgID, divParentID, divTitle) VALUES (1, 0, ?), (2, 0, ?)",
                        {"Цех №1", "Склад"});
        fixture.execute("INSERT INTO tblProfessions (prfTitle) VALUES (?)", {"Слесарь"});
        const QString path = fixture.files.filePath("staff.xlsx");
        QVERIFY(fixture.readGrid(path,
                                 {
                                     person("1001", "Иванов", "Слесарь", "цех №2", "15.01.2020"),
                                     person("1002", "Петров", "токарь", "цех №2", "16.01.2020"),
                                     person("1003", "Сидоров", "Кладовщик", "Склад", ""),
                                     person("1004", "Козлов", "Слесарь", "Цех №1", "01.02.2021"),
                                 }));
        // Done after the reading, so the import has to take its data from the grid and not from
        // the file again.
        fixture.grid->setCell(1, 1, "Иванов-Исправленный"); // corrected in the grid before the import
        control<QCheckBox>(fixture.page, "chkAddDefaultInstructions")->setChecked(false);
        QList<int> barValues;
        // Notes the values as the bar announces them. By the end of the import the bar has been
        // reset, and its steps couldn't be read from it any more.
        connect(progress, &QProgressBar::valueChanged, this, [&barValues](int value) { barValues << value; });

        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts(),
                 (QStringList{"Импорт данных по следующим параметрам:\r\nОрганизация: \"Альфа\"\r\nКоличество "
                              "записей: 4\r\nПродолжить?",
                              importFinished(path, 4)}));
        QCOMPARE(fixture.messages.shown().last().kind, MessageKind::Plain);
        // New divisions once each, sorted ignoring letter case; "Склад" of "Бета" does not count.
        QCOMPARE(query(fixture.database(), "SELECT divOrgID, divParentID, divTitle FROM tblDivisions ORDER BY divID"),
                 (QList<QStringList>{{"1", "0", "Цех №1"}, {"2", "0", "Склад"}, {"1", "0", "Склад"}, {"1", "0", "цех №2"}}));
        // New professions come after the existing one and in sorted order: "Кладовщик" precedes
        // "токарь", although the file names them the other way round.
        QCOMPARE(query(fixture.database(), "SELECT prfTitle FROM tblProfessions ORDER BY prfID"),
                 (QList<QStringList>{{"Слесарь"}, {"Кладовщик"}, {"токарь"}}));
        // The organization is added to the division's title, since "Склад" now exists twice and
        // "Склад/1" shows that the person was linked to the right one.
        QCOMPARE(query(fixture.database(),
                       "SELECT perOrgID, perTblNum, perLastName, perFirstName, perMiddleName, perHireDay, "
                       "(SELECT divTitle || '/' || divOrgID FROM tblDivisions WHERE divID = perDivisionID), "
                       "(SELECT prfTitle FROM tblProfessions WHERE prfID = perProfessionID) "
                       "FROM tblPersons ORDER BY perID"),
                 (QList<QStringList>{
                     {"1", "1001", "Иванов-Исправленный", "Имя", "Отчество", "15.01.2020", "цех №2/1", "Слесарь"},
                     {"1", "1002", "Петров", "Имя", "Отчество", "16.01.2020", "цех №2/1", "токарь"},
                     {"1", "1003", "Сидоров", "Имя", "Отчество", "", "Склад/1", "Кладовщик"},
                     {"1", "1004", "Козлов", "Имя", "Отчество", "01.02.2021", "Цех №1/1", "Слесарь"},
                 }));
        QCOMPARE(countOf(fixture.database(), "tblInstructions"), 0);
        // One step per person, four in all, with no value announced for divisions or professions.
        QCOMPARE(barValues, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(progress->maximum(), 0);
        QVERIFY(!progress->isVisible());
        // The rows stay in the grid after a successful import: the captions and four persons.
        QCOMPARE(fixture.grid->rowCount(), 5);
    }

    // As the list names each title once whatever its letter case, persons
    // find their division and profession whatever its letter case, also
    // those already in the database.
    void titlesAreFoundIgnoringLetterCase()
    {
        ImportFixture fixture;
        fixture.execute("INSERT INTO tblDivisions (divOrgID, divParentID, divTitle) VALUES (1, 0, ?)", {"Склад"});
        fixture.execute("INSERT INTO tblProfessions (prfTitle) VALUES (?)", {"Слесарь"});
        const QString path = fixture.files.filePath("staff.xlsx");
        // SQLite's own NOCASE folds ASCII letters only, so Cyrillic titles show whether the
        // comparison is made in a way that suits them. Where the file has two spellings the first
        // is stored: "Токарь" and "Цех №1".
        QVERIFY(fixture.readGrid(path,
                                 {
                                     person("1", "Иванов", "Токарь", "Цех №1", ""),
                                     person("2", "Петров", "токарь", "цех №1", ""),
                                     person("3", "Сидоров", "СЛЕСАРЬ", "СКЛАД", ""),
                                 }));

        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts().last(), importFinished(path, 3));
        QCOMPARE(query(fixture.database(), "SELECT divID, divTitle FROM tblDivisions ORDER BY divID"),
                 (QList<QStringList>{{"1", "Склад"}, {"2", "Цех №1"}}));
        QCOMPARE(query(fixture.database(), "SELECT prfID, prfTitle FROM tblProfessions ORDER BY prfID"),
                 (QList<QStringList>{{"1", "Слесарь"}, {"2", "Токарь"}}));
        // "Иванов" and "Петров" share division 2 and profession 2 in spite of their spellings, and
        // "Сидоров" gets the rows that were there before the import, both numbered 1.
        QCOMPARE(query(fixture.database(),
                       "SELECT perLastName, perDivisionID, perProfessionID FROM tblPersons ORDER BY perID"),
                 (QList<QStringList>{{"Иванов", "2", "2"}, {"Петров", "2", "2"}, {"Сидоров", "1", "1"}}));
    }

    void importIntoTheChosenOrganization()
    {
        ImportFixture fixture;
        fixture.fillGrid({person("1", "Иванов", "Слесарь", "Цех", "")});
        // Index 1 is "Бета", number 2 in the database. The question, the person, the division and
        // the default instructions must all follow this choice.
        control<QComboBox>(fixture.page, "cmbOrganization")->setCurrentIndex(1);

        fixture.importAnsweringYes();

        QVERIFY(fixture.messages.texts().first().contains("Организация: \"Бета\"\r\n"));
        QCOMPARE(query(fixture.database(), "SELECT perOrgID, (SELECT divOrgID FROM tblDivisions WHERE divID = perDivisionID) FROM tblPersons"),
                 (QList<QStringList>{{"2", "2"}}));
        QCOMPARE(instructionsOf(fixture.database(), 2), kDefaultInstructions);
        // The other organization gets none of the instructions, although it comes first in the
        // list.
        QVERIFY(instructionsOf(fixture.database(), 1).isEmpty());
    }

    // The second time the user is asked, and may add everything again.
    void importingTwiceAddsTheDefaultInstructionsTwice()
    {
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff.xlsx");
        QVERIFY(fixture.readGrid(
            path, {person("1", "Иванов", "Слесарь", "Цех", ""), person("2", "Петров", "Токарь", "Цех", "")}));

        fixture.importAnsweringYes();
        QCOMPARE(fixture.messages.shown().size(), 2); // nothing there yet to ask about
        // Two answers, used in the order of the questions: the persons first, then the
        // instructions.
        fixture.messages.answerChoices({kAddAgain, kAddAgain});
        fixture.importAnsweringYes();

        QCOMPARE(fixture.messages.texts().count(importFinished(path, 2)), 2);
        // The boxes counted from 0: question and end of the first import are 0 and 1, the second
        // import's question is 2, and the two choices are 3 and 4.
        QCOMPARE(fixture.messages.texts().mid(3, 2),
                 (QStringList{repeatedPersons("2 сотрудника с такими табельными номерами", "1, 2", "их"),
                              repeatedInstructions("9 инструктажей", "их")}));
        for (const ShownMessage &shown : fixture.messages.shown().mid(3, 2))
            QCOMPARE(shown.buttons, (QStringList{"Добавить ещё раз", "Пропустить", "Отмена"}));
        QCOMPARE(instructionsOf(fixture.database(), 1), kDefaultInstructions + kDefaultInstructions);
        // Persons and instructions are doubled by the answers. Divisions and professions are not:
        // their titles are found again and reused without a question.
        QCOMPARE(countOf(fixture.database(), "tblPersons"), 4);
        QCOMPARE(countOf(fixture.database(), "tblDivisions"), 1);
        QCOMPARE(countOf(fixture.database(), "tblProfessions"), 2);
    }

    // A list imported again, with one person more: what the organization
    // has is added again or skipped as the user answers, and a cancel
    // (Escape, the close box) writes nothing.
    void importingAgainAsksAboutWhatIsThere_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("persons");
        QTest::addColumn<int>("instructions");
        QTest::addColumn<int>("imported"); // -1: cancelled
        // "once" is the two persons already there and the new third; "twice" has the whole second
        // list added behind the first two.
        const QStringList once{"1", "2", "3"};
        const QStringList twice{"1", "2", "1", "2", "3"};
        QTest::newRow("both skipped") << QList<int>{kSkip, kSkip} << once << 9 << 1;
        QTest::newRow("persons added again") << QList<int>{kAddAgain, kSkip} << twice << 9 << 3;
        QTest::newRow("instructions added again") << QList<int>{kSkip, kAddAgain} << once << 18 << 1;
        QTest::newRow("cancelled at the persons") << QList<int>{kCancel} << QStringList{"1", "2"} << 9 << -1;
        // One answer for two questions: the second is left unanswered, which counts as closing the
        // box. Nothing is written then, not even person 3, though the first question was answered
        // with a skip.
        QTest::newRow("escape at the instructions") << QList<int>{kSkip} << QStringList{"1", "2"} << 9 << -1;
    }

    void importingAgainAsksAboutWhatIsThere()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, persons);
        QFETCH(int, instructions);
        QFETCH(int, imported);
        ImportFixture fixture;
        fixture.fillGrid({person("1", "Иванов", "Слесарь", "Цех", ""), person("2", "Петров", "Токарь", "Цех", "")});
        fixture.importAnsweringYes();
        // The spaces around " 2 " must not hide that the number is there already. Person 3 is the
        // new one, and brings a new division with him.
        fixture.fillGrid({person("1", "Иванов", "Слесарь", "Цех", ""), person(" 2 ", "Петров", "Токарь", "Цех", ""),
                          person("3", "Сидоров", "Токарь", "Склад", "")});
        // Drops the boxes of the first import, so that what is compared below belongs to the
        // second.
        fixture.messages.clear();

        fixture.messages.answerChoices(answers);
        fixture.importAnsweringYes();

        QStringList asked{repeatedPersons("2 сотрудника с такими табельными номерами", "1, 2", "их")};
        // A cancel at the persons ends the import at once, and the question about the instructions
        // isn't asked.
        if (answers.first() != kCancel)
            asked << repeatedInstructions("9 инструктажей", "их");
        if (imported >= 0)
            asked << importFinished(QString(), imported);
        // The first box is the usual question before an import; the choices and the closing box
        // follow it.
        QCOMPARE(fixture.messages.texts().mid(1), asked);
        const auto numbers = query(fixture.database(), "SELECT perTblNum FROM tblPersons ORDER BY perID");
        QStringList written;
        // The number " 2 " was given with spaces, and how they are stored isn't the point here.
        for (const QStringList &row : numbers)
            written << row.first().trimmed();
        QCOMPARE(written, persons);
        QCOMPARE(countOf(fixture.database(), "tblInstructions"), instructions);
        // "Склад" comes with person 3, so it exists after an import and is missing after a cancel.
        QCOMPARE(countOf(fixture.database(), "tblDivisions"), imported < 0 ? 1 : 2);
    }

    // Only what the chosen organization has is asked about, counted and
    // named; numbers and titles match with surrounding spaces (and a title's
    // letter case) ignored.
    void repeatQuestionsCountWhatIsThere_data()
    {
        QTest::addColumn<int>("present"); // persons 1..present in "Альфа"
        QTest::addColumn<QStringList>("instructions"); // titles in "Альфа"
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("one each") << 1 << QStringList{" вводный ИНСТРУКТАЖ"}
                                  << QStringList{repeatedPersons("1 сотрудник с таким табельным номером", "1", "его"),
                                                 repeatedInstructions("1 инструктаж", "его")};
        QTest::newRow("three") << 3
                               << QStringList{"Вводный инструктаж", "Противопожарный инструктаж",
                                              "Проверка знаний по электробезопасности"}
                               << QStringList{
                                      repeatedPersons("3 сотрудника с такими табельными номерами", "1, 2, 3", "их"),
                                      repeatedInstructions("3 инструктажа", "их")};
        // Eleven takes the plural form, not the one of 1, and the list of numbers stops after
        // five. "Инструктаж" isn't one of the default titles, so the second question isn't asked.
        QTest::newRow("eleven") << 11 << QStringList{"Инструктаж"}
                                << QStringList{repeatedPersons("11 сотрудников с такими табельными номерами",
                                                               "1, 2, 3, 4, 5, …", "их")};
        // Twenty-one takes the singular noun, as Russian has it, but stays plural in "такими" and
        // "их", since more than one person is meant.
        QTest::newRow("twenty-one") << 21 << QStringList()
                                    << QStringList{repeatedPersons("21 сотрудник с такими табельными номерами",
                                                                   "1, 2, 3, 4, 5, …", "их")};
        QTest::newRow("none") << 0 << QStringList() << QStringList();
    }

    void repeatQuestionsCountWhatIsThere()
    {
        QFETCH(int, present);
        QFETCH(QStringList, instructions);
        QFETCH(QStringList, asked);
        ImportFixture fixture;
        StaffRows persons;
        // 22 persons are one more than the largest number present, so some are left to import in
        // each case. The numbers in "Альфа" are stored with a space in front to show that it is
        // ignored.
        for (int number = 1; number <= 22; ++number) {
            const QString text = QString::number(number);
            persons << person(text, "Фамилия", "Слесарь", "Цех", "");
            // "Бета" has them all: another organization's persons do not count.
            fixture.execute("INSERT INTO tblPersons (perOrgID, perTblNum) VALUES (2, ?)", {text});
            if (number <= present)
                fixture.execute("INSERT INTO tblPersons (perOrgID, perTblNum) VALUES (1, ?)", {" " + text});
        }
        for (const QString &title : instructions)
            fixture.execute("INSERT INTO tblInstructions (insOrgID, insTitle) VALUES (1, ?)", {title});
        // A default title in the other organization, which must not lead to a question.
        fixture.execute("INSERT INTO tblInstructions (insOrgID, insTitle) VALUES (2, ?)", {"Вводный инструктаж"});
        fixture.fillGrid(persons);

        // An answer for each possible question; a case that asks fewer leaves the rest unused.
        fixture.messages.answerChoices({kSkip, kSkip});
        fixture.importAnsweringYes();

        // The question before the import and the closing box have no buttons of their own, so this
        // picks out just the choices.
        QStringList choices;
        for (const ShownMessage &shown : fixture.messages.shown())
            if (!shown.buttons.isEmpty())
                choices << shown.text;
        QCOMPARE(choices, asked);
        QCOMPARE(fixture.messages.texts().last(), importFinished(QString(), 22 - present));
        // Each default instruction once in "Альфа": skipped when there, added when not.
        const auto titles = query(fixture.database(), "SELECT insTitle FROM tblInstructions WHERE insOrgID = 1");
        // Holds for skipped titles in another spelling as well: " вводный ИНСТРУКТАЖ" counts as
        // the default one, so it must not get a second copy beside it.
        for (const QString &instruction : kDefaultInstructions) {
            const QString title = instruction.section('|', 0, 0);
            const auto same = [&title](const QStringList &row) {
                return row.first().trimmed().compare(title, Qt::CaseInsensitive) == 0;
            };
            QCOMPARE(std::count_if(titles.cbegin(), titles.cend(), same), 1);
        }
    }

    // A file that cannot be read leaves the grid as it was, and the import
    // names the file the grid came from.
    void importNamesTheFileTheGridCameFrom_data()
    {
        QTest::addColumn<QString>("unread");
        QTest::newRow("missing workbook") << "нет.xlsx";
        QTest::newRow("damaged workbook") << "damaged.xls";
        QTest::newRow("missing CSV file") << "нет.csv";
    }

    void importNamesTheFileTheGridCameFrom()
    {
        QFETCH(QString, unread);
        ImportFixture fixture;
        const QString path = fixture.files.filePath("staff.xls");
        QVERIFY(writeWorkbook("xls", path, staffSheet()));
        QVERIFY(writeBytes(fixture.files.filePath("damaged.xls"), "Таб. №;ФИО\r\n"));
        // The good file fills the grid first; the failed choice after it must change neither the
        // grid nor the name kept with it.
        fixture.choose(path);
        fixture.messages.answerFileNames({fixture.files.filePath(unread)});
        QTest::mouseClick(control<QToolButton>(fixture.page, "btnSelectFile"), Qt::LeftButton);
        QCOMPARE(fixture.messages.shown().first().kind, MessageKind::Error);
        // The failed reading may show more than one box, and what follows is about those of the
        // import.
        fixture.messages.clear();
        control<QCheckBox>(fixture.page, "chkAddDefaultInstructions")->setChecked(false);

        fixture.importAnsweringYes();

        // The path is that of staff.xls, which was read, not of the file chosen last.
        QCOMPARE(fixture.messages.texts().last(), importFinished(path, 5));
        QCOMPARE(fixture.messages.shown().last().kind, MessageKind::Plain);
        QCOMPARE(countOf(fixture.database(), "tblPersons"), 5);
    }

    void badHireDateWritesNothing()
    {
        ImportFixture fixture;
        // The first person is good and the second has a day February doesn't have, so dates must
        // be checked for the whole grid before the first write.
        fixture.fillGrid({person("1", "Иванов", "Слесарь", "Цех", "15.01.2020"),
                          person("2", "Петров", "Токарь", "Цех", "31.02.2020")});

        fixture.importAnsweringYes();

        // The question and the error. The closing box must not appear.
        QCOMPARE(fixture.messages.shown().size(), 2);
        QCOMPARE(fixture.messages.shown().last().kind, MessageKind::Error);
        QCOMPARE(fixture.messages.texts().last(),
                 QString("Строка 2: \"31.02.2020\" - неверная дата приема. Данные не импортированы."));
        for (const char *table : {"tblDivisions", "tblProfessions", "tblPersons", "tblInstructions"})
            QCOMPARE(countOf(fixture.database(), table), 0);
        QVERIFY(!control<QLabel>(fixture.main.get(), "lblProcTitle")->isVisible());
        // The label and the bar end up as they do after a successful import, although this one was
        // broken off.
        QCOMPARE(control<QProgressBar>(fixture.main.get(), "ProgressBar")->maximum(), 0);
    }

    void cellsCanBeCorrectedInTheGrid()
    {
        ImportFixture fixture;
        fixture.fillGrid({person("1", "Иванов", "Слесарь", "Цех", "")});
        // Row 0 of the model is row 1 of the grid, so this index and the cell (1, 1) used below
        // are the same surname.
        const QModelIndex lastName = fixture.grid->gridModel()->index(0, 1);

        fixture.grid->setCurrentCell(1, 1);
        QTest::keyClick(fixture.grid, Qt::Key_F2);
        // Looks up the editor that F2 opened over the cell. If none opened, the pointer is null
        // and the test stops at the next line.
        auto *editor = qobject_cast<QLineEdit *>(fixture.grid->indexWidget(lastName));
        QVERIFY(editor);
        editor->setText("Сидоров");
        // Return hands the typed text to the model; until then it is held in the editor alone.
        QTest::keyClick(editor, Qt::Key_Return);

        QCOMPARE(fixture.grid->cell(1, 1), QString("Сидоров"));
    }

    void titlesEqualButForLetterCaseCountOnce()
    {
        // The first spelling met is kept, "цех №2" and not "ЦЕХ №2", and the result is sorted
        // without regard to case. With case counted, the lower-case titles would sort as a group
        // of their own after the capitals.
        QCOMPARE(uniqueTitles({"цех №2", "Склад", "ЦЕХ №2", "Цех №1", "склад"}),
                 (QStringList{"Склад", "Цех №1", "цех №2"}));
    }
};

ORVEN_TEST_MAIN(TestImport)
#include "tst_import.moc"
