// The control page: the table's layout in the grid, the colours of the days
// left, the sort orders and the commands of the page, on a database written
// by the test and with the clock fixed.

#include "tst_control_fixture.h"

#include "control/controlsheet.h"
#include "control/pagecontrol.h"
#include "controls.h"
#include "data/apperror.h"
#include "programstate.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "ui/textfit.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace Orven02;

namespace {

// The background from 30 down to 8 days left; kUrgent takes over at 7 and stays for every overdue
// cell.
const QColor kApproaching(99, 175, 208);
const QColor kUrgent(255, 76, 0);
// What a single rebuild reports to the frame. The tests compare the whole list, so a second
// rebuild would show up as four entries.
const QStringList kBusyThenReady{"Обновление данных...", "Готово"};

// A control page with its recording frame. The order of the members matters: the page takes a
// reference to the frame and grid refers into the page, so each must be constructed after the one
// before it.
struct ControlPage {
    RecordingFrame frame;
    PageControl page{frame};
    StringGrid &grid = *page.sgrdControl;

    // The mouse tests call this after building the table, because the positions of cells and
    // titles are only meaningful once the page is laid out. The width leaves room for the four
    // fixed columns and two instructions.
    void showWide()
    {
        page.resize(1400, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    // Takes the row as the grid counts it, with the title row as 0, and has modelRow() translate
    // it. Columns are the same in both.
    QVariant cellData(int col, int row, int role) const
    {
        return grid.gridModel()->data(grid.gridModel()->index(grid.gridModel()->modelRow(row), col), role);
    }
    // The titles are grid row 0 but belong to the model's header, so their roles are asked for
    // there.
    QVariant titleData(int col, int role) const
    {
        return grid.gridModel()->headerData(col, Qt::Horizontal, role);
    }
    // In viewport coordinates, as QTest's mouse functions expect when they are given the viewport.
    QPoint cellCentre(int col, int row) const
    {
        return grid.visualRect(grid.gridModel()->index(grid.gridModel()->modelRow(row), col)).center();
    }
    // Last and first names, row by row.
    QStringList names() const
    {
        QStringList names;
        // Persons start at row 2: row 0 holds the titles and row 1 is the hidden row of
        // instruction ids and periods. section() keeps the first two words and so drops the
        // patronymic.
        for (int row = 2; row < grid.rowCount(); ++row)
            names << grid.cell(1, row).section(' ', 0, 1);
        return names;
    }
    // One digit for each sort item, in the order of the list below. "000010" means that only
    // division ascending is checked, so comparing the whole code also proves that the other five
    // are not.
    QString checkCode() const
    {
        QString code;
        for (const char *item : {"mnuNameAsc", "mnuNameDesc", "mnuProffesionAsc", "mnuProffesionDesc",
                                 "mnuDivisionAsc", "mnuDivisionDesc"})
            code += page.pmnSortControl->findChild<QAction *>(item)->isChecked() ? '1' : '0';
        return code;
    }
};

} // namespace

class TestControl : public QObject {
    Q_OBJECT

private slots:
    // The tests change global state, such as the current organization, the stored widths and the
    // current ids, and none may see what another left behind.
    void init() { resetProgramState(); }

