// The quick instruction started from a cell of the control table, and the
// control table's refusal to open a quick instruction as a protocol.

#include "control/controlcell.h"
#include "control/controltable.h"
#include "controls.h"
#include "programstate.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tst_protocol_fixture.h"
#include "ui/datebox.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Orven02;

namespace {

// Passed to the table builder as a ready piece of SQL, leading space included.
const QString kByName = QStringLiteral(" ORDER BY perFIO ASC");

// The quick instruction closed with OK on the date.
ScriptedDialogs::Action recordingOn(const QString &date)
{
    // The date is captured by value: the action runs after recordingOn() has returned, when a
    // reference to a temporary argument would be dangling.
    return [date](QDialog &quick) {
        control<DateBox>(&quick, "dtpDateInstr")->setText(date);
        control<QPushButton>(&quick, "btnOk")->click();
        return quick.result();
    };
}

} // namespace

// Each test starts with one person whose only instruction is overdue, builds the control table,
// and runs a command on its current cell. Two globals matter: the program's clock, which the tests
// expect at 15.03.2021, and CurrentProtocolID, through which the commands pass the protocol on.
class TestQuickInstruction : public QObject {
    Q_OBJECT

    std::unique_ptr<ProtocolDatabase> m_db;
    std::unique_ptr<StringGrid> m_control;
    std::shared_ptr<const ControlTable> m_table;
    qint64 m_person = 0, m_instruction = 0;

    // The control table as the control page shows it; the current cell at
    // (col, row).
    void buildControl(int col = ControlLayout::FirstDateCol, int row = ControlLayout::FirstPersonRow)
    {
        // The table is a snapshot of the database. After a command has written something,
        // buildControl() must be called again before a cell or daysLeft() can show it. The source
        // is set before the current cell, so that the cell exists when it is selected.
        m_table = std::make_shared<const ControlTable>(buildControlTable(m_db->path(), m_db->orgID(), kByName));
        m_control->setSource(m_table);
        m_control->setCurrentCell(col, row);
    }

    QString dateCell() const { return m_control->cell(ControlLayout::FirstDateCol, ControlLayout::FirstPersonRow); }
    qint64 protocolCount() { return m_db->integer("SELECT COUNT(*) FROM tblProtocols"); }

private slots:
    void init()
    {
        resetProgramState();
        m_db = std::make_unique<ProtocolDatabase>();
        const qint64 workshop = m_db->division("Цех 1");
        m_person = m_db->person("Иванов", "Иван", "Иванович", workshop, 0, "001");
        // The instruction is valid for 365 days, so the protocol below, 399 days old, is 34 days
        // overdue.
        m_instruction = m_db->instruction("Охрана труда на рабочем месте", 365);
        const qint64 overdue = m_db->protocol("3", "10.02.2020", m_instruction, workshop); // 399 days ago
        m_db->item(overdue, m_person, false, "Слесарь", "Сдано");
        m_control = std::make_unique<StringGrid>();
        m_control->setFixedRows(1);
        CurrentProtocolID = 7; // left over from an earlier command
    }
    void cleanup()
    {
        m_control.reset();
        m_db.reset();
    }

    void overdueCellBecomesTodayAfterTheRebuild()
    {
        buildControl();
        QCOMPARE(dateCell(), QString("10.02.2020"));
        QVERIFY(*m_table->daysLeft(ControlLayout::FirstDateCol, ControlLayout::FirstPersonRow, Clock::now()) < 0);
        QStringList shown;
        ScriptedDialogs dialogs;
        dialogs.then([&shown](QDialog &quick) {
            // Read before OK, so these are the values the dialog offers by itself: today's date
            // and the person and title of the current cell.
            shown << quick.windowTitle() << control<DateBox>(&quick, "dtpDateInstr")->text()
                  << control<QLineEdit>(&quick, "txtPerson")->text()
                  << control<QLineEdit>(&quick, "txtInstructionTitle")->text();
            control<QPushButton>(&quick, "btnOk")->click();
            return quick.result();
        });
        QVERIFY(runQuickInstruction(nullptr, *m_control));
        QCOMPARE(shown, (QStringList{"Проведение инструктажа", "15.03.2021", "Иванов Иван Иванович",
                                     "Охрана труда на рабочем месте"}));

        // After OK the global holds the ID of the protocol just written, replacing the 7 set in
        // init().
        const qint64 quick = CurrentProtocolID;
        // A quick instruction is stored as an ordinary protocol, already completed, without a
        // division, and with the word "инструктаж" for its number. That number is what the
        // protocol list and the control table know it by.
        QCOMPARE(m_db->header(quick), QString("инструктаж|15.03.2021|Исполнен|%1|0|Очередная").arg(m_instruction));
        QCOMPARE(m_db->items(quick), QStringList{QString("%1|0||Сдано|").arg(m_person)});
        QCOMPARE(m_db->integer("SELECT itprIDOrg FROM tblItemsProtocols WHERE itprIDProtocol = ?1", {quick}),
                 m_db->orgID());
        buildControl();
        QCOMPARE(dateCell(), QString("15.03.2021"));
        // Done today, the instruction has its whole period ahead: 365 days less 0.
        QCOMPARE(*m_table->daysLeft(ControlLayout::FirstDateCol, ControlLayout::FirstPersonRow, Clock::now()),
                 qint64(365));
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        // The ways of leaving differ in one effect. The cancel button and Escape set
        // CurrentProtocolID to 0, while the close box leaves the earlier 7 in place. None of them
        // adds a protocol.
        QTest::addColumn<qint64>("protocolAfter");
        QTest::newRow("Отмена") << "button" << qint64(0);
        QTest::newRow("Escape") << "escape" << qint64(0);
        QTest::newRow("close box") << "close box" << qint64(7);
    }
    void cancelWritesNothing()
    {
        QFETCH(QString, how);
        QFETCH(qint64, protocolAfter);
        buildControl();
        ScriptedDialogs dialogs;
        dialogs.then([how](QDialog &quick) {
            if (how == "button")
                control<QPushButton>(&quick, "btnCancel")->click();
            else if (how == "escape")
                QTest::keyClick(&quick, Qt::Key_Escape);
            else
                quick.close();
            return quick.result();
        });
        QVERIFY(!runQuickInstruction(nullptr, *m_control));
        QCOMPARE(CurrentProtocolID, protocolAfter);
        // The one protocol is the overdue one from init().
        QCOMPARE(protocolCount(), 1);
    }

