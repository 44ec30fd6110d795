// The control table: its layout, the latest passed protocol behind each
// cell, the colours of the days left, the sort orders and the commands of
// the page, on a database written by the test and with the clock fixed.

#include "tst_control_fixture.h"

#include "control/controltable.h"
#include "control/deadline.h"
#include "control/pagecontrol.h"
#include "controldata.h"
#include "data/apperror.h"
#include "percellcontrol.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "testmain.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace Orven02;

namespace {

const QColor kApproaching(99, 175, 208);
const QColor kUrgent(255, 76, 0);
const QStringList kBusyThenReady{"Обновление данных...", "Готово"};

struct ControlPage {
    RecordingFrame frame;
    PageControl page{frame};
    StringGrid &grid = *page.sgrdControl;

    void showWide()
    {
        page.resize(1400, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    QVariant cellData(int col, int row, int role) const
    {
        return grid.gridModel()->data(grid.gridModel()->index(grid.gridModel()->modelRow(row), col), role);
    }
    QVariant titleData(int col, int role) const
    {
        return grid.gridModel()->headerData(col, Qt::Horizontal, role);
    }
    QPoint cellCentre(int col, int row) const
    {
        return grid.visualRect(grid.gridModel()->index(grid.gridModel()->modelRow(row), col)).center();
    }
    // Last and first names, row by row.
    QStringList names() const
    {
        QStringList names;
        for (int row = 2; row < grid.rowCount(); ++row)
            names << grid.cell(1, row).section(' ', 0, 1);
        return names;
    }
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
    void layoutAfterABuild()
    {
        ControlDatabase db;
        const qint64 fitter = db.profession("Слесарь");
        const qint64 shop = db.division("Цех 1");
        const qint64 ivanov = db.person("Иванов", "Иван", "Иванович", shop, fitter, "17");
        const qint64 petrov = db.person("Петров", "Пётр", "", shop, fitter, "А-3");
        db.exec("UPDATE tblPersons SET perMiddleName = NULL WHERE perID = ?1", {petrov});
        const qint64 induction = db.instruction("Вводный инструктаж", 365);
        const qint64 fire = db.instruction("Пожарный минимум", 0);
        const qint64 passed = db.pass(ivanov, induction, QDate(2022, 1, 10));
        ControlPage control;
        control.page.BuildControlTable();
        const StringGrid &grid = control.grid;

        QCOMPARE(grid.colCount(), 9);
        QCOMPARE(grid.rowCount(), 4);
        QCOMPARE(grid.fixedRows(), 1);
        QCOMPARE(grid.fixedCols(), 4);
        QCOMPARE(gridRow(grid, 0), "Таб.номер|ФИО|Профессия|Подразделение|||Вводный\r\nинструктаж||Пожарный\r\nминимум");
        QCOMPARE(gridRow(grid, 1), QString("|||||%1|365|%2|0").arg(induction).arg(fire));
        QCOMPARE(gridRow(grid, 2), QString("17|Иванов Иван Иванович|Слесарь|Цех 1|%1|%2|10.01.2022||").arg(ivanov).arg(passed));
        // No patronymic: the name ends in the space before it.
        QCOMPARE(gridRow(grid, 3), QString("А-3|Петров Пётр |Слесарь|Цех 1|%1||||").arg(petrov));

        const QList<bool> visible{true, true, true, true, false, false, true, false, true};
        for (int col = 0; col < grid.colCount(); ++col)
            QVERIFY2(grid.isColVisible(col) == visible[col], qPrintable(QString::number(col)));
        QFont titleFont = grid.horizontalHeader()->font();
        titleFont.setBold(true);
        QVERIFY(grid.rowHeightPx(0) >= 4 * QFontMetrics(titleFont).lineSpacing());
        QCOMPARE(grid.rowHeightPx(1), 0);
        QCOMPARE((QList<int>{grid.colWidth(0), grid.colWidth(1), grid.colWidth(2), grid.colWidth(3)}),
                 (QList<int>{65, 190, 190, 190}));
        QVERIFY(grid.colWidth(6) > QFontMetrics(grid.font()).horizontalAdvance(grid.cell(6, 2)));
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
        const int instructionWidth = control.grid.colWidth(6);
        control.grid.setColWidth(6, 300);
        control.grid.setColWidth(1, 250);
        AppSetings.TblControlCol0Width = 40;
        AppSetings.TblControlCol1Width = 300;
        AppSetings.TblControlCol2Width = 120;
        AppSetings.TblControlCol3Width = 80;
        control.page.BuildControlTable();
        QCOMPARE((QList<int>{control.grid.colWidth(0), control.grid.colWidth(1), control.grid.colWidth(2),
                             control.grid.colWidth(3), control.grid.colWidth(6)}),
                 (QList<int>{40, 300, 120, 80, instructionWidth}));
    }

    void latestPassFillsTheCell_data()
    {
        // Each protocol "date|status|result", with "|member" for a commission row.
        QTest::addColumn<QStringList>("protocols");
        QTest::addColumn<int>("shown"); // index of the protocol in the cell, -1 none
        QTest::newRow("the later of two passes")
            << QStringList{"10.01.2020|Исполнен|Сдано", "05.03.2021|Исполнен|Сдано"} << 1;
        QTest::newRow("the later, written first")
            << QStringList{"05.03.2021|Исполнен|Сдано", "10.01.2020|Исполнен|Сдано"} << 0;
        QTest::newRow("a planned protocol never counts")
            << QStringList{"10.01.2020|Исполнен|Сдано", "05.03.2021|Запланирован|Сдано"} << 0;
        QTest::newRow("a failed result never counts")
            << QStringList{"10.01.2020|Исполнен|Сдано", "05.03.2021|Исполнен|Не сдано"} << 0;
        QTest::newRow("only planned or failed")
            << QStringList{"05.03.2021|Запланирован|Сдано", "06.03.2021|Исполнен|Не сдано"} << -1;
        QTest::newRow("same day: the higher protocol id")
            << QStringList{"05.03.2021|Исполнен|Сдано", "05.03.2021|Исполнен|Сдано", "04.03.2021|Исполнен|Сдано"}
            << 1;
        QTest::newRow("commission membership is not looked at") << QStringList{"05.03.2021|Исполнен|Сдано|member"} << 0;
    }
    void latestPassFillsTheCell()
    {
        QFETCH(QStringList, protocols);
        QFETCH(int, shown);
        ControlDatabase db;
        const qint64 person = db.person("Иванов", "Иван", "Иванович", 0);
        const qint64 other = db.person("Яковлев", "Яков", "Яковлевич", 0);
        const qint64 instruction = db.instruction("Вводный инструктаж", 365);
        const qint64 untouched = db.instruction("Пожарный минимум", 365);
        QList<qint64> ids;
        for (const QString &protocol : protocols) {
            const QStringList parts = protocol.split('|');
            ids << db.protocol(instruction, Conventions::dateFromText(parts[0]), parts[1]);
            db.item(ids.last(), person, parts[2], parts.size() > 3);
        }
        db.pass(other, untouched, QDate(2021, 1, 1));

        const ControlTable table = buildControlTable(db.path(), db.orgID(), " ORDER BY perFIO ASC");
        const auto cell = [&table](int col, int row) { return table.cells[row * table.cols + col]; };
        QCOMPARE(cell(5, 2), shown < 0 ? QString() : QString::number(ids[shown]));
        QCOMPARE(cell(6, 2), shown < 0 ? QString() : protocols[shown].section('|', 0, 0));
        QCOMPARE(cell(8, 2), QString());
        QCOMPARE(cell(6, 3), QString());
        QCOMPARE(perCellDates(db.path(), table), table.cells);
    }

    void daysLeftColourTheCell_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("passed");
        QTest::addColumn<QColor>("background"); // invalid: the grid's own
        QTest::newRow("31 days left") << 365 << daysAgo(334) << QColor();
        QTest::newRow("30 days left") << 365 << daysAgo(335) << kApproaching;
        QTest::newRow("8 days left") << 365 << daysAgo(357) << kApproaching;
        QTest::newRow("7 days left") << 365 << daysAgo(358) << kUrgent;
        QTest::newRow("due today") << 365 << daysAgo(365) << kUrgent;
        QTest::newRow("35 days overdue") << 365 << daysAgo(400) << kUrgent;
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
        QCOMPARE(control.cellData(6, 2, Qt::BackgroundRole).value<QColor>(), background);
        QVERIFY(!control.cellData(1, 2, Qt::BackgroundRole).isValid());
        QVERIFY(!control.cellData(5, 2, Qt::BackgroundRole).isValid());
    }

    void dateTextsAreReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("day"); // -1: not a date
        QTest::newRow("full") << "05.03.2021" << Conventions::dayNumberFromDate(QDate(2021, 3, 5));
        QTest::newRow("one-digit day and month") << "5.3.2021" << Conventions::dayNumberFromDate(QDate(2021, 3, 5));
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
        QCOMPARE(Deadline::dayNumberFromText(text).value_or(-1), day);
    }

