// The control table without its page: the latest passed protocol behind
// each cell, the dates read back from its cells, and the whole table of a
// generated organization against per-cell lookups, on a database written
// by the test and with the clock fixed.

#include "tst_control_database.h"

#include "control/controltable.h"
#include "control/deadline.h"
#include "controldata.h"
#include "data/conventions.h"
#include "percellcontrol.h"
#include "programstate.h"

#include <QTest>

using namespace Orven02;

// Each test fills a fresh ControlDatabase, has buildControlTable turn it into a table and reads
// the texts back by column and row. Rows 0 and 1 are headings and persons start at row 2. Columns
// 0 to 4 describe the person, then each instruction takes two: an odd one for the protocol id and
// the even one after it for the date. The literal cell numbers in the tests rest on this layout.
class TestControlCore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so settings
    // changed by one row, such as the current organization, are reset before the next.
    void init() { resetProgramState(); }

    // The expected value is an index into the row's own protocol list, which is also the order of
    // writing, so no database id has to be known here.
    void latestPassFillsTheCell_data()
    {
        // Each protocol "date|status|result", with "|member" for a commission row.
        QTest::addColumn<QStringList>("protocols");
        QTest::addColumn<int>("shown"); // index of the protocol in the cell, -1 none
        QTest::newRow("the later of two passes")
            << QStringList{"10.01.2020|Исполнен|Сдано", "05.03.2021|Исполнен|Сдано"} << 1;
        // The same two passes as above in reverse order: the cell must follow the protocol's date,
        // not the order of insertion.
        QTest::newRow("the later, written first")
            << QStringList{"05.03.2021|Исполнен|Сдано", "10.01.2020|Исполнен|Сдано"} << 0;
        QTest::newRow("a planned protocol never counts")
            << QStringList{"10.01.2020|Исполнен|Сдано", "05.03.2021|Запланирован|Сдано"} << 0;
        QTest::newRow("a failed result never counts")
            << QStringList{"10.01.2020|Исполнен|Сдано", "05.03.2021|Исполнен|Не сдано"} << 0;
        QTest::newRow("only planned or failed")
            << QStringList{"05.03.2021|Запланирован|Сдано", "06.03.2021|Исполнен|Не сдано"} << -1;
        // Protocols 0 and 1 tie on 05.03.2021 and the one written second wins. Protocol 2 is
        // written last but dated a day earlier, so it shows that the date is compared before the
        // id.
        QTest::newRow("same day: the higher protocol id")
            << QStringList{"05.03.2021|Исполнен|Сдано", "05.03.2021|Исполнен|Сдано", "04.03.2021|Исполнен|Сдано"}
            << 1;
        // The fourth part makes the item a commission row, and its pass still has to fill the
        // cell.
        QTest::newRow("commission membership is not looked at") << QStringList{"05.03.2021|Исполнен|Сдано|member"} << 0;
    }
    void latestPassFillsTheCell()
    {
        QFETCH(QStringList, protocols);
        QFETCH(int, shown);
        ControlDatabase db;
        const qint64 person = db.person("Иванов", "Иван", "Иванович", 0);
        // The second person and second instruction are there to catch a pass landing in the wrong
        // cell. Sorted by name, Иванов is row 2 and Яковлев row 3; the instructions take columns 5
        // and 6, then 7 and 8.
        const qint64 other = db.person("Яковлев", "Яков", "Яковлевич", 0);
        const qint64 instruction = db.instruction("Вводный инструктаж", 365);
        const qint64 untouched = db.instruction("Пожарный минимум", 365);
        QList<qint64> ids;
        for (const QString &protocol : protocols) {
            const QStringList parts = protocol.split('|');
            ids << db.protocol(instruction, Conventions::dateFromText(parts[0]), parts[1]);
            // A text with three parts gives an ordinary item; a fourth part, whatever it says,
            // sets the commission flag.
            db.item(ids.last(), person, parts[2], parts.size() > 3);
        }
        db.pass(other, untouched, QDate(2021, 1, 1));

        const ControlTable table = buildControlTable(db.path(), db.orgID(), " ORDER BY perFIO ASC");
        const auto cell = [&table](int col, int row) { return table.text(col, row); };
        QCOMPARE(cell(5, 2), shown < 0 ? QString() : QString::number(ids[shown]));
        // The expected date is cut from the row's own text: section 0 of
        // "05.03.2021|Исполнен|Сдано" is "05.03.2021", already in the form the cell shows.
        QCOMPARE(cell(6, 2), shown < 0 ? QString() : protocols[shown].section('|', 0, 0));
        // Neither neighbour may be filled: Иванов never took the second instruction, and Яковлев,
        // in row 3, never took the first.
        QCOMPARE(cell(8, 2), QString());
        QCOMPARE(cell(6, 3), QString());
        QCOMPARE(perCellDates(db.path(), table), allTexts(table));
    }

    // Every text of a small table in the grid's layout, and the days left
    // behind its date cells.
    void textsInTheGridLayout()
    {
        ControlDatabase db;
        const qint64 workshop = db.division("Цех 1");
        // Иванов has a number, profession and division while Петров has none of them, so both
        // filled and empty describing columns are covered.
        const qint64 ivanov = db.person("Иванов", "Иван", "Иванович", workshop, db.profession("Слесарь"), "001");
        const qint64 petrov = db.person("Петров", "Пётр", "Петрович", 0);
        const qint64 fire = db.instruction("Пожарный минимум", 365);
        const qint64 intro = db.instruction("Вводный", 0);
        const qint64 firePass = db.pass(ivanov, fire, QDate(2021, 7, 1));
        const qint64 introPass = db.pass(petrov, intro, QDate(2022, 1, 10));

        const ControlTable table = buildControlTable(db.path(), db.orgID(), " ORDER BY perFIO ASC");
        const auto id = [](qint64 value) { return QString::number(value); };
        // The texts run row by row, nine to a row: five describing columns and two for each of two
        // instructions. Row 0 holds the titles, with the space between words turned into a line
        // break; row 1 holds the instruction ids and periods; column 4 holds the person ids.
        const QVector<QString> expected{
            "Таб.номер", "ФИО", "Профессия", "Подразделение", "", "", "Пожарный\r\nминимум", "", "Вводный",
            "", "", "", "", "", id(fire), "365", id(intro), "0",
            "001", "Иванов Иван Иванович", "Слесарь", "Цех 1", id(ivanov), id(firePass), "01.07.2021", "", "",
            "", "Петров Пётр Петрович", "", "", id(petrov), "", "", id(introPass), "10.01.2022"};
        QCOMPARE(allTexts(table), expected);

        const QDateTime now = Clock::now();
        // From 01.07.2021 to the fixed 15.06.2022 is 349 days, so 16 days of the 365 remain.
        QCOMPARE(table.daysLeft(6, 2, now), std::optional<qint64>(365 - 349));
        QCOMPARE(table.daysLeft(6, 3, now), std::nullopt); // no pass
        QCOMPARE(table.daysLeft(8, 3, now), std::nullopt); // never repeated
        QCOMPARE(table.daysLeft(5, 2, now), std::nullopt); // a protocol id
        QCOMPARE(table.daysLeft(6, 4, now), std::nullopt); // below the table
        QCOMPARE(table.daysLeft(10, 2, now), std::nullopt); // right of it
    }

    // Who must take what: a fitter, an electrician, a person without a
    // profession and one whose profession was deleted from the directory;
    // an instruction for everyone, one for fitters, one for fitters and the
    // deleted profession, one naming the deleted profession only (so none).
    void requirementsByProfession_data()
    {
        QTest::addColumn<bool>("considered");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("deadline"); // days left to colour by
        const auto row = [](bool considered, const char *person, const char *instruction, const QString &text,
                            CellState state, bool deadline) {
            QTest::addRow("%s: %s, %s", considered ? "considered" : "everyone", person, instruction)
                << considered << QString(person) << QString(instruction) << text << int(state) << deadline;
        };
        // 400 days before 15.06.2022 is 11.05.2021, 35 days past a 365-day period. daysAgo counts
        // from the constant date, so it works here although no database has fixed the clock yet.
        const QString overdue = Conventions::textFromDate(daysAgo(400));
        // The same cells are expected under both rules; where they differ, the expectation is
        // chosen by "on".
        for (const bool on : {true, false}) {
            row(on, "Слесарев", "Общий", overdue, CellState::Overdue, true);
            // With no pass the state is NeverPassed under both rules; only the text changes, from
            // a label to an empty cell.
            row(on, "Слесарев", "Слесарям", on ? kNeverPassedText : QString(), CellState::NeverPassed, false);
            // The electrician has an old pass of an instruction meant for fitters. By profession
            // the label replaces the date and no days are counted; for everyone the same pass is
            // overdue.
            row(on, "Электриков", "Слесарям", on ? kNotRequiredText : overdue,
                on ? CellState::NotRequired : CellState::Overdue, !on);
            row(on, "Безпрофессиев", "Слесарям", on ? kNotRequiredText : QString(),
                on ? CellState::NotRequired : CellState::NeverPassed, false);
            row(on, "Удалёнов", "Слесарям и токарям", on ? kNotRequiredText : QString(),
                on ? CellState::NotRequired : CellState::NeverPassed, false);
            // An instruction whose one profession was deleted falls back to being required of
            // everyone, so even the electrician owes it.
            row(on, "Электриков", "Токарям", on ? kNeverPassedText : QString(), CellState::NeverPassed, false);
            row(on, "Удалёнов", "Общий", Conventions::textFromDate(daysAgo(10)), CellState::UpToDate, true);
        }
    }
    void requirementsByProfession()
    {
        QFETCH(bool, considered);
        QFETCH(QString, person);
        QFETCH(QString, instruction);
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(bool, deadline);
        ControlDatabase db;
        const qint64 fitter = db.profession("Слесарь");
        const qint64 turner = db.profession("Токарь");
        const qint64 fitterOne = db.person("Слесарев", "Иван", "Иванович", 0, fitter);
        const qint64 electrician = db.person("Электриков", "Пётр", "Петрович", 0, db.profession("Электрик"));
        db.person("Безпрофессиев", "Сидор", "Сидорович", 0);
        const qint64 turnerOne = db.person("Удалёнов", "Яков", "Яковлевич", 0, turner);
        const qint64 general = db.instruction("Общий", 365);
        const qint64 fitters = db.instruction("Слесарям", 365);
        const qint64 fittersAndTurners = db.instruction("Слесарям и токарям", 365);
        const qint64 turners = db.instruction("Токарям", 365);
        db.requireProfession(fitters, fitter);
        db.requireProfession(fittersAndTurners, fitter);
        db.requireProfession(fittersAndTurners, turner);
        db.requireProfession(turners, turner);
        // The deletion comes after the person and the instruction links were written, because the
        // case needs them to have been tied to this profession first.
        db.exec("DELETE FROM tblProfessions WHERE prfID = ?1", {turner});
        db.pass(fitterOne, general, daysAgo(400));
        db.pass(electrician, fitters, daysAgo(400));
        db.pass(turnerOne, general, daysAgo(10));

        const ControlTable table
            = buildControlTable(db.path(), db.orgID(), " ORDER BY perFIO ASC",
                                considered ? RequirementRule::ByProfession : RequirementRule::Everyone);
        // Row and column are searched for by name, so the data rows need not know the sort order.
        // A failed search leaves -1, which the check below stops before any cell is read.
        int row = -1;
        for (int r = 2; r < table.rows(); ++r)
            if (table.text(1, r).startsWith(person))
                row = r;
        int col = -1;
        for (int c = 6; c < table.cols(); c += 2)
            if (table.text(c, 0).replace("\r\n", " ") == instruction)
                col = c;
        QVERIFY(row >= 0 && col >= 0);
        QCOMPARE(table.text(col, row), text);
        QCOMPARE(int(*table.stateAt(col, row, Clock::now())), state);
        QCOMPARE(table.daysLeft(col, row, Clock::now()).has_value(), deadline);
    }

    // The expected values are day numbers; -1 stands for a text that must be refused.
    void dateTextsAreReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("day"); // -1: not a date
        QTest::newRow("full") << "05.03.2021" << Conventions::dayNumberFromDate(QDate(2021, 3, 5));
        QTest::newRow("one-digit day and month") << "5.3.2021" << Conventions::dayNumberFromDate(QDate(2021, 3, 5));
        // With 01.01.1900 as day 2, day 0 falls on 30.12.1899.
        QTest::newRow("no expiry") << "01.01.1900" << qint64(2);
        QTest::newRow("no such day") << "31.02.2021" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("blank date box") << "  .  .    " << qint64(-1);
        QTest::newRow("two-digit year") << "05.03.21" << qint64(-1);
        QTest::newRow("other separators") << "05-03-2021" << qint64(-1);
        QTest::newRow("trailing text") << "05.03.2021г" << qint64(-1);
        QTest::newRow("four parts") << "05.03.2021.1" << qint64(-1);
    }
    void dateTextsAreReadBack()
    {
        QFETCH(QString, text);
        QFETCH(qint64, day);
        // An empty result becomes -1, so refused texts and real dates share one comparison.
        QCOMPARE(Deadline::dayNumberFromText(text).value_or(-1), day);
    }

    // The whole table of a generated organization, every cell found the
    // set-based way equal to the per-cell way.
    void singlePassEqualsPerCellLookups()
    {
        ControlDatabase db;
        // The generated organization is made the current one before the table is built.
        AppSetings.Organization.ID = generateControlOrganization(db.path(), kControlSmall, kControlToday);
        const ControlTable table = buildControlTable(db.path(), db.orgID(), " ORDER BY perFIO ASC");
        QCOMPARE(table.rows(), 2 + kControlSmall.persons);
        QCOMPARE(table.cols(), 5 + 2 * kControlSmall.instructions);
        const QVector<QString> cells = allTexts(table);
        const QVector<QString> perCell = perCellDates(db.path(), table);
        int filled = 0;
        // Both lists run row by row, so the index divided by the column count gives the row and
        // the remainder the column, which the failure message reports.
        for (qsizetype i = 0; i < cells.size(); ++i) {
            QVERIFY2(cells[i] == perCell[i], qPrintable(QString("cell %1 of row %2: %3 against %4")
                                                            .arg(i % table.cols())
                                                            .arg(i / table.cols())
                                                            .arg(cells[i], perCell[i])));
            const qsizetype col = i % table.cols();
            // Counts the filled date cells: person rows, and even columns from 6 on.
            filled += i / table.cols() >= 2 && col >= 6 && col % 2 == 0 && !cells[i].isEmpty();
        }
        // Two mostly empty tables would agree without proving much, so more than half of the
        // person and instruction pairs must hold a date.
        QVERIFY2(filled > kControlSmall.persons * kControlSmall.instructions / 2, qPrintable(QString::number(filled)));
    }
};

// No widget is created here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestControlCore)
#include "tst_control_core.moc"