    // Three failures with their own texts: no date at all, a well-formed date that the calendar
    // lacks, and text that does not have the form of a date.
    void dateThatIsNoDateWritesNothing_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("warning");
        QTest::newRow("empty") << "" << "Не указана дата инструктажа!";
        QTest::newRow("no such day") << "30.02.2021"
                                     << "Не верно введена дата инструктажа!\n30.02.2021 — такой даты нет";
        QTest::newRow("partly typed") << "15.03.2"
                                      << "Не верно введена дата инструктажа!\n"
                                         "\"15.03.2\" - неверная дата (нужен формат дд.мм.гггг)";
    }
    void dateThatIsNoDateWritesNothing()
    {
        QFETCH(QString, date);
        QFETCH(QString, warning);
        buildControl();
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        dialogs.then(recordingOn(date));
        // The refused OK leaves the dialog's result unaccepted, recordingOn() returns it, and so
        // the command reports that nothing was recorded.
        QVERIFY(!runQuickInstruction(nullptr, *m_control));
        QCOMPARE(messages.texts(), QStringList{warning});
        QCOMPARE(protocolCount(), 1);
    }

    // The first two cells are in a person's row but not in a date column, and the third is in a
    // date column but above the first person. So column and row must both be checked.
    void onlyADateCellOfAPersonStartsIt_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("name") << 1 << 2;
        QTest::newRow("hidden protocol column") << 5 << 2;
        QTest::newRow("service row") << 6 << 1;
    }
    void onlyADateCellOfAPersonStartsIt()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        buildControl(col, row);
        ScriptedDialogs dialogs;
        QVERIFY(!runQuickInstruction(nullptr, *m_control));
        QVERIFY(dialogs.opened().isEmpty());
    }

    void quickInstructionCellRefusesToOpen()
    {
        // The inner block ends the first script of dialogs, so opened() at the end counts only
        // what the refused command opens. The rebuild after it is needed for the cell to hold the
        // quick instruction instead of the old protocol.
        buildControl();
        {
            ScriptedDialogs dialogs;
            dialogs.then(recordingOn("15.03.2021"));
            QVERIFY(runQuickInstruction(nullptr, *m_control));
        }
        buildControl();
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        openControlCellProtocol(nullptr, *m_control);
        QCOMPARE(messages.texts(), QStringList{"По указанной дате проведен инструктаж.\r\nПротокол отсутствует."});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        // The quick instruction had left its own ID here, so 0 shows that the refusal clears it
        // and no later command picks it up.
        QCOMPARE(CurrentProtocolID, qint64(0));
        QVERIFY(dialogs.opened().isEmpty());
    }

    void protocolCellOpensTheEditor()
    {
        buildControl();
        // The hidden column just before a date column holds the ID of the protocol behind that
        // date.
        const qint64 protocol = m_control->cell(ControlLayout::FirstDateCol - 1, ControlLayout::FirstPersonRow)
                                    .toLongLong();
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        qint64 editing = 0;
        dialogs.then([&editing](QDialog &) {
            // Noted while the editor is open, since this is the moment at which it depends on the
            // global.
            editing = CurrentProtocolID;
            return int(QDialog::Rejected);
        });
        openControlCellProtocol(nullptr, *m_control);
        QCOMPARE(dialogs.opened(), QStringList{"frmProtocol"});
        QCOMPARE(editing, protocol);
        QVERIFY(messages.shown().isEmpty());
    }
};

ORVEN_TEST_MAIN(TestQuickInstruction)
#include "tst_quick_instruction.moc"