    void layoutAfterABuild()
    {
        ControlDatabase db;
        const qint64 fitter = db.profession("Слесарь");
        const qint64 shop = db.division("Цех 1");
        const qint64 ivanov = db.person("Иванов", "Иван", "Иванович", shop, fitter, "17");
        const qint64 petrov = db.person("Петров", "Пётр", "", shop, fitter, "А-3");
        // Sets the patronymic to NULL in place of the empty text given above, so that the name has
        // to be put together around a missing value.
        db.exec("UPDATE tblPersons SET perMiddleName = NULL WHERE perID = ?1", {petrov});
        const qint64 induction = db.instruction("Вводный инструктаж", 365);
        const qint64 fire = db.instruction("Пожарный минимум", 0);
        const qint64 passed = db.pass(ivanov, induction, QDate(2022, 1, 10));
        ControlPage control;
        control.page.BuildControlTable();
        const StringGrid &grid = control.grid;

        // Four visible columns, one for the person's id, then two for each instruction: 5 + 2 * 2
        // = 9. The rows are the titles, the hidden row and the two persons.
        QCOMPARE(grid.colCount(), 9);
        QCOMPARE(grid.rowCount(), 4);
        QCOMPARE(grid.fixedRows(), 1);
        QCOMPARE(grid.fixedCols(), 4);
        // Only the second column of each instruction has a caption. The grid's text breaks its
        // words with a carriage return and a line feed.
        QCOMPARE(gridRow(grid, 0), "Таб.номер|ФИО|Профессия|Подразделение|||Вводный\r\nинструктаж||Пожарный\r\nминимум");
        // The hidden row carries the instruction's id in the first column of its pair and the
        // period in days in the second. A period of 0 is written as 0 and not left empty.
        QCOMPARE(gridRow(grid, 1), QString("|||||%1|365|%2|0").arg(induction).arg(fire));
        // Column 4 holds the person's id, and each pair holds the protocol's id and the date of
        // passing. Ivanov has passed only the first instruction, so his second pair is empty.
        QCOMPARE(gridRow(grid, 2), QString("17|Иванов Иван Иванович|Слесарь|Цех 1|%1|%2|10.01.2022||").arg(ivanov).arg(passed));
        // No patronymic: the name ends in the space before it.
        QCOMPARE(gridRow(grid, 3), QString("А-3|Петров Пётр |Слесарь|Цех 1|%1||||").arg(petrov));

        // The columns with ids, 4, 5 and 7, stay in the grid but are not shown. The commands of
        // the page rely on such hidden values to know which record stands behind a cell.
        const QList<bool> visible{true, true, true, true, false, false, true, false, true};
        for (int col = 0; col < grid.colCount(); ++col)
            QVERIFY2(grid.isColVisible(col) == visible[col], qPrintable(QString::number(col)));
        // The titles are drawn in bold, so the height has to be measured with the bold font, whose
        // line spacing may differ.
        QFont titleFont = grid.horizontalHeader()->font();
        titleFont.setBold(true);
        QVERIFY(grid.rowHeightPx(0) >= 4 * QFontMetrics(titleFont).lineSpacing());
        // The row of ids and periods is hidden by its height of 0 and still counts as a row, which
        // is why the persons start at row 2.
        QCOMPARE(grid.rowHeightPx(1), 0);
        // The design widths, widened where a caption needs more.
        const QList<int> designWidths{65, 190, 190, 190};
        for (int col = 0; col < designWidths.size(); ++col)
            QCOMPARE(grid.colWidth(col),
                     qMax(designWidths[col], TextFit::captionWidth(*grid.horizontalHeader(), col)));
        QVERIFY(grid.colWidth(0) > 65); // "Таб.номер" in bold is wider than its design width
        // Strictly wider than the date itself, so there is some space beside the text.
        QVERIFY(grid.colWidth(6) > QFontMetrics(grid.font()).horizontalAdvance(grid.cell(6, 2)));
        // The header shows the caption with a plain line feed, while the cell's text above keeps
        // both characters.
        QCOMPARE(control.titleData(6, Qt::DisplayRole).toString(), QString("Вводный\nинструктаж"));
        QCOMPARE(control.titleData(6, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(control.titleData(1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
        QVERIFY(control.titleData(1, Qt::FontRole).value<QFont>().bold());
        QVERIFY(control.titleData(8, Qt::FontRole).value<QFont>().bold());
    }

    void rebuildTakesStoredWidthsAndDefaultInstructionWidths()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        db.instruction("Вводный инструктаж", 365);
        ControlPage control;
        control.page.BuildControlTable();
        // The width the first build gives the instruction column. The second build must come back
        // to it after the column was set to 300.
        const int instructionWidth = control.grid.colWidth(6);
        control.grid.setColWidth(6, 300);
        control.grid.setColWidth(1, 250);
        // The second build takes the stored widths as they are: 40 is less than the first column's
        // design width of 65 and is still not widened, and the 250 set by hand gives way to the
        // stored 300.
        AppSetings.TblControlCol0Width = 40;
        AppSetings.TblControlCol1Width = 300;
        AppSetings.TblControlCol2Width = 120;
        AppSetings.TblControlCol3Width = 80;
        control.page.BuildControlTable();
        QCOMPARE((QList<int>{control.grid.colWidth(0), control.grid.colWidth(1), control.grid.colWidth(2),
                             control.grid.colWidth(3), control.grid.colWidth(6)}),
                 (QList<int>{40, 300, 120, 80, instructionWidth}));
    }

    void daysLeftColourTheCell_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("passed");
        // The rows walk along both limits from each side: 31 days left has no colour, 30 and 8 the
        // first one, 7 and less the second. For 334 days ago that is 365 - 334 = 31.
        QTest::addColumn<QColor>("background"); // invalid: the grid's own
        QTest::newRow("31 days left") << 365 << daysAgo(334) << QColor();
        QTest::newRow("30 days left") << 365 << daysAgo(335) << kApproaching;
        QTest::newRow("8 days left") << 365 << daysAgo(357) << kApproaching;
        QTest::newRow("7 days left") << 365 << daysAgo(358) << kUrgent;
        QTest::newRow("due today") << 365 << daysAgo(365) << kUrgent;
        QTest::newRow("35 days overdue") << 365 << daysAgo(400) << kUrgent;
        // With a period of 0 there is no deadline, so even a pass 400 days old stays without
        // colour.
        QTest::newRow("period 0") << 0 << daysAgo(400) << QColor();
        // 14 whole days until a date in the future count as elapsed: 26 left.
        QTest::newRow("a future date") << 40 << daysAgo(-15) << kApproaching;
    }
    void daysLeftColourTheCell()
    {
        QFETCH(int, period);
        QFETCH(QDate, passed);
        QFETCH(QColor, background);
        ControlDatabase db;
        const qint64 person = db.person("Иванов", "Иван", "Иванович", 0);
        db.pass(person, db.instruction("Вводный инструктаж", period), passed);
        ControlPage control;
        control.page.BuildControlTable();

        QCOMPARE(control.grid.cell(6, 2), Conventions::textFromDate(passed));
        // Where no colour is set the model returns an empty QVariant, which converts to an invalid
        // QColor and so equals the default one in the data table.
        QCOMPARE(control.cellData(6, 2, Qt::BackgroundRole).value<QColor>(), background);
        // Only the date's own cell is coloured, neither the name nor the hidden protocol id beside
        // it.
        QVERIFY(!control.cellData(1, 2, Qt::BackgroundRole).isValid());
        QVERIFY(!control.cellData(5, 2, Qt::BackgroundRole).isValid());
    }

    void sortMenuOrdersThePersons_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("checks");
        // The two persons named Vasilyev share profession and division, so their order shows how a
        // tie is settled.
        const QString a = "Алексеев Андрей", b = "Борисов Борис", v = "Васильев Василий", y = "Васильев Яков";
        QTest::newRow("name ascending") << "mnuNameAsc" << QStringList{a, b, v, y} << " ORDER BY perFIO ASC"
                                        << "100000";
        QTest::newRow("name descending") << "mnuNameDesc" << QStringList{y, v, b, a} << " ORDER BY perFIO DESC"
                                         << "010000";
        // Equal professions or divisions: the name decides, always ascending.
        QTest::newRow("profession ascending") << "mnuProffesionAsc" << QStringList{v, y, a, b}
                                              << " ORDER BY fProfession ASC, perFIO ASC" << "001000";
        // Descending turns the professions round, but the two who share one still come with Vasily
        // before Yakov, because the name part of the order stays ascending.
        QTest::newRow("profession descending") << "mnuProffesionDesc" << QStringList{b, a, v, y}
                                               << " ORDER BY fProfession DESC, perFIO ASC" << "000100";
        QTest::newRow("division ascending") << "mnuDivisionAsc" << QStringList{b, a, v, y}
                                            << " ORDER BY fDivision ASC, perFIO ASC" << "000010";
        QTest::newRow("division descending") << "mnuDivisionDesc" << QStringList{v, y, a, b}
                                             << " ORDER BY fDivision DESC, perFIO ASC" << "000001";
    }
    void sortMenuOrdersThePersons()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, names);
        QFETCH(QString, orderBy);
        QFETCH(QString, checks);
        ControlDatabase db;
        const qint64 shop = db.division("Цех");
        const qint64 fitter = db.profession("Слесарь");
        // Yakov is entered before Vasily and the others are out of order too, so the order of
        // entry cannot pass for a sorted one.
        db.person("Васильев", "Яков", "Ильич", shop, fitter);
        db.person("Борисов", "Борис", "Ильич", db.division("Администрация"), db.profession("Электрик"));
        db.person("Алексеев", "Андрей", "Ильич", db.division("Склад"), db.profession("Токарь"));
        db.person("Васильев", "Василий", "Ильич", shop, fitter);
        db.instruction("Вводный инструктаж", 365);
        ControlPage control;