    void sortMenuOrdersThePersons_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("checks");
        const QString a = "Алексеев Андрей", b = "Борисов Борис", v = "Васильев Василий", y = "Васильев Яков";
        QTest::newRow("name ascending") << "mnuNameAsc" << QStringList{a, b, v, y} << " ORDER BY perFIO ASC"
                                        << "100000";
        QTest::newRow("name descending") << "mnuNameDesc" << QStringList{y, v, b, a} << " ORDER BY perFIO DESC"
                                         << "010000";
        // Equal professions or divisions: the name decides, always ascending.
        QTest::newRow("profession ascending") << "mnuProffesionAsc" << QStringList{v, y, a, b}
                                              << " ORDER BY fProfession ASC, perFIO ASC" << "001000";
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
        db.person("Васильев", "Яков", "Ильич", shop, fitter);
        db.person("Борисов", "Борис", "Ильич", db.division("Администрация"), db.profession("Электрик"));
        db.person("Алексеев", "Андрей", "Ильич", db.division("Склад"), db.profession("Токарь"));
        db.person("Васильев", "Василий", "Ильич", shop, fitter);
        db.instruction("Вводный инструктаж", 365);
        ControlPage control;

        control.page.pmnSortControl->findChild<QAction *>(item)->trigger();
        QCOMPARE(control.names(), names);
        QCOMPARE(control.page.ControlOrderBy, orderBy);
        QCOMPARE(control.checkCode(), checks);
        QCOMPARE(control.frame.statuses, kBusyThenReady);
    }

