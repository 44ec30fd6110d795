// The protocol list and its filter: what is listed and in which order, the
// commands on the list, and the filter dialog's checks.

#include "controls.h"
#include "programstate.h"
#include "protocols/mdlFilterProtocols.h"
#include "protocols/pageprotocols.h"
#include "protocols/protocolfilter.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "typing.h"
#include "tst_protocol_fixture.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace Orven02;

namespace {

// Reads the grid instead of the database, so a comparison covers the query, its order and the text
// made for the cell. It walks the rows the grid has loaded, top to bottom, so the position in the
// returned list is the row index on screen.
QStringList listed(const PageProtocols &page, const char *field = "prtNum")
{
    const DataGrid *grid = control<DataGrid>(&page, "dbgProtocols");
    QStringList values;
    for (int row = 0; row < grid->rowCountLoaded(); ++row)
        values << grid->text(row, QString::fromLatin1(field));
    return values;
}

// Whether the page tells that its list is filtered.
bool filterShown(const PageProtocols &page)
{
    // The page is not shown in these tests, so isVisible() would be false whatever the label's
    // state. isVisibleTo() asks whether the label would appear if the page did.
    return control<QLabel>(&page, "lblStateFilter")->isVisibleTo(&page);
}

// The filter dialog closed with OK after the test set its controls.
ScriptedDialogs::Action filtering(std::function<void(QDialog &)> set)
{
    // The action runs later, when a command opens the dialog, so it keeps its own copy of the
    // callback.
    return [set](QDialog &filter) {
        set(filter);
        // The click goes through the dialog's own checks. The result is read afterwards, so an OK
        // that is refused comes back as 0 and not as an acceptance.
        control<QPushButton>(&filter, "btnOk")->click();
        return filter.result();
    };
}

// Imitates the user's click on a box. setChecked() emits toggled() but not clicked(), so a handler
// bound to clicked() would not run without the explicit emit; setting the state first lets the
// handler read the new value.
void check(QCheckBox *box, bool checked)
{
    box->setChecked(checked);
    emit box->clicked(checked);
}

} // namespace

// Each test fills a fresh database, calls the page's commands as its buttons would, and reads the
// outcome from the grid, the recorded statuses or the database. Rows added after a load appear
// once LoadProtocols() or a command that reloads has run, so tests insert first. Scripted dialogs
// must be queued before the command that opens them.
class TestProtocolList : public QObject {
    Q_OBJECT

    std::unique_ptr<ProtocolDatabase> m_db;
    // The page is built on a reference to this frame, so the frame is declared before it and is
    // destroyed after it.
    std::unique_ptr<RecordingFrame> m_frame;
    std::unique_ptr<PageProtocols> m_page;
    // Row IDs handed out by the database in init(). Where a test passes 0 for the division, the
    // protocol has none and its division column is blank.
    qint64 m_repeated = 0, m_introductory = 0, m_workshop = 0;

private slots:
    void init()
    {
        resetProgramState();
        m_db = std::make_unique<ProtocolDatabase>();
        m_repeated = m_db->instruction("Повторный");
        m_introductory = m_db->instruction("Вводный");
        m_workshop = m_db->division("Цех 1");
        // The criteria are a global that outlives the page. Without this reset the criteria of one
        // test would be waiting in the next one's dialog.
        ProtocolFilter = TFilterProtocol();
        m_frame = std::make_unique<RecordingFrame>();
        m_page = std::make_unique<PageProtocols>(*m_frame);
        m_page->setDatabase(m_db->path());
    }
    void cleanup()
    {
        // The page must go before the next init() replaces m_frame, or it would be left with a
        // reference to a destroyed frame.
        m_page.reset();
        m_db.reset();
    }