        // Nothing has been built so far. Triggering the item has to store the order, check the
        // item and build the table in one go.
        control.page.pmnSortControl->findChild<QAction *>(item)->trigger();
        QCOMPARE(control.names(), names);
        QCOMPARE(control.page.ControlOrderBy, orderBy);
        QCOMPARE(control.checkCode(), checks);
        // One busy message and one ready message: choosing an order rebuilds the table exactly
        // once.
        QCOMPARE(control.frame.statuses, kBusyThenReady);
    }

    void refreshRebuildsUnderTheBusyIndication()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        // This local hides the function template of the same name, so the lookups in these tests
        // are written as ::control.
        ControlPage control;
        ::control<QToolButton>(&control.page, "tbtnRefreshControls")->click();
        // The titles, the hidden row and one person. The table was never built before the click,
        // so the button alone has filled it.
        QCOMPARE(control.grid.rowCount(), 3);
        QCOMPARE(control.frame.statuses, kBusyThenReady);
    }

    void emptyDirectoriesGiveTheBareGrid()
    {
        ControlDatabase db;
        ControlPage control;
        control.page.BuildControlTable();
        // Without instructions only the four visible columns and the person's id remain, and
        // without persons only the two leading rows.
        QCOMPARE(control.grid.colCount(), 5);
        QCOMPARE(control.grid.rowCount(), 2);

        db.instruction("Вводный инструктаж", 365);
        control.page.BuildControlTable();
        // An instruction adds its pair of columns even when there is no person to show.
        QCOMPARE(control.grid.colCount(), 7);
        QCOMPARE(control.grid.rowCount(), 2);
    }

