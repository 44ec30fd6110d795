// The system messages: directory checks, deadlines read from the control
// table, expiring documents, their order, colours and commands, on a
// database written by the test and with the clock fixed.

#include "tst_control_fixture.h"
#include "tst_main_on_page.h"
#include "tst_message_pages.h"

#include "control/pagecontrol.h"
#include "control/systemmessages.h"
#include "controls.h"
#include "kit/pagebuilder.h"
#include "organizations/pageorganization.h"
#include "programstate.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "ui/datebox.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolButton>

using namespace Orven02;

namespace {

// Drives the system message list of the organization page and checks its texts, order, colours and
// commands against databases written case by case. A case fills a ControlDatabase, builds either
// the bare pages through MessagePages or the whole window through MainOnPage, refreshes, and
// compares the grid's rows as joined strings. Deadline messages take a detour: a refresh rebuilds
// the control table and then reads its cells, which is why several cases look into that table as
// well. Dates are offsets from a fixed today, 15.06.2022, so the day limits are exact. Settings
// and the current person are global, so they are reset before a case runs.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QString kInduction = QStringLiteral("Вводный инструктаж");

// Adds readers for what the list shows to the shared pages. Cases declare it after their database,
// so the pages are destroyed first, while the database object still exists.
struct MessagePages : MessagePagesBase {
    // Each message "kind|text|person".
    QStringList rows() const
    {
        QStringList result;
        // Row 0 is the grid's header, so messages start at row 1 and a list with one message has a
        // rowCount of 2.
        for (int row = 1; row < grid.rowCount(); ++row)
            result << gridRow(grid, row);
        return result;
    }
    QColor textColour(int row) const
    {
        // The grid counts its header as row 0 but the model does not, so grid row 1 is model row
        // 0. Column 1 holds the text, the column that carries the colour: green for kind 0, red
        // for kind 1 and blue for kind 2.
        return grid.gridModel()->data(grid.gridModel()->index(row - 1, 1), Qt::ForegroundRole).value<QColor>();
    }
};

// A current organization whose directories are all filled.
struct FilledOrganization : ControlDatabase {
    // Id of the one employee. Expected rows end with it, because the third column of a personal
    // message names the person whose card it opens.
    qint64 ivanov;
    FilledOrganization()
    {
        ivanov = person("Иванов", "Иван", "Иванович", division("Цех 1"));
        // One protocol entry is enough to silence the check of the protocols directory. Period 0
        // keeps the instruction from producing a deadline of its own, so whatever a case finds in
        // the list comes from the data it added itself.
        protocol(instruction("Пожарный минимум", 0), daysAgo(1), "Запланирован");
    }
};

// Each message of the main window's list "kind|text|person".
QStringList messageRows(Orven02::TfrmMain &main)
{
    // Finds the grid by object name inside the main window, where the pages belong to the window
    // and no MessagePages object gives access to them.
    const StringGrid &grid = *control<StringGrid>(&main, "sgrdMessage");
    QStringList rows;
    for (int row = 1; row < grid.rowCount(); ++row)
        rows << gridRow(grid, row);
    return rows;
}

} // namespace