    void refreshRebuildsUnderTheBusyIndication()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        ControlPage control;
        control.page.tbtnRefreshControls->click();
        QCOMPARE(control.grid.rowCount(), 3);
        QCOMPARE(control.frame.statuses, kBusyThenReady);
    }

    void emptyDirectoriesGiveTheBareGrid()
    {
        ControlDatabase db;
        ControlPage control;
        control.page.BuildControlTable();
        QCOMPARE(control.grid.colCount(), 5);
        QCOMPARE(control.grid.rowCount(), 2);

        db.instruction("Вводный инструктаж", 365);
        control.page.BuildControlTable();
        QCOMPARE(control.grid.colCount(), 7);
        QCOMPARE(control.grid.rowCount(), 2);
    }

    void noCurrentOrganizationLeavesTheGrid()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        ControlPage control;
        control.page.BuildControlTable();
        db.person("Петров", "Пётр", "Петрович", 0);
        AppSetings.Organization.ID = 0;
        control.page.BuildControlTable();
        QCOMPARE(control.grid.rowCount(), 3);
        QCOMPARE(control.grid.cell(1, 2), QString("Иванов Иван Иванович"));
    }

    void unknownOrderIsRefused()
    {
        ControlDatabase db;
        ControlPage control;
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
        QTest::newRow("a quick instruction")
            << 6 << "инструктаж" << QStringList{}
            << QStringList{"По указанной дате проведен инструктаж.\r\nПротокол отсутствует."} << false;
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
        const qint64 protocol = db.protocol(db.instruction("Вводный инструктаж", 365), QDate(2022, 1, 10),
                                            "Исполнен", number);
        db.item(protocol, person);
        db.instruction("Пожарный минимум", 0);
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        ControlPage control;
        control.page.BuildControlTable();
        control.grid.setCurrentCell(col, 2);

        control.page.tbtnOpenProtocol->click();
        QCOMPARE(dialogs.opened(), opened);
        QCOMPARE(messages.texts(), warnings);
        QCOMPARE(CurrentProtocolID, protocolChosen ? protocol : 0);
    }

    void doubleClickOpensTheProtocol()
    {
        ControlDatabase db;
        const qint64 protocol = db.pass(db.person("Иванов", "Иван", "Иванович", 0),
                                        db.instruction("Вводный инструктаж", 365), QDate(2022, 1, 10));
        ScriptedDialogs dialogs;
        ControlPage control;
        control.page.BuildControlTable();
        control.showWide();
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
        control.page.tbtnOpenPerson->click(); // nothing built yet
        QVERIFY(dialogs.opened().isEmpty());

        control.page.BuildControlTable();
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
        QTest::mouseClick(control.grid.viewport(), Qt::LeftButton, {}, control.cellCentre(8, 2));
        QVERIFY(!control.page.tbtnOpenProtocol->isEnabled());
        QTest::mouseClick(control.grid.viewport(), Qt::LeftButton, {}, control.cellCentre(6, 2));
        QVERIFY(control.page.tbtnOpenProtocol->isEnabled());
    }

    void rightClickShowsTheMenuOnDateCells_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("openProtocol");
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
        control.grid.setCurrentCell(0, 2);
        QTest::mousePress(control.grid.viewport(), Qt::RightButton, {}, control.cellCentre(col, 2));
        QCOMPARE(control.page.pmnControl->isVisible(), menu);
        if (menu) {
            QCOMPARE(control.grid.currentCol(), col);
            QCOMPARE(control.page.mnuOpenProtocol->isEnabled(), openProtocol);
        } else {
            QCOMPARE(control.grid.currentCol(), 0);
        }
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
        const auto titleCentre = [titles](int col) {
            return QPoint(titles->sectionViewportPosition(col) + titles->sectionSize(col) / 2, titles->height() / 2);
        };

        QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, titleCentre(6));
        QCOMPARE(control.page.lblTitleInstruction->text(), QString("Инструктаж по охране труда"));
        QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, titleCentre(6));
        QCOMPARE(control.page.lblTitleInstruction->text(), QString());

        QTest::mousePress(control.grid.frozenView()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          titleCentre(1));
        QCOMPARE(control.page.lblTitleInstruction->text(), QString());
    }

    // The whole table of a generated organization, every cell found the
    // set-based way equal to the per-cell way.
    void singlePassEqualsPerCellLookups()
    {
        ControlDatabase db;
        AppSetings.Organization.ID = generateControlOrganization(db.path(), kControlSmall, kControlToday);
        const ControlTable table = buildControlTable(db.path(), db.orgID(), " ORDER BY perFIO ASC");
        QCOMPARE(table.rows, 2 + kControlSmall.persons);
        QCOMPARE(table.cols, 5 + 2 * kControlSmall.instructions);
        const QVector<QString> perCell = perCellDates(db.path(), table);
        int filled = 0;
        for (qsizetype i = 0; i < table.cells.size(); ++i) {
            QVERIFY2(table.cells[i] == perCell[i], qPrintable(QString("cell %1 of row %2: %3 against %4")
                                                                 .arg(i % table.cols)
                                                                 .arg(i / table.cols)
                                                                 .arg(table.cells[i], perCell[i])));
            const qsizetype col = i % table.cols;
            filled += i / table.cols >= 2 && col >= 6 && col % 2 == 0 && !table.cells[i].isEmpty();
        }
        QVERIFY2(filled > kControlSmall.persons * kControlSmall.instructions / 2, qPrintable(QString::number(filled)));
    }
};

ORVEN_TEST_MAIN(TestControl)
#include "tst_control.moc"