    void noCurrentOrganizationLeavesTheGrid()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        ControlPage control;
        control.page.BuildControlTable();
        // Added after the first build, so a second build that did run would show four rows.
        db.person("Петров", "Пётр", "Петрович", 0);
        AppSetings.Organization.ID = 0;
        control.page.BuildControlTable();
        // With no current organization the build leaves the grid as it was instead of clearing it,
        // so the old person is still shown.
        QCOMPARE(control.grid.rowCount(), 3);
        QCOMPARE(control.grid.cell(1, 2), QString("Иванов Иван Иванович"));
    }

    void unknownOrderIsRefused()
    {
        ControlDatabase db;
        ControlPage control;
        // The order is a piece of SQL text and cannot be bound as a parameter, so the build
        // accepts known orders only and throws an AppError for any other.
        control.page.ControlOrderBy = " ORDER BY perFIO; DELETE FROM tblPersons";
        QVERIFY_THROWS_EXCEPTION(AppError, control.page.BuildControlTable());
    }

    void openProtocolBehindTheCell_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("protocolChosen");
        QTest::newRow("a protocol") << 6 << "12" << QStringList{"frmProtocol"} << QStringList{} << true;
        // A protocol whose number is this word stands for an instruction held without a protocol.
        // The page then shows a warning, opens nothing and leaves the current protocol id at 0.
        QTest::newRow("a quick instruction")
            << 6 << "инструктаж" << QStringList{}
            << QStringList{"По указанной дате проведен инструктаж.\r\nПротокол отсутствует."} << false;
        // Column 8 belongs to the second instruction, which the person has not passed. Here and on
        // the name the command does nothing and gives no message.
        QTest::newRow("an empty date cell") << 8 << "12" << QStringList{} << QStringList{} << false;
        QTest::newRow("the name") << 1 << "12" << QStringList{} << QStringList{} << false;
    }
    void openProtocolBehindTheCell()
    {
        QFETCH(int, col);
        QFETCH(QString, number);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, warnings);
        QFETCH(bool, protocolChosen);
        ControlDatabase db;
        const qint64 person = db.person("Иванов", "Иван", "Иванович", 0);
        // Written with protocol() and item() in place of pass(), because this test has to choose
        // the protocol's number.
        const qint64 protocol = db.protocol(db.instruction("Вводный инструктаж", 365), QDate(2022, 1, 10),
                                            "Исполнен", number);
        // Puts the person on the protocol. Without this the date cell would be empty and there
        // would be nothing to open.
        db.item(protocol, person);
        db.instruction("Пожарный минимум", 0);
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        ControlPage control;
        control.page.BuildControlTable();
        // The button acts on the current cell, so the test can set it directly and does not have
        // to show the page.
        control.grid.setCurrentCell(col, 2);

        ::control<QToolButton>(&control.page, "tbtnOpenProtocol")->click();
        QCOMPARE(dialogs.opened(), opened);
        QCOMPARE(messages.texts(), warnings);
        QCOMPARE(CurrentProtocolID, protocolChosen ? protocol : 0);
    }

    void doubleClickOpensTheProtocol()
    {
        ControlDatabase db;
        // The period and date matter little here; what counts is that pass() returns the
        // protocol's id, which the double-click must make current.
        const qint64 protocol = db.pass(db.person("Иванов", "Иван", "Иванович", 0),
                                        db.instruction("Вводный инструктаж", 365), QDate(2022, 1, 10));
        ScriptedDialogs dialogs;
        ControlPage control;
        control.page.BuildControlTable();
        control.showWide();
        // The plain click that starts a real double-click. The protocol must still open only once.
        QTest::mouseClick(control.grid.viewport(), Qt::LeftButton, {}, control.cellCentre(6, 2));
        QTest::mouseDClick(control.grid.viewport(), Qt::LeftButton, {}, control.cellCentre(6, 2));
        QCOMPARE(dialogs.opened(), QStringList{"frmProtocol"});
        QCOMPARE(CurrentProtocolID, protocol);
    }

    void openPersonCardOfTheRow()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        const qint64 petrov = db.person("Петров", "Пётр", "Петрович", 0);
        db.instruction("Вводный инструктаж", 365);
        ScriptedDialogs dialogs;
        ControlPage control;
        ::control<QToolButton>(&control.page, "tbtnOpenPerson")->click(); // nothing built yet
        // Before the first build there is no row with a person, so the command must do nothing.
        QVERIFY(dialogs.opened().isEmpty());

        control.page.BuildControlTable();
        // Row 3 is the second person. The current cell lies in a date column, which shows that the
        // person is taken from the row and not from the column chosen.
        control.grid.setCurrentCell(6, 3);
        control.page.pmnControl->findChild<QAction *>("mnuOpenPersonRecord")->trigger();
        QCOMPARE(dialogs.opened(), QStringList{"frmPerson"});
        QCOMPARE(CurrentPersonID, petrov);
    }

    void clickEnablesOpenProtocolByTheCell()
    {
        ControlDatabase db;
        const qint64 person = db.person("Иванов", "Иван", "Иванович", 0);
        db.pass(person, db.instruction("Вводный инструктаж", 365), QDate(2022, 1, 10));
        db.instruction("Пожарный минимум", 0);
        ControlPage control;
        control.page.BuildControlTable();
        control.showWide();
        // The empty cell is clicked first and the filled one after it, so the button has to be
        // switched off and then on again by the clicks themselves.
        QTest::mouseClick(control.grid.viewport(), Qt::LeftButton, {}, control.cellCentre(8, 2));
        QVERIFY(!::control<QToolButton>(&control.page, "tbtnOpenProtocol")->isEnabled());
        QTest::mouseClick(control.grid.viewport(), Qt::LeftButton, {}, control.cellCentre(6, 2));
        QVERIFY(::control<QToolButton>(&control.page, "tbtnOpenProtocol")->isEnabled());
    }

    // With the instructions' professions considered: a cell not required
    // is grey and never coloured, a required one never passed red, and the
    // export carries the same texts without a fill.
    void professionsConsideredInTheGridAndItsExport()
    {
        ControlDatabase db;
        const qint64 electrician = db.profession("Электрик");
        const qint64 ivanov = db.person("Иванов", "Иван", "Иванович", 0, db.profession("Слесарь"));
        const qint64 petrov = db.person("Петров", "Пётр", "Петрович", 0, electrician);
        const qint64 induction = db.instruction("Вводный инструктаж", 365);
        const qint64 electrical = db.instruction("Электробезопасность", 365);
        // Ties the second instruction to electricians. Ivanov, a fitter, no longer needs it, while
        // the first instruction has no such link and stays required of both.
        db.requireProfession(electrical, electrician);
        db.pass(ivanov, induction, daysAgo(400));
        db.pass(petrov, induction, daysAgo(10));
        // A pass of an instruction that is not required of him. Its date must give way to the text
        // "не требуется", but its protocol stays behind the cell.
        db.pass(ivanov, electrical, daysAgo(400));
        // Set before the build, because the table is built under the rule in force at that time.
        AppSetings.ConsiderInstructionProfessions = true;
        ControlPage control;
        control.page.BuildControlTable();
        control.showWide();

        // Columns 6 and 8 are the date columns of the two instructions.
        const auto dates = [&control](int row) { return control.grid.cell(6, row) + '|' + control.grid.cell(8, row); };
        QCOMPARE(dates(2), "11.05.2021|не требуется");
        QCOMPARE(dates(3), "05.06.2022|не проходил");
        // 400 days against a period of 365 is 35 days overdue, so a required cell is still
        // coloured by its days left.
        QCOMPARE(control.cellData(6, 2, Qt::BackgroundRole).value<QColor>(), kUrgent);
        QVERIFY(!control.cellData(6, 2, Qt::ForegroundRole).isValid());
        // This pass is just as old but not required, so it gets no background and only a grey
        // text.
        QVERIFY(!control.cellData(8, 2, Qt::BackgroundRole).isValid());
        QCOMPARE(control.cellData(8, 2, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        QCOMPARE(control.cellData(8, 3, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        // A pass the person no longer needs still has its protocol; none stands behind "не проходил".
        QTest::mouseClick(control.grid.viewport(), Qt::LeftButton, {}, control.cellCentre(8, 2));
        QVERIFY(::control<QToolButton>(&control.page, "tbtnOpenProtocol")->isEnabled());
        QTest::mouseClick(control.grid.viewport(), Qt::LeftButton, {}, control.cellCentre(8, 3));
        QVERIFY(!::control<QToolButton>(&control.page, "tbtnOpenProtocol")->isEnabled());

        // The sheet is built from the grid's own texts, so the wording for cells without a date
        // passes into the export unchanged.
        const Spreadsheet::Sheet sheet = buildControlSheet(control.grid.gridModel()->textGrid(), Clock::now());
        // The sheet leaves out the hidden row and the hidden columns, so grid row 2 becomes sheet
        // row 1 and grid column 8 becomes sheet column 5.
        QCOMPARE(sheet.cell(1, 5).text, "не требуется");
        QCOMPARE(sheet.cell(2, 5).text, "не проходил");
        const auto filled
            = [&sheet](int row, int col) { return sheet.styles().at(sheet.cell(row, col).style).hasFill(); };
        QVERIFY(!filled(1, 5));
        QVERIFY(!filled(2, 5));
        // The overdue date beside it does have a fill, which proves that the two checks above can
        // tell a filled cell from one without.
        QVERIFY(filled(1, 4));

        AppSetings.ConsiderInstructionProfessions = false;
        // No record has changed since the last build, only the setting, and that must be enough to
        // cause a rebuild.
        control.page.BuildControlTableIfChanged();
        // The date hidden behind "не требуется" shows again, and below it Petrov's cell is empty
        // instead of carrying a text.
        QCOMPARE(dates(2), "11.05.2021|11.05.2021");
        QCOMPARE(dates(3), "05.06.2022|");
    }

    void rightClickShowsTheMenuOnDateCells_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("openProtocol");
        // The menu opens on both date cells, but its item for the protocol is enabled only where
        // there is a date.
        QTest::newRow("a filled date") << 6 << true << true;
        QTest::newRow("an empty date") << 8 << true << false;
        QTest::newRow("the name") << 1 << false << false;
        QTest::newRow("the division") << 3 << false << false;
    }
    void rightClickShowsTheMenuOnDateCells()
    {
        QFETCH(int, col);
        QFETCH(bool, menu);
        QFETCH(bool, openProtocol);
        ControlDatabase db;
        const qint64 person = db.person("Иванов", "Иван", "Иванович", 0);
        db.pass(person, db.instruction("Вводный инструктаж", 365), QDate(2022, 1, 10));
        db.instruction("Пожарный минимум", 0);
        ControlPage control;
        control.page.BuildControlTable();
        control.showWide();
        // A known starting cell, so the test can tell whether the right press has moved the
        // current one.
        control.grid.setCurrentCell(0, 2);
        // Only pressed and not released, because the menu must already open on the press.
        QTest::mousePress(control.grid.viewport(), Qt::RightButton, {}, control.cellCentre(col, 2));
        QCOMPARE(control.page.pmnControl->isVisible(), menu);
        if (menu) {
            // The press also makes the cell the current one, since the menu's commands work on the
            // current cell.
            QCOMPARE(control.grid.currentCol(), col);
            QCOMPARE(::control<QAction>(&control.page, "mnuOpenProtocol")->isEnabled(), openProtocol);
        } else {
            QCOMPARE(control.grid.currentCol(), 0);
        }
        // An open popup menu takes the mouse input, so it is closed before the page goes away and
        // the next data row begins.
        control.page.pmnControl->hide();
    }

    void headerPressShowsTheWholeTitle()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        db.instruction("Инструктаж по охране труда", 365);
        ControlPage control;
        control.page.BuildControlTable();
        control.showWide();
        QHeaderView *titles = control.grid.horizontalHeader();
        // The middle of a title in the coordinates of the header's viewport, found from the
        // column's start and width.
        const auto titleCentre = [titles](int col) {
            return QPoint(titles->sectionViewportPosition(col) + titles->sectionSize(col) / 2, titles->height() / 2);
        };

        // The label shows the caption in one line, whatever line breaks the column's title has,
        // and only while the button is held.
        QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, titleCentre(6));
        QCOMPARE(::control<QLabel>(&control.page, "lblTitleInstruction")->text(),
                 QString("Инструктаж по охране труда"));
        QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, titleCentre(6));
        QCOMPARE(::control<QLabel>(&control.page, "lblTitleInstruction")->text(), QString());

        // The fixed columns are drawn by a view of their own with its own header, so the press on
        // the name's title has to go there. It names no instruction and the label stays empty.
        QTest::mousePress(control.grid.frozenView()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          titleCentre(1));
        QCOMPARE(::control<QLabel>(&control.page, "lblTitleInstruction")->text(), QString());
    }
};

ORVEN_TEST_MAIN(TestControl)
#include "tst_control.moc"