    // The protocols are inserted oldest first, so the expected order cannot come from insertion
    // order. Comparing four columns also ties each title to its own row: the introductory protocol
    // without a division must show a blank there and not its neighbour's workshop.
    void listShowsTheOrganizationsProtocolsNewestFirst()
    {
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop);
        m_db->protocol("2", "05.03.2021", m_introductory, 0, "Очередная");
        // Belongs to the next organization ID. A query that forgot the organization would list it
        // as a third row.
        m_db->exec("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate) VALUES (?1, 'чужой', 44300)",
                   {m_db->orgID() + 1});
        // The spy is attached before the load, so the count of 1 means that a single load asks for
        // column sizing exactly once.
        QSignalSpy sizing(m_page.get(), &PageProtocols::sizeColumnsRequested);
        m_page->LoadProtocols();
        QCOMPARE(sizing.count(), 1);
        QCOMPARE(listed(*m_page), (QStringList{"2", "1"}));
        QCOMPARE(listed(*m_page, "prtDate"), (QStringList{"05.03.2021", "10.01.2021"}));
        QCOMPARE(listed(*m_page, "TitleInstr"), (QStringList{"Вводный", "Повторный"}));
        QCOMPARE(listed(*m_page, "TitleDiv"), (QStringList{"", "Цех 1"}));
        QVERIFY(!filterShown(*m_page));
    }

    // The stored reason packs several fields with '@' between them, and the column shows the
    // first.
    void reasonColumnShowsThePartBeforeTheFirstSeparator_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full") << "Повторный@15.01.2021@7" << "Повторный";
        QTest::newRow("no separator") << "Очередная" << "Очередная";
        // This value has three separators where a full one has two. Cutting at the last '@', or
        // counting two back from the end, would leave "Целевой@цех" or more; cutting at the first
        // gives "Целевой".
        QTest::newRow("separator in the reason") << "Целевой@цех@  .  .    @3" << "Целевой";
        QTest::newRow("empty reason") << "@  .  .    @" << "";
    }
    void reasonColumnShowsThePartBeforeTheFirstSeparator()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop, stored);
        m_page->LoadProtocols();
        QCOMPARE(listed(*m_page, "fReason"), QStringList{shown});
    }

    // Quick instructions are kept among the protocols and differ by their number, which contains
    // the word "инструктаж". The three cases reach the list with no filter, with one set, and with
    // one set and removed, because the exclusion has to hold in each.
    void quickInstructionsAreNeverListed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("unfiltered") << "unfiltered";
        QTest::newRow("filtered") << "filtered";
        QTest::newRow("filter removed") << "filter removed";
    }
    void quickInstructionsAreNeverListed()
    {
        QFETCH(QString, how);
        m_db->protocol("5", "10.01.2021", m_repeated, m_workshop);
        // Both quick instructions use the same instruction as protocol 5, so the filter below
        // matches them too. Their absence can therefore come only from the exclusion by number.
        m_db->protocol("инструктаж", "11.01.2021", m_repeated, 0, "Очередная");
        m_db->protocol("пов. инструктаж 3", "12.01.2021", m_repeated, m_workshop);
        ScriptedMessages messages;
        messages.answerQuestions({true});
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](QDialog &filter) {
            check(control<QCheckBox>(&filter, "chkInstructions"), true);
            chooseItem(control<QComboBox>(&filter, "cmbInstructions"), "Повторный");
        }));
        if (how != "unfiltered")
            m_page->tbtnSetFilterClick();
        if (how == "filter removed")
            m_page->tbtnDeleteFilterClick();
        // Loading again after the commands shows that the filter state belongs to the page: a set
        // filter survives a reload, and a removed one does not return.
        m_page->LoadProtocols();
        QCOMPARE(listed(*m_page), QStringList{"5"});
        QCOMPARE(filterShown(*m_page), how == "filtered");
    }

    void dateFilterIncludesBothEnds()
    {
        // Two dates lie one day outside the period, two are its ends and one is inside. The date
        // also serves as the protocol number, so listed() names the dates that passed.
        for (const char *date : {"31.12.2020", "01.01.2021", "15.01.2021", "31.01.2021", "01.02.2021"})
            m_db->protocol(date, date, m_repeated, m_workshop);
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](QDialog &filter) {
            check(control<QCheckBox>(&filter, "chkDate"), true);
            control<DateBox>(&filter, "dteStartDate")->setText("01.01.2021");
            control<DateBox>(&filter, "dteEndDate")->setText("31.01.2021");
        }));
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), (QStringList{"31.01.2021", "15.01.2021", "01.01.2021"}));
        QVERIFY(m_page->ProtocolFilterOn);
        QVERIFY(filterShown(*m_page));
        // OK writes the criteria into the global as well as filtering the page, which is what lets
        // the dialog reopen with them.
        QCOMPARE(ProtocolFilter.StartDate, QString("01.01.2021"));
        QCOMPARE(m_frame->statuses, (QStringList{"Настройка фильтра протоколов...", "Готово"}));
    }

    // Periods as a user types them. Days and months may have one digit, and "1.2.21" must find the
    // same February rows as "01.02.2021". With equal start and end the period is that one day. A
    // month 13 or an unfinished date must be refused.
    void typedPeriodFiltersTheList_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("refused");
        const QStringList february{"28.02.2021", "01.02.2021"};
        QTest::newRow("short day and month") << "1.2.2021" << "28.2.2021" << february << false;
        QTest::newRow("two digits") << "01.02.2021" << "28.02.2021" << february << false;
        QTest::newRow("mixed") << "1.02.2021" << "28.2.2021" << february << false;
        QTest::newRow("one day") << "31.1.2021" << "31.1.2021" << QStringList{"31.01.2021"} << false;
        QTest::newRow("no such month") << "1.13.2021" << "28.2.2021" << QStringList() << true;
        QTest::newRow("partly typed") << "1.2" << "28.2.2021" << QStringList() << true;
        QTest::newRow("short year") << "1.2.21" << "28.2.21" << february << false;
    }
    void typedPeriodFiltersTheList()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, shown);
        QFETCH(bool, refused);
        for (const char *date : {"31.01.2021", "01.02.2021", "28.02.2021", "01.03.2021"})
            m_db->protocol(date, date, m_repeated, m_workshop);
        m_page->LoadProtocols();
        // Taken before the dialog opens, so that a refused period can be compared with the list as
        // it stood.
        const QStringList unfiltered = listed(*m_page);
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        // The checks are made after the command returns. QVERIFY and QCOMPARE leave with a bare
        // return, which does not fit in a callback that returns a dialog result, so the callback
        // just collects values.
        bool exposed = false;
        bool stayedOpen = false;
        QStringList typed;
        dialogs.then([&](QDialog &filter) {
            // Real mouse and key events and the focus changes between the boxes need a window that
            // is on screen, so the dialog is shown and awaited before typing.
            filter.show();
            exposed = QTest::qWaitForWindowExposed(&filter);
            check(control<QCheckBox>(&filter, "chkDate"), true);
            for (const auto &[name, text] : {std::pair{"dteStartDate", start}, std::pair{"dteEndDate", end}}) {
                DateBox *box = control<DateBox>(&filter, name);
                // Clicking the second box takes the focus from the first, so the first is left the
                // way a user leaves it.
                QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
                typeText(box->lineEdit(), text);
                typed << box->text();
            }
            QTest::mouseClick(control<QPushButton>(&filter, "btnOk"), Qt::LeftButton);
            // Read straight after the click: an accepted dialog is hidden by then, while a refused
            // one is still visible.
            stayedOpen = filter.isVisible();
            return filter.result();
        });
        m_page->tbtnSetFilterClick();
        QVERIFY(exposed);
        // The boxes keep the text as typed, so "1.2.2021" is not rewritten to "01.02.2021" even
        // though it is understood as that date.
        QCOMPARE(typed, (QStringList{start, end}));
        QCOMPARE(stayedOpen, refused);
        // Named as the box was left, and again by "ОК" when the focus was given back.
        QCOMPARE(messages.shown().isEmpty(), !refused);
        QCOMPARE(listed(*m_page), refused ? unfiltered : shown);
        QCOMPARE(m_page->ProtocolFilterOn, !refused);
    }

    // Protocol "a" meets the three criteria, and the others miss one each: "b" the division, "c"
    // the instruction, "d" the status. If any criterion were dropped, or the criteria were joined
    // by OR, at least one of them would join "a" in the list.
    void filterCombinesItsCriteria()
    {
        const qint64 other = m_db->division("Цех 2");
        m_db->protocol("a", "10.01.2021", m_repeated, m_workshop);
        m_db->protocol("b", "11.01.2021", m_repeated, other);
        m_db->protocol("c", "12.01.2021", m_introductory, m_workshop);
        m_db->protocol("d", "13.01.2021", m_repeated, m_workshop, "Повторный@  .  .    @", "Запланирован");
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](QDialog &filter) {
            check(control<QCheckBox>(&filter, "chkInstructions"), true);
            chooseItem(control<QComboBox>(&filter, "cmbInstructions"), "Повторный");
            check(control<QCheckBox>(&filter, "chkDivisions"), true);
            chooseItem(control<QComboBox>(&filter, "cmbDivisions"), "Цех 1");
            check(control<QCheckBox>(&filter, "chkStatus"), true);
            chooseItem(control<QComboBox>(&filter, "cmbStatus"), "Исполнен");
        }));
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), QStringList{"a"});
    }

    void filterDialogReopensWithTheLastCriteria()
    {
        // Date, instruction and status are switched on, each flag followed by its values; the
        // division is off and empty. The instruction is held as its row ID in text form, and the
        // dialog has to turn it back into a title.
        ProtocolFilter = {true, "01.01.2021", "31.01.2021", true, QString::number(m_repeated), false, {}, true,
                          "Запланирован"};
        TfrmFilterProtocol filter;
        QVERIFY(control<QCheckBox>(&filter, "chkDate")->isChecked());
        QCOMPARE(control<DateBox>(&filter, "dteEndDate")->text(), QString("31.01.2021"));
        QCOMPARE(control<QComboBox>(&filter, "cmbInstructions")->currentText(), QString("Повторный"));
        QVERIFY(!control<QComboBox>(&filter, "cmbDivisions")->isEnabled());
        // With the criterion off nothing is selected, so no division looks chosen in the disabled
        // list.
        QCOMPARE(control<QComboBox>(&filter, "cmbDivisions")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(&filter, "cmbStatus")->currentText(), QString("Запланирован"));

        // Unticking must clear the dates as well as disable them, so no old period stays in a
        // disabled box.
        check(control<QCheckBox>(&filter, "chkDate"), false);
        QVERIFY(!control<DateBox>(&filter, "dteStartDate")->isEnabled());
        QVERIFY(control<DateBox>(&filter, "dteStartDate")->isBlank());
    }

    // The dialog opens twice and the queued actions run in order. The first presses OK on the
    // stored criteria unchanged, which keeps protocol 1 alone, as protocol 2 misses both the
    // period and the instruction. The second unticks both boxes, and an OK with no criterion must
    // switch the filter off instead of leaving an empty one on.
    void everyBoxClearedMeansUnfiltered()
    {
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop);
        m_db->protocol("2", "10.02.2021", m_introductory, m_workshop);
        ProtocolFilter = {true, "01.01.2021", "31.01.2021", true, QString::number(m_repeated), false, {}, false, {}};
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](QDialog &) {}));
        dialogs.then(filtering([](QDialog &filter) {
            check(control<QCheckBox>(&filter, "chkDate"), false);
            check(control<QCheckBox>(&filter, "chkInstructions"), false);
        }));
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), QStringList{"1"});
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), (QStringList{"2", "1"}));
        QVERIFY(!m_page->ProtocolFilterOn);
        QVERIFY(!filterShown(*m_page));
    }

    void missingCriteriaAreNamedTogether()
    {
        ScriptedMessages messages;
        TfrmFilterProtocol filter;
        for (const char *box : {"chkDate", "chkInstructions", "chkDivisions", "chkStatus"})
            check(control<QCheckBox>(&filter, box), true);
        // Called directly on a dialog that was not shown. The list below has one element, so the
        // four gaps must arrive in a single message, in the order of the criteria.
        filter.btnOkClick();
        QCOMPARE(messages.texts(), QStringList{"Не верно заданы даты начала (конца) периода.\r\n"
                                               "Не указан инструктаж (обучение).\r\n"
                                               "Не указано подразделение.\r\n"
                                               "Не указан статус документа.\r\n"});
        // Still the initial result: the refusal neither accepted nor closed the dialog with a
        // code.
        QCOMPARE(filter.result(), 0);
    }

    void dateThatIsNoDateKeepsTheDialogAndTheList()
    {
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop);
        ScriptedMessages messages;
        TfrmFilterProtocol filter;
        // The dialog has to be on screen first, otherwise isVisible() after the click could not
        // tell a refusal from an acceptance.
        filter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        check(control<QCheckBox>(&filter, "chkDate"), true);
        control<DateBox>(&filter, "dteStartDate")->setText("01.13.2021");
        control<DateBox>(&filter, "dteEndDate")->setText("31.01.2021");
        QTest::mouseClick(control<QPushButton>(&filter, "btnOk"), Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        QVERIFY(messages.texts().first().contains("01.13.2021"));
        QVERIFY(filter.isVisible());
        QCOMPARE(filter.result(), 0);
        // init() left the flag false, and it must stay so: criteria that were refused may not
        // reach the global, where the page and the next dialog would take them up.
        QVERIFY(!ProtocolFilter.ByDate);
    }

    void resetFilterListsEverythingAndKeepsTheCriteria()
    {
        m_db->protocol("1", "10.01.2021", m_repeated, m_workshop);
        m_db->protocol("2", "10.02.2021", m_introductory, m_workshop);
        ScriptedDialogs dialogs;
        dialogs.then(filtering([](QDialog &filter) {
            check(control<QCheckBox>(&filter, "chkInstructions"), true);
            chooseItem(control<QComboBox>(&filter, "cmbInstructions"), "Вводный");
        }));
        m_page->tbtnSetFilterClick();
        QCOMPARE(listed(*m_page), QStringList{"2"});
        // resetFilter() switches the filter off, and the list is read again by the separate load
        // that follows. The criteria stay in the global, so the flag checked last is still set.
        m_page->resetFilter();
        m_page->LoadProtocols();
        QCOMPARE(listed(*m_page), (QStringList{"2", "1"}));
        QVERIFY(!filterShown(*m_page));
        QVERIFY(ProtocolFilter.ByInstruction);
    }

    // The selection is restored by position, not by protocol. Newest first, index 2 is the
    // protocol of 02.01. Its new date moves it to index 0 and the others down by one, so index 2
    // afterwards is the protocol of 03.01.
    void editingReselectsTheSameRowPosition()
    {
        for (const char *date : {"01.01.2021", "02.01.2021", "03.01.2021", "04.01.2021"})
            m_db->protocol(date, date, m_repeated, m_workshop);
        m_db->item(m_db->integer("SELECT prtID FROM tblProtocols WHERE prtNum = '02.01.2021'"),
                   m_db->person("Иванов", "Иван", "", m_workshop), false, "", "Сдано");
        m_page->LoadProtocols();
        control<DataGrid>(m_page.get(), "dbgProtocols")->setCurrentRowIndex(2); // 02.01.2021
        ScriptedDialogs dialogs;
        dialogs.then([](QDialog &editor) {
            control<DateBox>(&editor, "dtpDateProtocol")->setText("05.01.2021"); // now the newest
            control<QPushButton>(&editor, "btnOk")->click();
            return editor.result();
        });
        m_page->tbtnEditProtocolClick();
        QCOMPARE(dialogs.opened(), QStringList{"frmProtocol"});
        // The edited protocol keeps its number "02.01.2021" while its date becomes 05.01.2021,
        // which is why that number now stands first.
        QCOMPARE(listed(*m_page), (QStringList{"02.01.2021", "04.01.2021", "03.01.2021", "01.01.2021"}));
        QCOMPARE(control<DataGrid>(m_page.get(), "dbgProtocols")->currentRowIndex(), 2);
        QCOMPARE(m_frame->statuses.last(), QString("Готово"));
    }

    // Both commands open the editor with the same title and an empty number; the instruction tells
    // them apart. The copy takes "Повторный" from the current row, the new protocol does not. The
    // values are noted while the editor is open, and it is then rejected so that nothing is saved
    // between the two.
    void newAndCopyOpenTheEditorInTheirModes()
    {
        m_db->protocol("1", "01.01.2021", m_repeated, m_workshop);
        m_page->LoadProtocols();
        QStringList opened;
        ScriptedDialogs dialogs;
        for (int open = 0; open < 2; ++open)
            dialogs.then([&opened](QDialog &editor) {
                opened << editor.windowTitle() + "|" + control<QLineEdit>(&editor, "txtNumProtocol")->text() + "|"
                              + control<QComboBox>(&editor, "cmbInstruction")->currentText();
                return int(QDialog::Rejected);
            });
        m_page->tbntNewProtocolClick();
        m_page->tbntCopyProtocolClick();
        QCOMPARE(opened, (QStringList{"Создать протокол||Вводный", "Создать протокол||Повторный"}));
        QCOMPARE(m_frame->statuses, (QStringList{"Добавить протокол...", "Готово", "Создать протокол на основе...",
                                                 "Готово"}));
    }

    void emptyListOrNoOrganizationDoesNothing()
    {
        // No action is queued, because the commands must stop before any dialog, question or
        // status text. The first three have no current row to work on; the last is stopped by the
        // organization ID of 0.
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        m_page->LoadProtocols();
        m_page->tbtnEditProtocolClick();
        m_page->tbntCopyProtocolClick();
        m_page->tbtnDeleteProtocolClick();
        AppSetings.Organization.ID = 0;
        m_page->tbntNewProtocolClick();
        QVERIFY(dialogs.opened().isEmpty());
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(m_frame->statuses.isEmpty());
    }

    void deletingRemovesTheProtocolWithItsRowsInPlace_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Protocol 5 is the newer one and so stands at index 0, the row that is deleted. It has two
    // item rows and protocol 4 has one, which must survive: the items have to be deleted by
    // protocol, not by person, since the same person is in both.
    void deletingRemovesTheProtocolWithItsRowsInPlace()
    {
        QFETCH(bool, answer);
        const qint64 person = m_db->person("Иванов", "Иван", "", m_workshop);
        const qint64 kept = m_db->protocol("4", "01.01.2021", m_repeated, m_workshop);
        const qint64 doomed = m_db->protocol("5", "10.01.2021", m_repeated, m_workshop);
        m_db->item(kept, person, false, "", "Сдано");
        m_db->item(doomed, person, false, "", "Сдано");
        m_db->item(doomed, person, true, "Мастер");
        m_page->LoadProtocols();
        ScriptedMessages messages;
        messages.answerQuestions({answer});
        control<DataGrid>(m_page.get(), "dbgProtocols")->setCurrentRowIndex(0);
        m_page->tbtnDeleteProtocolClick();

        QCOMPARE(messages.texts(), QStringList{"Удалить протокол № 5 от 10.01.2021?"});
        // The same for both answers: the status is set before the question and returns to "Готово"
        // even when the user declines.
        QCOMPARE(m_frame->statuses, (QStringList{"Удаление протокола...", "Готово"}));
        QCOMPARE(listed(*m_page), answer ? QStringList{"4"} : (QStringList{"5", "4"}));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblProtocols WHERE prtID = ?1", {doomed}), answer ? 0 : 1);
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblItemsProtocols WHERE itprIDProtocol = ?1", {doomed}),
                 answer ? 0 : 2);
        QCOMPARE(m_db->items(kept).size(), 1);
    }

    // The database refuses the protocol after its rows went: both stay.
    void refusedDeletionKeepsTheProtocolWithItsRows()
    {
        const qint64 person = m_db->person("Иванов", "Иван", "", m_workshop);
        const qint64 kept = m_db->protocol("5", "10.01.2021", m_repeated, m_workshop);
        m_db->item(kept, person, false, "", "Сдано");
        m_db->item(kept, person, true, "Мастер");
        // ABORT undoes only the statement that fired the trigger. The item rows deleted by an
        // earlier statement would stay deleted unless both deletions share a transaction that is
        // rolled back, and the count of 2 below checks exactly that.
        m_db->exec("CREATE TRIGGER keepProtocols BEFORE DELETE ON tblProtocols "
                   "BEGIN SELECT RAISE(ABORT, 'протокол нельзя удалить'); END");
        m_page->LoadProtocols();
        ScriptedMessages messages;
        messages.answerQuestions({true});
        control<DataGrid>(m_page.get(), "dbgProtocols")->setCurrentRowIndex(0);
        // Pressed through the button, so the failure takes the path it has in the program, from
        // the click signal to the error message.
        control<QToolButton>(m_page.get(), "tbtnDeleteProtocol")->click();

        // The first message is the question and the second the database's error, with the
        // trigger's own text in it.
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().at(1).kind, MessageKind::Error);
        QVERIFY2(messages.shown().at(1).text.contains("протокол нельзя удалить"), qPrintable(messages.shown().at(1).text));
        QCOMPARE(m_frame->statuses, (QStringList{"Удаление протокола...", "Готово"}));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblProtocols WHERE prtID = ?1", {kept}), 1);
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblItemsProtocols WHERE itprIDProtocol = ?1", {kept}), 2);
        QCOMPARE(listed(*m_page), QStringList{"5"});
    }
};

// The test class is declared in this source file and not in a header, so the output of moc has to
// be included below it.
ORVEN_TEST_MAIN(TestProtocolList)
#include "tst_protocol_list.moc"