// Cases up to the layout one work mainly on separately built pages and call RefreshMessages or
// click the button. The later ones that use MainOnPage check when the window refreshes by itself
// as the user moves between tabs, counting model resets to tell a rebuilt table from one that was
// reused.
class TestMessages : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each of its data rows, so a
    // setting changed by one row cannot reach the next.
    void init()
    {
        resetProgramState();
        AppSetings.RefreshAuto = 1; // the program's default, whatever a case chose
    }

    // With no organization at all both messages appear, the red one first. With organizations
    // present but none chosen, the blue one stands alone. In neither case are the other
    // directories checked.
    void withoutCurrentOrganization_data()
    {
        QTest::addColumn<bool>("anyOrganization");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<QColor>>("colours");
        QTest::newRow("empty database") << false
                                        << QStringList{"1|Не заполнен справочник \"Организации\".|",
                                                       "2|Не выбрана текущая организация.|"}
                                        << QList<QColor>{kRed, kBlue};
        QTest::newRow("none chosen") << true << QStringList{"2|Не выбрана текущая организация.|"}
                                     << QList<QColor>{kBlue};
    }
    void withoutCurrentOrganization()
    {
        QFETCH(bool, anyOrganization);
        QFETCH(QStringList, rows);
        QFETCH(QList<QColor>, colours);
        ControlDatabase db;
        if (!anyOrganization)
            db.exec("DELETE FROM tblOrganizations");
        // Id 0 means that no organization is current. It is set before the refresh, which reads it
        // to decide which checks to make.
        AppSetings.Organization.ID = 0;
        MessagePages pages;
        pages.messages.RefreshMessages();
        QCOMPARE(pages.rows(), rows);
        for (int i = 0; i < colours.size(); ++i)
            QCOMPARE(pages.textColour(i + 1), colours[i]);
        // Without a current organization the control table has no columns at all, so the refresh
        // leaves no deadlines from another organization behind.
        QCOMPARE(control<StringGrid>(&pages.control, "sgrdControl")->colCount(), 0);
    }

    // The database has a current organization but no divisions, employees or protocols. The three
    // checks report independently and in this order; a first empty directory does not stop the
    // rest.
    void emptyDirectoriesAreRed()
    {
        ControlDatabase db;
        MessagePages pages;
        pages.messages.RefreshMessages();
        QCOMPARE(pages.rows(), (QStringList{"1|Не заполнен справочник \"Подразделения\".|",
                                            "1|Не заполнен справочник \"Сотрудники\".|",
                                            "1|Не заполнен справочник \"Протоколы\".|"}));
        QCOMPARE(pages.textColour(3), kRed);
    }

    void nothingToReportIsGreen()
    {
        FilledOrganization db;
        // Passed 10 days ago with a period of 365 leaves 355 days, far outside the 30 that are
        // reported, so the list falls back to its single placeholder row.
        db.pass(db.ivanov, db.instruction(kInduction, 365), daysAgo(10));
        MessagePages pages;
        pages.messages.RefreshMessages();
        QCOMPARE(pages.rows(), QStringList{"0|Нет системных сообщений.|"});
        QCOMPARE(pages.textColour(1), kGreen);
        // The colour is given for the text column alone; the person id column returns no
        // foreground value.
        QVERIFY(!pages.grid.gridModel()->data(pages.grid.gridModel()->index(0, 2), Qt::ForegroundRole).isValid());
    }

    // Days left are the period minus the days since the last pass. 365 - 340 gives 25, a blue
    // message; 365 - 366 gives -1, a red one. The limit of 30 is inclusive, so 31 days left yields
    // nothing. Period 0 means no repetition: even 400 days later nothing is due.
    void deadlineMessages_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("row"); // %1: the person's id
        const QString about = "Иванов Иван Иванович, проверка знаний по \"Вводный инструктаж\" ";
        QTest::newRow("due today") << 365 << 365 << "2|" + about + "сегодня!|%1";
        // The text before it already ends in a space, so the overdue message is expected with two
        // spaces before its last word. The comparison is exact, so both have to stay.
        QTest::newRow("overdue") << 365 << 366 << "1|" + about + " просрочена!|%1";
        QTest::newRow("25 days left") << 365 << 340 << "2|" + about + "через 25 дн.|%1";
        QTest::newRow("30 days left") << 365 << 335 << "2|" + about + "через 30 дн.|%1";
        QTest::newRow("31 days left") << 365 << 334 << "0|Нет системных сообщений.|";
        QTest::newRow("period 0") << 0 << 400 << "0|Нет системных сообщений.|";
    }
    void deadlineMessages()
    {
        QFETCH(int, period);
        QFETCH(int, daysAgo);
        QFETCH(QString, row);
        FilledOrganization db;
        // The fetched local variable daysAgo hides the fixture's function of the same name, hence
        // the leading :: on the call.
        db.pass(db.ivanov, db.instruction(kInduction, period), ::daysAgo(daysAgo));
        MessagePages pages;
        pages.messages.RefreshMessages();
        // Placeholder rows have no %1, and QString::arg prints a warning when it finds no marker
        // to replace, so the id is filled in just where one exists.
        QCOMPARE(pages.rows(), QStringList{row.contains("%1") ? row.arg(db.ivanov) : row});
    }

    // Documents are graded more strictly than deadlines. Up to 7 days left is red, 8 to 30 is blue
    // and 31 or more is silent, so 22.06.2022 is still red and 23.06.2022 already blue. An expired
    // document stays in the list in red.
    void documentMessages_data()
    {
        QTest::addColumn<QVariant>("validUntil"); // a day number, or what the column holds
        QTest::addColumn<QString>("row");         // %1: the owner's id
        const QString about = "Иванов Иван Иванович, удостоверение \"Удостоверение по ОТ\" № 17-А";
        // Turns an offset from the fixed today into the day number stored in the column; a
        // negative offset gives a date in the past.
        const auto inDays = [](int days) { return QVariant(Conventions::dayNumberFromDate(kControlToday.addDays(days))); };
        const QString none = "0|Нет системных сообщений.|";
        QTest::newRow("today") << inDays(0) << "1|" + about + ", истекает срок сегодня!|%1";
        QTest::newRow("tomorrow") << inDays(1) << "1|" + about + ", истекает срок 16.06.2022|%1";
        QTest::newRow("in 7 days") << inDays(7) << "1|" + about + ", истекает срок 22.06.2022|%1";
        QTest::newRow("in 8 days") << inDays(8) << "2|" + about + ", истекает срок 23.06.2022|%1";
        QTest::newRow("in 30 days") << inDays(30) << "2|" + about + ", истекает срок 15.07.2022|%1";
        QTest::newRow("in 31 days") << inDays(31) << none;
        // Day number 2 marks a document without expiry. It must be recognised before the
        // comparison with today, or it would be listed as long expired.
        QTest::newRow("without expiry") << QVariant(2) << none;
        QTest::newRow("yesterday") << inDays(-1) << "1|" + about + ", срок истёк!|%1";
        QTest::newRow("no date") << QVariant() << none;
        // Text that is no date is passed over like a null value: no message and no failure of the
        // refresh.
        QTest::newRow("not a date") << QVariant("скоро") << none;
    }
    void documentMessages()
    {
        QFETCH(QVariant, validUntil);
        QFETCH(QString, row);
        FilledOrganization db;
        db.licence(db.ivanov, "Удостоверение по ОТ", "17-А", validUntil);
        MessagePages pages;
        pages.messages.RefreshMessages();
        QCOMPARE(pages.rows(), QStringList{row.contains("%1") ? row.arg(db.ivanov) : row});
    }

    // Directory checks, then deadlines in the control table's order
    // (instructions left to right), then documents by owner name.
    void messagesComeInOrder()
    {
        ControlDatabase db;
        // Division 0 leaves the divisions directory empty, which produces the one directory
        // message at the head of the expected list.
        const qint64 andreev = db.person("Андреев", "Андрей", "Ильич", 0);
        const qint64 borisov = db.person("Борисов", "Борис", "Ильич", 0);
        const qint64 first = db.instruction("Инструктаж А", 30);
        const qint64 second = db.instruction("Инструктаж Б", 365);
        db.pass(andreev, first, daysAgo(40));
        db.pass(andreev, second, daysAgo(350));
        db.pass(borisov, first, daysAgo(20));
        // Borisov's document is written first although Andreev's is expected first, so the order
        // of insertion cannot pass for sorting by name. daysAgo(-1) is tomorrow, 16.06.2022.
        db.licence(borisov, "Допуск", "2", Conventions::dayNumberFromDate(daysAgo(1)));
        db.licence(andreev, "Допуск", "1", Conventions::dayNumberFromDate(daysAgo(-1)));
        MessagePages pages;
        // Reverses the people in the control table. Deadlines follow it, with Borisov before
        // Andreev under the first instruction, while documents keep their own ascending order by
        // owner. Messages run column by column: both people for the first instruction (30 - 20 =
        // 10 days left, 30 - 40 = 10 days overdue), then Andreev for the second (365 - 350 = 15).
        pages.control.ControlOrderBy = " ORDER BY perFIO DESC";
        pages.messages.RefreshMessages();

        QCOMPARE(pages.rows(),
                 (QStringList{"1|Не заполнен справочник \"Подразделения\".|",
                              QString("2|Борисов Борис Ильич, проверка знаний по \"Инструктаж А\" через 10 дн.|%1").arg(borisov),
                              QString("1|Андреев Андрей Ильич, проверка знаний по \"Инструктаж А\"  просрочена!|%1").arg(andreev),
                              QString("2|Андреев Андрей Ильич, проверка знаний по \"Инструктаж Б\" через 15 дн.|%1").arg(andreev),
                              QString("1|Андреев Андрей Ильич, удостоверение \"Допуск\" № 1, истекает срок 16.06.2022|%1").arg(andreev),
                              QString("1|Борисов Борис Ильич, удостоверение \"Допуск\" № 2, срок истёк!|%1").arg(borisov)}));
        QCOMPARE(pages.textColour(2), kBlue);
        QCOMPARE(pages.textColour(3), kRed);
        // The tester checks the model's consistency as soon as it is constructed, here on a filled
        // list, and reports a violation as a failure of this test.
        QAbstractItemModelTester tester(pages.grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The deadlines come from the grid as it stands, not from the database.
    void deadlinesAreReadFromTheControlGrid()
    {
        FilledOrganization db;
        const qint64 petrov = db.person("Петров", "Пётр", "Петрович", 0);
        const qint64 induction = db.instruction(kInduction, 365);
        db.pass(db.ivanov, induction, daysAgo(366));
        db.pass(petrov, induction, daysAgo(366));
        MessagePages pages;
        pages.control.BuildControlTable();
        StringGrid &table = *control<StringGrid>(&pages.control, "sgrdControl");
        const int inductionCol = 8; // after the organization's fire drill
        // Makes sure the column and row really hold Petrov's date before cells are overwritten;
        // otherwise a changed layout could make the later result meaningless.
        QCOMPARE(table.cell(inductionCol, 3), Conventions::textFromDate(daysAgo(366)));
        // A day that does not exist cannot be parsed, so Ivanov's row gives no message although
        // the database still has him a day overdue. Petrov's cell moves by one day, which turns
        // overdue into due today.
        table.setCell(inductionCol, 2, "31.02.2022");
        table.setCell(inductionCol, 3, Conventions::textFromDate(daysAgo(365)));

        // Called directly, because RefreshMessages would rebuild the table and wipe out the edited
        // cells.
        FillMessages(pages.grid, table);
        QCOMPARE(pages.rows(),
                 QStringList{
                     QString("2|Петров Пётр Петрович, проверка знаний по \"Вводный инструктаж\" сегодня!|%1").arg(petrov)});
    }

    // The database has no protocols, so row 1 is that directory message and row 2 the document. A
    // directory message carries no person id, and the button then does nothing: no dialog, no
    // status text, and CurrentPersonID stays 0.
    void openTheCardOfTheMessagesPerson_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a document") << 2 << true;
        QTest::newRow("a directory check") << 1 << false;
    }
    void openTheCardOfTheMessagesPerson()
    {
        QFETCH(int, row);
        QFETCH(bool, opens);
        ControlDatabase db;
        const qint64 owner = db.person("Иванов", "Иван", "Иванович", db.division("Цех 1"));
        db.licence(owner, "Допуск", "1", Conventions::dayNumberFromDate(kControlToday));
        ScriptedDialogs dialogs;
        MessagePages pages;
        pages.messages.RefreshMessages();
        // Drops whatever the refresh reported, so the comparison below sees just the statuses of
        // the button click.
        pages.frame.statuses.clear();
        pages.grid.setCurrentCell(1, row);

        control<QToolButton>(&pages.organization, "tbtnOpenPersonCard")->click();
        QCOMPARE(dialogs.opened(), opens ? QStringList{"frmPerson"} : QStringList());
        QCOMPARE(CurrentPersonID, opens ? owner : 0);
        const QStringList statuses = opens ? QStringList{"Изменить запись о сотруднике...", "Готово"} : QStringList{};
        QCOMPARE(pages.frame.statuses, statuses);
    }

    void doubleClickOpensTheCard()
    {
        ControlDatabase db;
        const qint64 owner = db.person("Иванов", "Иван", "Иванович", db.division("Цех 1"));
        db.licence(owner, "Допуск", "1", Conventions::dayNumberFromDate(kControlToday));
        ScriptedDialogs dialogs;
        MessagePages pages;
        pages.organization.resize(900, 600);
        pages.organization.show();
        // The clicks need real row geometry, which exists once the window is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&pages.organization));
        pages.messages.RefreshMessages();
        // The plain click makes row 2 current before the double click. Exactly one card is
        // expected, so neither the single click nor the presses within the double click may open
        // another.
        QTest::mouseClick(pages.grid.viewport(), Qt::LeftButton, {}, pages.rowCentre(2));
        QTest::mouseDClick(pages.grid.viewport(), Qt::LeftButton, {}, pages.rowCentre(2));
        QCOMPARE(dialogs.opened(), QStringList{"frmPerson"});
        QCOMPARE(CurrentPersonID, owner);
    }

    // The three empty directories supply the three rows needed here. A right press with Ctrl held
    // leaves the current row at 1, while one without modifiers moves it to 3.
    void rightPressAloneSelectsTheMessage()
    {
        ControlDatabase db;
        MessagePages pages;
        pages.organization.resize(900, 600);
        pages.organization.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages.organization));
        pages.messages.RefreshMessages();
        pages.grid.setCurrentCell(1, 1);

        QTest::mousePress(pages.grid.viewport(), Qt::RightButton, Qt::ControlModifier, pages.rowCentre(3));
        QCOMPARE(pages.grid.currentRow(), 1);
        // Releases the button so that the next press starts a new gesture rather than arriving
        // while the button is still held.
        QTest::mouseRelease(pages.grid.viewport(), Qt::RightButton, Qt::ControlModifier, pages.rowCentre(3));
        QTest::mousePress(pages.grid.viewport(), Qt::RightButton, {}, pages.rowCentre(3));
        QCOMPARE(pages.grid.currentRow(), 3);
    }

    void refreshLaysOutTheGridUnderTheBusyIndication()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        // Below the smallest width the refresh accepts: 40 is raised to 100, both in the setting
        // and in the splitter itself.
        AppSetings.SpliteOrgPosition = 40;
        MessagePages pages;
        pages.organization.resize(900, 600);
        pages.organization.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages.organization));
        control<QToolButton>(&pages.organization, "tbtnRefreshMessage")->click();

        QCOMPARE(AppSetings.SpliteOrgPosition, 100);
        // Retries for a while, since the splitter may take its new sizes after the click has
        // returned.
        QTRY_COMPARE(control<QSplitter>(&pages.organization, "spltOrg")->sizes().first(), 100);
        // The text column fills the grid's width less 28 pixels. The kind column keeps its width
        // of 24 but stays hidden, as its value serves the colour rather than the reader.
        QCOMPARE(pages.grid.colWidth(1), pages.grid.width() - 28);
        QCOMPARE(pages.grid.colWidth(0), 24);
        QVERIFY(!pages.grid.isColVisible(0));
        // Two heading rows and one person, which shows that refreshing the messages built the
        // control table too.
        QCOMPARE(control<StringGrid>(&pages.control, "sgrdControl")->rowCount(), 3);
        QCOMPARE(pages.frame.statuses, (QStringList{"Обновление данных...", "Готово"}));
    }

    // A quick instruction given on the control page shows in the messages
    // once their page is shown again, read from the table it rebuilt.
    void quickInstructionShowsOnTheMessagesPage()
    {
        ControlDatabase db;
        const qint64 ivanov = db.person("Иванов", "Иван", "Иванович", db.division("Цех 1"));
        db.pass(ivanov, db.instruction(kInduction, 365), daysAgo(400));
        MainOnPage on(db, 4);
        QCOMPARE(messageRows(on.main),
                 QStringList{QString("1|Иванов Иван Иванович, проверка знаний по \"Вводный инструктаж\"  "
                                     "просрочена!|%1")
                                 .arg(ivanov)});
        StringGrid &table = *control<StringGrid>(&on.main, "sgrdControl");
        // Created after the window's first build, so it counts just the rebuilds caused from here
        // on.
        const QSignalSpy tableBuilds(table.model(), &QAbstractItemModel::modelReset);
        ScriptedDialogs dialogs;
        // Runs in place of the user while the quick instruction dialog is open. Today's date moves
        // the next deadline a year ahead, out of the reported range.
        dialogs.then([](QDialog &quick) {
            control<DateBox>(&quick, "dtpDateInstr")->setText("15.06.2022");
            control<QPushButton>(&quick, "btnOk")->click();
            return quick.result();
        });
        table.setCurrentCell(ControlLayout::FirstDateCol, ControlLayout::FirstPersonRow);
        control<QToolButton>(&on.main, "btnInstructPerson")->click();
        QCOMPARE(tableBuilds.count(), 1);

        clickTab(on.main, 0);
        QCOMPARE(messageRows(on.main), QStringList{"0|Нет системных сообщений.|"});
        // Still one build: showing the messages page reads the table rebuilt after the instruction
        // instead of building it a second time.
        QCOMPARE(tableBuilds.count(), 1);
        QVERIFY(on.messages.shown().isEmpty());
    }

    // The refresh of the messages builds the control table again: the cell
    // chosen in the table and the division chosen above the messages stay.
    void refreshKeepsTheChosenCellAndDivision()
    {
        using namespace ControlLayout;
        ControlDatabase db;
        const qint64 ivanov = db.person("Иванов", "Иван", "Иванович", db.division("Цех 1"));
        const qint64 store = db.division("Склад");
        const qint64 petrov = db.person("Петров", "Пётр", "Петрович", store);
        const qint64 induction = db.instruction(kInduction, 365);
        db.pass(ivanov, induction, daysAgo(400));
        db.pass(petrov, induction, daysAgo(400));
        MainOnPage on(db, 4);
        StringGrid &table = *control<StringGrid>(&on.main, "sgrdControl");
        // Selects Petrov, the second person, because the first row could also be current by
        // default and would prove nothing.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                          table.cellRect(FirstDateCol, FirstPersonRow + 1).center());
        QCOMPARE(table.cell(PersonIdCol, table.currentRow()), QString::number(petrov));
        clickTab(on.main, 0);
        auto *division = control<QComboBox>(&on.main, "cmbMessageDivision");
        division->setCurrentIndex(division->findText("Склад"));
        StringGrid &list = *control<StringGrid>(&on.main, "sgrdMessage");
        // Choosing a division hides rows instead of removing them: Ivanov's message is still row
        // 1, just not visible.
        QVERIFY(!list.isRowVisible(1));
        QVERIFY(list.isRowVisible(2));

        // Ivanov's new pass removes his message, and Sidorov, 380 - 365 = 15 days overdue, adds
        // one. Petrov thus moves from row 2 to row 1, so the filter has to be worked out again;
        // hiding by the old row number would conceal him.
        db.pass(ivanov, induction, daysAgo(10));
        const qint64 sidorov = db.person("Сидоров", "Сидор", "Сидорович", store);
        db.pass(sidorov, induction, daysAgo(380));
        control<QToolButton>(&on.main, "tbtnRefreshMessage")->click();
        QCOMPARE(division->currentText(), QString("Склад"));
        const QString overdue = "1|%1, проверка знаний по \"Вводный инструктаж\"  просрочена!|%2";
        QCOMPARE(messageRows(on.main), (QStringList{overdue.arg("Петров Пётр Петрович").arg(petrov),
                                                    overdue.arg("Сидоров Сидор Сидорович").arg(sidorov)}));
        QVERIFY(list.isRowVisible(1));
        QVERIFY(list.isRowVisible(2));
        QVERIFY(!list.isColVisible(MessageGridLayout::KindCol));
        QCOMPARE(list.cell(MessageGridLayout::TextCol, 0), QString("Сообщение"));

        // The refresh on the messages page already built the table, so returning to the control
        // page must show it as it is, with no further reset.
        const QSignalSpy tableBuilds(table.model(), &QAbstractItemModel::modelReset);
        clickTab(on.main, 4);
        QCOMPARE(tableBuilds.count(), 0);
        QCOMPARE(table.rowCount(), FirstPersonRow + 3);
        // The selection is checked by person id, not by row number, since the rebuild added a
        // person to the table.
        QCOMPARE(table.cell(PersonIdCol, table.currentRow()), QString::number(petrov));
        QCOMPARE(table.currentCol(), FirstDateCol);
        QCOMPARE(table.cell(FirstDateCol, FirstPersonRow), Conventions::textFromDate(daysAgo(10)));
    }

    // Protocols written on another page empty the directory message when
    // the messages' page is shown, with automatic refresh; refreshed by the
    // user, the list waits for the refresh button.
    void protocolsShowOnTheMessagesPage_data()
    {
        QTest::addColumn<int>("refreshAuto");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("automatic") << 1 << QStringList{"0|Нет системных сообщений.|"};
        QTest::newRow("by the user") << 0 << QStringList{"1|Не заполнен справочник \"Протоколы\".|"};
    }
    void protocolsShowOnTheMessagesPage()
    {
        QFETCH(int, refreshAuto);
        QFETCH(QStringList, rows);
        ControlDatabase db;
        const qint64 ivanov = db.person("Иванов", "Иван", "Иванович", db.division("Цех 1"));
        const qint64 fireDrill = db.instruction("Пожарный минимум", 0);
        MainOnPage on(db, 0);
        QCOMPARE(messageRows(on.main), QStringList{"1|Не заполнен справочник \"Протоколы\".|"});
        // Changed after the window has been built, so both variants start from the same filled
        // list and differ just in what returning to the page does.
        AppSetings.RefreshAuto = refreshAuto;

        clickTab(on.main, 3);
        // The instruction has period 0, so these passes fill the protocols directory without
        // creating a deadline message.
        db.pass(ivanov, fireDrill, daysAgo(2));
        db.pass(ivanov, fireDrill, daysAgo(1));
        clickTab(on.main, 0);
        QCOMPARE(messageRows(on.main), rows);
        control<QToolButton>(&on.main, "tbtnRefreshMessage")->click();
        QCOMPARE(messageRows(on.main), QStringList{"0|Нет системных сообщений.|"});
    }

    // What the person card opened from a message writes shows once it
    // closes; a card closed without a change reads nothing again.
    void personCardWritesShowWhenItCloses()
    {
        ControlDatabase db;
        const qint64 owner = db.person("Иванов", "Иван", "Иванович", db.division("Цех 1"));
        db.licence(owner, "Допуск", "1", Conventions::dayNumberFromDate(kControlToday));
        MessagePages pages;
        pages.messages.RefreshMessages();
        const QSignalSpy builds(pages.grid.model(), &QAbstractItemModel::modelReset);
        ScriptedDialogs dialogs;
        // Both scripted cards return the same untouched result, so the refresh has to depend on
        // whether the database was written to, not on how the card was closed. The scripts are
        // used in order, one for each opening.
        dialogs.then([](QDialog &card) { return card.result(); });
        dialogs.then([&db, owner](QDialog &card) {
            db.exec("UPDATE tblPersons SET perLastName = 'Орлов' WHERE perID = ?1", {owner});
            return card.result();
        });
        pages.grid.setCurrentCell(1, 2);
        control<QToolButton>(&pages.organization, "tbtnOpenPersonCard")->click();
        QCOMPARE(builds.count(), 0);
        control<QToolButton>(&pages.organization, "tbtnOpenPersonCard")->click();
        QCOMPARE(dialogs.opened(), (QStringList{"frmPerson", "frmPerson"}));
        // The document's message is the last row, and its new surname shows that the list was read
        // again from the database. The same row stays current after the refill.
        QVERIFY2(pages.rows().last().startsWith("1|Орлов Иван Иванович, удостоверение"),
                 qPrintable(pages.rows().last()));
        QCOMPARE(pages.grid.currentRow(), 2);
    }

    void unreadableDatabaseIsReported()
    {
        ControlDatabase db;
        MessagePages pages;
        {
            // The inner block closes the file, which flushes the overwritten content to disk
            // before the refresh reads it. The pages already exist by then, so the failure occurs
            // in the refresh and not while they are built.
            QFile file(db.path());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(4096, 'x'));
        }
        ScriptedMessages messages;
        control<QToolButton>(&pages.organization, "tbtnRefreshMessage")->click();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        // The closing status appears even though the refresh failed, so the busy indication does
        // not remain after an error.
        QCOMPARE(pages.frame.statuses, (QStringList{"Обновление данных...", "Готово"}));
    }
};

ORVEN_TEST_MAIN(TestMessages)
#include "tst_messages.moc"
