// The protocol editor: its three modes, the header rules, the two grids and
// writing a protocol with its rows all or nothing.

#include "controls.h"
#include "data/apperror.h"
#include "programstate.h"
#include "ui/gridcelledit.h"
#include "protocols/mdlprotocol.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "typing.h"
#include "tst_protocol_fixture.h"
#include "system/datafolder.h"
#include "system/shellservices.h"
#include "typing.h"
#include "ui/datebox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace Orven02;

// The global CurrentProtocolID tells the editor what to open: 0 starts a new protocol, a positive
// ID edits that protocol, and a negative one copies the protocol with the opposite ID. After a
// successful save it holds the ID of the protocol written. The tests set it before constructing
// TfrmProtocol, because the constructor reads it. ScriptedMessages and ScriptedDialogs supply the
// answers and choices a user would give, and m_db reads back what reached the tables.
class TestProtocolEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<ProtocolDatabase> m_db;
    // IDs of the entries that init() writes anew for each test. Expected rows are built from them
    // and not from fixed numbers.
    qint64 m_workshop1 = 0, m_workshop2 = 0;
    qint64 m_ivanov = 0, m_petrov = 0, m_sidorov = 0, m_orlova = 0;
    qint64 m_introductory = 0, m_repeated = 0;

    // Protocol "12" of the repeated instruction in workshop 2: two examined
    // persons and a commission of two.
    qint64 storedProtocol()
    {
        // The reason, the order's date and the order's number share one column, joined by '@'.
        // Instruction, division, status and date all differ from what a new protocol starts with,
        // so a value the editor fails to load shows up.
        const qint64 id = m_db->protocol("12", "10.01.2020", m_repeated, m_workshop2, "Повторный@15.01.2021@7",
                                         "Запланирован");
        // The flag after the person separates the examined persons (false) from the commission
        // (true). The order of these calls is the order in which items() and the grids are
        // expected to list them.
        m_db->item(id, m_ivanov, false, "Слесарь", "Сдано", "Удостоверение 5");
        m_db->item(id, m_petrov, false, "Токарь", "Не сдано");
        m_db->item(id, m_sidorov, true, "Мастер");
        m_db->item(id, m_orlova, true, "Инженер");
        return id;
    }

    // A new protocol that can be saved: number, instruction, division, Иванов.
    void fillNewProtocol(TfrmProtocol &editor)
    {
        // The chooser's answer is queued before the button handler runs, as the handler opens the
        // chooser at once. Instruction and division are not set here: the editor preselects the
        // first of each, so a test that empties those directories still finds them missing.
        ScriptedDialogs dialogs;
        dialogs.then(choosing(m_ivanov, "Иванов Иван Иванович", "001", "Слесарь"));
        editor.btnAddPersonClick();
        control<QLineEdit>(&editor, "txtNumProtocol")->setText("7");
    }

    qint64 protocolCount() { return m_db->integer("SELECT COUNT(*) FROM tblProtocols"); }

private slots:
    void init()
    {
        resetProgramState();
        m_db = std::make_unique<ProtocolDatabase>();
        m_workshop1 = m_db->division("Цех 1");
        m_workshop2 = m_db->division("Цех 2");
        m_ivanov = m_db->person("Иванов", "Иван", "Иванович", m_workshop1, 0, "001");
        m_petrov = m_db->person("Петров", "Пётр", "", m_workshop1, 0, "002");
        m_sidorov = m_db->person("Сидоров", "Олег", "Ильич", m_workshop2);
        m_orlova = m_db->person("Орлова", "Анна", "Юрьевна", m_workshop2);
        // The instructions are written against their alphabetical order, so a list ordered by ID
        // would start with "Повторный" and fail newProtocolStartsEmptyOnToday.
        m_repeated = m_db->instruction("Повторный");
        m_introductory = m_db->instruction("Вводный");
    }
    void cleanup() { m_db.reset(); }

    void newProtocolStartsEmptyOnToday()
    {
        TfrmProtocol editor;
        QCOMPARE(editor.windowTitle(), QString("Создать протокол"));
        // The expected day is a constant, so the program's today must come from a date fixed for
        // the tests and not from the machine's clock.
        QCOMPARE(control<DateBox>(&editor, "dtpDateProtocol")->text(), QString("15.03.2021"));
        QCOMPARE(control<QComboBox>(&editor, "cmbStatusProtocol")->currentText(), QString("Исполнен"));
        QCOMPARE(control<QComboBox>(&editor, "cmbInstruction")->currentText(), QString("Вводный")); // by title
        QCOMPARE(control<QComboBox>(&editor, "cmbDivisions")->currentText(), QString("Цех 1"));
        QCOMPARE(control<QComboBox>(&editor, "cmbReason")->currentText(), QString());
        // The heading counts as a row, so an empty grid has one. Persons therefore start at grid
        // row 1.
        QCOMPARE(control<StringGrid>(&editor, "sgdPersons")->rowCount(), 1);
        QCOMPARE(control<QTabWidget>(&editor, "pgcProtocol")->currentWidget(),
                 control<QWidget>(&editor, "tbsPersonals"));
    }

    void copyKeepsAllButNumberAndDate()
    {
        const qint64 source = storedProtocol();
        const QStringList sourceItems = m_db->items(source);
        const QString sourceHeader = m_db->header(source);
        // The minus sign asks for a copy. The constructor takes the value and sets the global to
        // 0, so an abandoned copy leaves no ID behind.
        CurrentProtocolID = -source;
        TfrmProtocol editor;
        QCOMPARE(CurrentProtocolID, qint64(0));
        QCOMPARE(editor.windowTitle(), QString("Создать протокол"));
        QCOMPARE(control<QLineEdit>(&editor, "txtNumProtocol")->text(), QString());
        QCOMPARE(control<DateBox>(&editor, "dtpDateProtocol")->text(), QString("15.03.2021"));
        QCOMPARE(control<QComboBox>(&editor, "cmbStatusProtocol")->currentText(), QString("Запланирован"));
        QCOMPARE(control<QComboBox>(&editor, "cmbInstruction")->currentText(), QString("Повторный"));
        QCOMPARE(control<QComboBox>(&editor, "cmbDivisions")->currentText(), QString("Цех 2"));
        QCOMPARE(control<QComboBox>(&editor, "cmbReason")->currentText(), QString("Повторный"));
        QCOMPARE(control<DateBox>(&editor, "dtpDateOrder")->text(), QString("15.01.2021"));
        QCOMPARE(control<QLineEdit>(&editor, "txtNumOrder")->text(), QString("7"));
        // The columns are person ID, running number, personnel number, name, profession, result,
        // document and register number, numbered 0 to 7 where tests address a cell. Петров has no
        // patronymic, and his name keeps the space that would precede it.
        QCOMPARE(bodyRows(control<StringGrid>(&editor, "sgdPersons")),
                 (QStringList{QString("%1|1|001|Иванов Иван Иванович|Слесарь|Сдано|Удостоверение 5|").arg(m_ivanov),
                              QString("%1|2|002|Петров Пётр |Токарь|Не сдано||").arg(m_petrov)}));
        QCOMPARE(bodyRows(control<StringGrid>(&editor, "sgdCommission")),
                 (QStringList{QString("%1|1|Сидоров Олег Ильич|Мастер").arg(m_sidorov),
                              QString("%1|2|Орлова Анна Юрьевна|Инженер").arg(m_orlova)}));

        // A copy starts without a number, and saving refuses a protocol that lacks one.
        control<QLineEdit>(&editor, "txtNumProtocol")->setText("13");
        editor.btnOkClick();

        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // Saving has put the ID of the new protocol into the global. It must differ from the
        // source, since a copy that kept the old ID would write over the original.
        const qint64 copy = CurrentProtocolID;
        QVERIFY(copy != 0 && copy != source);
        // The header reads number, date, status, instruction, division and reason. The number and
        // the date are new, the other four come from the source.
        QCOMPARE(m_db->header(copy),
                 QString("13|15.03.2021|Запланирован|%1|%2|Повторный@15.01.2021@7").arg(m_repeated).arg(m_workshop2));
        QCOMPARE(m_db->items(copy), sourceItems);
        QCOMPARE(m_db->header(source), sourceHeader);
        QCOMPARE(m_db->items(source), sourceItems);
    }

    void editWritesTheSameProtocol()
    {
        const qint64 source = storedProtocol();
        CurrentProtocolID = source;
        TfrmProtocol editor;
        QCOMPARE(editor.windowTitle(), QString("Изменить протокол"));
        QCOMPARE(control<QLineEdit>(&editor, "txtNumProtocol")->text(), QString("12"));
        QCOMPARE(control<DateBox>(&editor, "dtpDateProtocol")->text(), QString("10.01.2020"));
        control<QComboBox>(&editor, "cmbStatusProtocol")->setCurrentText("Исполнен");
        editor.btnOkClick();
        // Editing keeps the ID and, as the count of 1 shows, adds no second protocol.
        QCOMPARE(CurrentProtocolID, source);
        QCOMPARE(protocolCount(), 1);
        QVERIFY(m_db->header(source).startsWith("12|10.01.2020|Исполнен|"));
    }

    // Only the exact lower-case word is refused, and the box then becomes empty. The same word
    // with a capital or with more text around it is an ordinary number and stays.
    void numberBoxRefusesTheQuickInstructionMarkAlone_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("the mark alone") << "инструктаж" << "";
        QTest::newRow("the mark in other text") << "инструктаж 5" << "инструктаж 5";
        QTest::newRow("capitalized") << "Инструктаж" << "Инструктаж";
    }
    void numberBoxRefusesTheQuickInstructionMarkAlone()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TfrmProtocol editor;
        QLineEdit *number = control<QLineEdit>(&editor, "txtNumProtocol");
        // setText emits textChanged but not textEdited, so the box has to react to text set by the
        // program as well as to typing.
        number->setText(typed);
        QCOMPARE(number->text(), kept);
    }

    // The '@' is dropped and the typing goes on, so the 3 after it still arrives. Inside an order
    // number it would add a part to the packed reason, which is split at that character on
    // loading.
    void orderNumberNeverHoldsTheSeparator()
    {
        TfrmProtocol editor;
        QLineEdit *orderNumber = control<QLineEdit>(&editor, "txtNumOrder");
        QTest::keyClicks(orderNumber, "12@3");
        QCOMPARE(orderNumber->text(), QString("123"));
    }

    void reasonIsPackedAndSplitAtEverySeparator_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("orderDate");
        QTest::addColumn<QString>("orderNumber");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("readBack"); // reason, order date box, order number
        QTest::newRow("full order") << "Повторный" << "15.01.2021" << "12" << "Повторный@15.01.2021@12"
                                    << QStringList{"Повторный", "15.01.2021", "12"};
        // An empty date is stored as the blank mask of the date box, two spaces, two spaces and
        // four spaces between dots, and not as an empty string.
        QTest::newRow("no order date") << "Внеплановый" << "" << "" << "Внеплановый@  .  .    @"
                                       << QStringList{"Внеплановый", "  .  .    ", ""};
        // The reason's own '@' gives four parts: "Целевой", "цех", the blank date and "3". The
        // first three go to the three boxes, so "цех" lands in the date box, which stays blank,
        // the blank date becomes the order number, and "3" is not shown.
        QTest::newRow("separator in the reason") << "Целевой@цех" << "" << "3" << "Целевой@цех@  .  .    @3"
                                                 << QStringList{"Целевой", "  .  .    ", "  .  .    "};
    }
    void reasonIsPackedAndSplitAtEverySeparator()
    {
        QFETCH(QString, reason);
        QFETCH(QString, orderDate);
        QFETCH(QString, orderNumber);
        QFETCH(QString, stored);
        QFETCH(QStringList, readBack);
        {
            // The inner block ends the first editor before the second is built, so the values
            // compared at the end come from the database and not from a form still open.
            TfrmProtocol editor;
            fillNewProtocol(editor);
            control<QComboBox>(&editor, "cmbReason")->setCurrentText(reason);
            control<DateBox>(&editor, "dtpDateOrder")->setText(orderDate);
            control<QLineEdit>(&editor, "txtNumOrder")->setText(orderNumber);
            editor.btnOkClick();
        }
        // Counted from 0, field 5 of the header is the packed reason. section() without an end
        // takes everything from there on.
        QCOMPARE(m_db->header(CurrentProtocolID).section('|', 5), stored);

        // The save above left the new protocol's ID in CurrentProtocolID, so this editor opens
        // that protocol for editing.
        TfrmProtocol reopened;
        QCOMPARE((QStringList{control<QComboBox>(&reopened, "cmbReason")->currentText(),
                              control<DateBox>(&reopened, "dtpDateOrder")->text(),
                              control<QLineEdit>(&reopened, "txtNumOrder")->text()}),
                 readBack);
    }

    void savingCollectsEverythingMissing_data()
    {
        QTest::addColumn<bool>("withDirectories");
        QTest::addColumn<bool>("withPerson");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("warning");
        // The lines are joined with '\r', and the one about the persons comes last without a '\r'
        // of its own. The second case has a person listed, so its text ends with the '\r' of the
        // division line.
        QTest::newRow("number, date and persons")
            << true << false << "" << "" << "Протокол не заполнен:\rНе заполнен номер протокола!\r"
                                            "Не указана дата протокола!\rНе заполнена таблица сотрудников!";
        QTest::newRow("no instruction and no division")
            << false << true << "5" << "15.03.2021"
            << "Протокол не заполнен:\rНе выбран инструктаж!\rНе выбрано подразделение!\r";
    }
    void savingCollectsEverythingMissing()
    {
        QFETCH(bool, withDirectories);
        QFETCH(bool, withPerson);
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, warning);
        // The directories are emptied before the editor is constructed, so it has no instruction
        // and no division to preselect.
        if (!withDirectories) {
            m_db->exec("DELETE FROM tblInstructions");
            m_db->exec("DELETE FROM tblDivisions");
        }
        ScriptedMessages messages;
        TfrmProtocol editor;
        if (withPerson)
            fillNewProtocol(editor);
        // Number and date are set after fillNewProtocol, which would otherwise put its own "7"
        // over the number of the case.
        control<QLineEdit>(&editor, "txtNumProtocol")->setText(number);
        control<DateBox>(&editor, "dtpDateProtocol")->setText(date);
        editor.btnOkClick();
        // Everything missing is reported in a single message, so the user need not save again and
        // again to learn the next gap.
        QCOMPARE(messages.texts(), QStringList{warning});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        // Zero is the value of QDialog::Rejected and also a dialog's starting result, so it shows
        // that the editor was not accepted.
        QCOMPARE(editor.result(), 0);
        QCOMPARE(protocolCount(), 0);
        QCOMPARE(CurrentProtocolID, qint64(0));
    }

    // Leaving the box completes a short date, "15.3.20" to "15.03.2020", and accepts an empty one,
    // which is refused only on saving. A wrong date stays as typed, so that it can be corrected.
    void protocolDateIsCheckedWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("left");
        QTest::newRow("no such day") << "31.02.2021"
                                     << QStringList{"Не верно введена дата протокола!\n31.02.2021 — такой даты нет"}
                                     << "31.02.2021";
        QTest::newRow("partly typed") << "15.03.2"
                                      << QStringList{"Не верно введена дата протокола!\n"
                                                     "\"15.03.2\" - неверная дата (нужен формат дд.мм.гггг)"}
                                      << "15.03.2";
        QTest::newRow("short year") << "15.3.20" << QStringList{} << "15.03.2020";
        QTest::newRow("empty") << "" << QStringList{} << "  .  .    ";
        QTest::newRow("a date") << "01.03.2021" << QStringList{} << "01.03.2021";
    }
    void protocolDateIsCheckedWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, warnings);
        QFETCH(QString, left);
        ScriptedMessages messages;
        TfrmProtocol editor;
        editor.show();
        editor.activateWindow();
        // Keyboard focus can be checked only in an active window, so waiting until the window is
        // merely exposed would not be enough.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        DateBox *date = control<DateBox>(&editor, "dtpDateProtocol");
        date->lineEdit()->setFocus();
        retype(date->lineEdit(), typed);
        QTest::keyClick(date->lineEdit(), Qt::Key_Tab);
        QCOMPARE(messages.texts(), warnings);
        QCOMPARE(date->text(), left);
        // After a warning the focus is back in the date box; without one the Tab key has moved it
        // on.
        QCOMPARE(date->lineEdit()->hasFocus(), !warnings.isEmpty());
    }

    // One round of the chooser adds every person selected in it, to either
    // grid alike; those already listed are named in one warning, the others
    // are added all the same.
    void chosenPersonsAreAddedInOneRound_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("pickIvanovAgain");
        QTest::addColumn<QStringList>("warnings");
        // Two grids with two cases each give four rows. addRow formats the grid's name into the
        // row's title, which keeps the titles distinct.
        for (const char *grid : {"sgdPersons", "sgdCommission"}) {
            QTest::addRow("%s: new persons", grid) << grid << false << QStringList{};
            QTest::addRow("%s: one already listed", grid)
                << grid << true << QStringList{"\"Иванов Иван Иванович\" уже есть в списке!"};
        }
    }
    void chosenPersonsAreAddedInOneRound()
    {
        QFETCH(QString, grid);
        QFETCH(bool, pickIvanovAgain);
        QFETCH(QStringList, warnings);
        const bool persons = grid == "sgdPersons";
        ScriptedMessages messages;
        TfrmProtocol editor;
        const auto add = [&editor, persons] { persons ? editor.btnAddPersonClick() : editor.btnAddMemberClick(); };
        const TChosenPerson ivanov{m_ivanov, "Иванов Иван Иванович", "001", "Слесарь"};
        const TChosenPerson petrov{m_petrov, "Петров Пётр ", "002", "Токарь"};
        const TChosenPerson sidorov{m_sidorov, "Сидоров Олег Ильич", "", "Мастер"};
        ScriptedDialogs dialogs;
        dialogs.then(choosingAll({ivanov}));
        // Иванов stands in the middle of the second round on purpose: Сидоров after him must still
        // be added, so a duplicate may not end the loop over the chosen persons.
        dialogs.then(pickIvanovAgain ? choosingAll({petrov, ivanov, sidorov}) : choosingAll({petrov, sidorov}));
        add();
        add();

        QCOMPARE(dialogs.opened(), QStringList(2, "frmChoicePerson"));
        QCOMPARE(messages.texts(), warnings);
        // Builds the row expected for a person. The persons' grid has eight columns, with the
        // result preset to "Сдано" and document and register number empty; the commission's grid
        // has four and shows no personnel number.
        auto row = [persons](const TChosenPerson &person, int number) {
            return persons ? QString("%1|%2|%3|%4|%5|Сдано||")
                                 .arg(person.ID)
                                 .arg(number)
                                 .arg(person.TblNum, person.Name, person.Profession)
                           : QString("%1|%2|%3|%4").arg(person.ID).arg(number).arg(person.Name, person.Profession);
        };
        const StringGrid *shown = control<StringGrid>(&editor, qPrintable(grid));
        QCOMPARE(bodyRows(shown), (QStringList{row(ivanov, 1), row(petrov, 2), row(sidorov, 3)}));
        // The person added last becomes the current row. With the heading as row 0, the third
        // person is at row 3.
        QCOMPARE(shown->currentRow(), 3);
    }

    // The chooser opens on the protocol's division, or on all divisions when
    // the protocol has none; the division picked there does not stay.
    void chooserOpensOnTheProtocolsDivision_data()
    {
        QTest::addColumn<bool>("withDivision");
        QTest::newRow("protocol of workshop 2") << true;
        QTest::newRow("organization without divisions") << false;
    }
    void chooserOpensOnTheProtocolsDivision()
    {
        QFETCH(bool, withDivision);
        if (!withDivision)
            m_db->exec("DELETE FROM tblDivisions");
        TfrmProtocol editor;
        if (withDivision)
            control<QComboBox>(&editor, "cmbDivisions")->setCurrentText("Цех 2");
        QStringList shown;
        ScriptedDialogs dialogs;
        // Runs in place of the user: it notes the division the chooser opened with and rejects it,
        // so nobody is added and no duplicate warning can arise.
        auto look = [&shown](QDialog &chooser) {
            shown << control<QComboBox>(&chooser, "cmbDivisions")->currentText();
            return int(QDialog::Rejected);
        };
        dialogs.then(look);
        dialogs.then(look);
        editor.btnAddPersonClick();
        editor.btnAddMemberClick();
        const QString division = withDivision ? "Цех 2" : "Все подразделения";
        QCOMPARE(shown, (QStringList{division, division}));
        QCOMPARE(CurrentDivisionID, qint64(0));
    }

    void commissionMemberIsAddedOnceWithItsProfessionAsPosition()
    {
        ScriptedMessages messages;
        TfrmProtocol editor;
        ScriptedDialogs dialogs;
        dialogs.then(choosing(m_sidorov, "Сидоров Олег Ильич", "", "Мастер"));
        dialogs.then(choosing(m_orlova, "Орлова Анна Юрьевна", "", "Инженер"));
        dialogs.then(choosing(m_sidorov, "Сидоров Олег Ильич", "", "Мастер"));
        // Each click uses up one queued choice. The third offers Сидоров again, which gives the
        // warning and no third row.
        for (int click = 0; click < 3; ++click)
            editor.btnAddMemberClick();
        QCOMPARE(messages.texts(), QStringList{"\"Сидоров Олег Ильич\" уже есть в списке!"});
        QCOMPARE(bodyRows(control<StringGrid>(&editor, "sgdCommission")),
                 (QStringList{QString("%1|1|Сидоров Олег Ильич|Мастер").arg(m_sidorov),
                              QString("%1|2|Орлова Анна Юрьевна|Инженер").arg(m_orlova)}));
    }

    void removedPersonLosesTheRowOnSaving_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void removedPersonLosesTheRowOnSaving()
    {
        QFETCH(bool, answer);
        const qint64 id = storedProtocol();
        const QStringList before = m_db->items(id);
        ScriptedMessages messages;
        messages.answerQuestions({answer});
        CurrentProtocolID = id;
        TfrmProtocol editor;
        // The cell is given as column, then row: column 3 is the name and row 1 the first person.
        // The button acts on the current row.
        control<StringGrid>(&editor, "sgdPersons")->setCurrentCell(3, 1);
        editor.btnDelPersonClick();
        QCOMPARE(messages.texts(), QStringList{"Удалить сотрудника \"Иванов Иван Иванович\"?"});
        QCOMPARE(messages.shown().first().kind, MessageKind::Question);
        editor.btnOkClick();

        const QStringList after = m_db->items(id);
        // items() lists Иванов first, so dropping the first element gives what has to remain after
        // a Yes. After a No the save must leave the same rows as before.
        QCOMPARE(after, answer ? before.mid(1) : before);
        // Петров has moved up from row 2 to row 1, and his running number has to follow.
        if (answer)
            QCOMPARE(control<StringGrid>(&editor, "sgdPersons")->cell(1, 1), QString("1")); // renumbered
    }

    void removingAMemberAsksByName()
    {
        const qint64 id = storedProtocol();
        ScriptedMessages messages;
        messages.answerQuestions({true});
        CurrentProtocolID = id;
        TfrmProtocol editor;
        // Row 2 is the second member, and column 2 holds the name in this grid, as it has no
        // column for a personnel number.
        control<StringGrid>(&editor, "sgdCommission")->setCurrentCell(2, 2);
        editor.btnDelMemberClick();
        QCOMPARE(messages.texts(), QStringList{"Удалить члена комиссии \"Орлова Анна Юрьевна\"?"});
        QCOMPARE(bodyRows(control<StringGrid>(&editor, "sgdCommission")),
                 QStringList{QString("%1|1|Сидоров Олег Ильич|Мастер").arg(m_sidorov)});
    }

    void refusedSaveLeavesTheStoredProtocolAndTheEditorOpen()
    {
        const qint64 id = storedProtocol();
        const QString header = m_db->header(id);
        const QStringList items = m_db->items(id);
        // The trigger is created after the protocol is stored, as it would refuse the fixture's
        // own rows too. It lets the header be written and stops the save at the rows, so the
        // header checked below stays the same only if both belong to one transaction.
        m_db->exec("CREATE TRIGGER refuseItems BEFORE INSERT ON tblItemsProtocols "
                   "BEGIN SELECT RAISE(ABORT, 'строки протокола не принимаются'); END");
        ScriptedMessages messages;
        CurrentProtocolID = id;
        TfrmProtocol editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QLineEdit *number = control<QLineEdit>(&editor, "txtNumProtocol");
        number->setText("99");
        // With a real click the failure arrives as an error message. A direct call of btnOkClick,
        // as in refusedNewProtocolLeavesNoHeader, lets the AppError through to the caller.
        QTest::mouseClick(control<QPushButton>(&editor, "btnOk"), Qt::LeftButton);

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(messages.texts().first().contains("строки протокола не принимаются"));
        QVERIFY(editor.isVisible());
        QCOMPARE(number->text(), QString("99"));
        // The editor still belongs to the stored protocol, so a later save can write to the same
        // ID.
        QCOMPARE(CurrentProtocolID, id);
        QCOMPARE(m_db->header(id), header);
        QCOMPARE(m_db->items(id), items);
    }

    // Two engineers on one database: a protocol whose header or rows someone
    // else changed after the editor opened it is not written over.
    void anotherUsersChangeIsNotOverwritten_data()
    {
        QTest::addColumn<QString>("otherUser");
        QTest::newRow("header") << "UPDATE tblProtocols SET prtNum = '13'";
        // The cases cover the header, a changed row and a missing row, so comparing the header or
        // the number of rows alone would not find all three. The statements name no protocol
        // because the table holds just one.
        QTest::newRow("a result") << "UPDATE tblItemsProtocols SET itprResult = 'Не сдано' WHERE itprComMember = 0";
        QTest::newRow("a row removed") << "DELETE FROM tblItemsProtocols WHERE itprComMember = 1";
    }

    void anotherUsersChangeIsNotOverwritten()
    {
        QFETCH(QString, otherUser);
        const qint64 id = storedProtocol();
        ScriptedMessages messages;
        CurrentProtocolID = id;
        TfrmProtocol editor;
        editor.show();
        QLineEdit *number = control<QLineEdit>(&editor, "txtNumProtocol");
        number->setText("99");
        // The change comes after the editor has read the protocol and before it saves, which is
        // the moment the check is for.
        m_db->exec(otherUser);
        // Header and rows are noted after the other user's change, since that is the state which
        // must survive the refused save.
        const QString header = m_db->header(id);
        const QStringList items = m_db->items(id);
        QTest::mouseClick(control<QPushButton>(&editor, "btnOk"), Qt::LeftButton);

        QVERIFY2(onlyRowChangedRefusal(messages), qPrintable(messages.texts().join('\n')));
        QVERIFY(editor.isVisible());
        QCOMPARE(number->text(), QString("99"));
        QCOMPARE(m_db->header(id), header);
        QCOMPARE(m_db->items(id), items);
    }

    void refusedNewProtocolLeavesNoHeader()
    {
        // Here the header is a new row, so rolling back must remove it altogether. The global has
        // to stay 0, or it would name a protocol that does not exist.
        m_db->exec("CREATE TRIGGER refuseItems BEFORE INSERT ON tblItemsProtocols "
                   "BEGIN SELECT RAISE(ABORT, 'нет'); END");
        TfrmProtocol editor;
        fillNewProtocol(editor);
        QVERIFY_THROWS_EXCEPTION(AppError, editor.btnOkClick());
        QCOMPARE(protocolCount(), 0);
        QCOMPARE(CurrentProtocolID, qint64(0));
        QCOMPARE(editor.result(), 0);
    }

    void resultEditorOffersOnlyPassedOrFailed()
    {
        TfrmProtocol editor;
        StringGrid *persons = control<StringGrid>(&editor, "sgdPersons");
        fillNewProtocol(editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto *editing = qobject_cast<GridCellEditing *>(persons->itemDelegate());
        QVERIFY(editing);
        QCOMPARE(editing->editCell(3, 1), nullptr); // the name is read-only

        // editCell takes column and row: 5 is the result and 6 the document. It returns the editor
        // widget it opened, or null for a cell that may not be edited.
        auto *result = qobject_cast<QComboBox *>(editing->editCell(5, 1));
        QVERIFY(result);
        QVERIFY(!result->isEditable());
        QCOMPARE(result->count(), 2);
        QCOMPARE((QStringList{result->itemText(0), result->itemText(1)}), (QStringList{"Сдано", "Не сдано"}));
        result->setCurrentIndex(1);
        // QComboBox emits activated only for a choice made by the user, so the test emits it
        // itself after setting the index.
        emit result->activated(1);
        QCOMPARE(persons->cell(5, 1), QString("Не сдано"));

        auto *document = qobject_cast<QLineEdit *>(editing->editCell(6, 1));
        QVERIFY(document);
        QTest::keyClicks(document, "No 5");
        QTest::keyClick(document, Qt::Key_Return);
        QCOMPARE(persons->cell(6, 1), QString("No 5"));
        QCOMPARE(editor.result(), 0); // Enter finished the cell, not the dialog

        // Escape throws away what was typed into the cell, so the document entered before stays.
        auto *abandoned = qobject_cast<QLineEdit *>(editing->editCell(6, 1));
        QTest::keyClicks(abandoned, "x");
        QTest::keyClick(abandoned, Qt::Key_Escape);
        QCOMPARE(persons->cell(6, 1), QString("No 5"));
    }

    // The number the register gave is typed into the person's row, written
    // with the protocol and shown again; a copy of the protocol is a new
    // test and starts without it.
    void registerNumberIsTypedIntoThePersonsRow()
    {
        const qint64 source = storedProtocol();
        CurrentProtocolID = source;
        {
            TfrmProtocol editor;
            StringGrid *persons = control<StringGrid>(&editor, "sgdPersons");
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            persons->setCurrentCell(7, 2);
            QTest::keyClick(persons, Qt::Key_F2);
            // Grid rows count the heading and model rows do not: grid row 2, the cell made current
            // above, is model row 1.
            auto *number = qobject_cast<QLineEdit *>(persons->indexWidget(persons->gridModel()->index(1, 7)));
            QVERIFY(number);
            // The spaces around the number are typed on purpose; the stored value below has none.
            QTest::keyClicks(number, " 2024-0017 ");
            QTest::keyClick(number, Qt::Key_Return);
            QTest::mouseClick(control<QPushButton>(&editor, "btnOk"), Qt::LeftButton);
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        // The register number is read straight from the table, ordered by ID, and shows that the
        // number went to Петров and to nobody else.
        QCOMPARE(m_db->rows("SELECT itprIDPerson, IFNULL(itprRegisterNum, '') FROM tblItemsProtocols "
                            "WHERE itprIDProtocol = ?1 ORDER BY itprID",
                            {source}),
                 (QStringList{QString("%1|").arg(m_ivanov), QString("%1|2024-0017").arg(m_petrov),
                              QString("%1|").arg(m_sidorov), QString("%1|").arg(m_orlova)}));

        CurrentProtocolID = source;
        TfrmProtocol reopened;
        QCOMPARE(control<StringGrid>(&reopened, "sgdPersons")->cell(7, 2), QString("2024-0017"));
        reopened.reject();
        // The same protocol is now opened as a copy. Its register number has to be empty although
        // the stored row has one.
        CurrentProtocolID = -source;
        TfrmProtocol copy;
        QCOMPARE(control<StringGrid>(&copy, "sgdPersons")->cell(7, 2), QString());
    }

    void savingTakesWhatAnOpenCellEditorHolds()
    {
        TfrmProtocol editor;
        StringGrid *persons = control<StringGrid>(&editor, "sgdPersons");
        fillNewProtocol(editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        persons->setCurrentCell(6, 1);
        QTest::keyClick(persons, Qt::Key_F2);
        // No Return is pressed in this cell editor, so its text is not in the grid yet when btnOk
        // is clicked. Saving has to take it over first, or the document would be stored empty.
        auto *document = qobject_cast<QLineEdit *>(persons->indexWidget(persons->gridModel()->index(0, 6)));
        QVERIFY(document);
        QTest::keyClicks(document, "No 7");
        QTest::mouseClick(control<QPushButton>(&editor, "btnOk"), Qt::LeftButton);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->items(CurrentProtocolID), QStringList{QString("%1|0|Слесарь|Сдано|No 7").arg(m_ivanov)});
    }

    // Shows the editor and types into the first person's document cell,
    // whose editor stays open.
    static void typeDocumentNumber(TfrmProtocol &editor, const QString &number)
    {
        editor.show();
        // The helper asks QApplication for the focus widget below, and that needs an active window
        // and not just a visible one.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        StringGrid *persons = control<StringGrid>(&editor, "sgdPersons");
        persons->setFocus();
        persons->setCurrentCell(6, 1);
        QTest::keyClick(persons, Qt::Key_F2);
        auto *document = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(document);
        // The cell may already hold a document, such as "Удостоверение 5" from storedProtocol, and
        // the typed number has to replace it and not follow it.
        document->selectAll();
        typeText(document, number);
    }

    // A hurried user types a document number and clicks the next person:
    // the number stays in its cell.
    void cellTypedInIsKeptWhenAnotherRowIsClicked()
    {
        CurrentProtocolID = storedProtocol();
        TfrmProtocol editor;
        StringGrid *persons = control<StringGrid>(&editor, "sgdPersons");
        typeDocumentNumber(editor, "No 8");
        // Model row 1 is grid row 2, the second person. The click takes the current row away from
        // the open cell editor.
        QTest::mouseClick(persons->viewport(), Qt::LeftButton, {},
                          persons->visualRect(persons->model()->index(1, 3)).center());
        QCOMPARE(persons->currentRow(), 2);
        QCOMPARE(persons->cell(6, 1), QString("No 8"));
    }

    // Closed while a cell editor is open, what it holds is part of the work.
    void closingWithACellStillOpenAsks()
    {
        CurrentProtocolID = storedProtocol();
        TfrmProtocol editor;
        typeDocumentNumber(editor, "No 9");
        ScriptedMessages messages;
        messages.answerWithCancel({Answer::Yes});
        // The text sits only in the open cell editor, so the check for changes has to look there
        // as well. The Yes then saves it, and the window closes.
        editor.close();
        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        QVERIFY(!editor.isVisible());
        QVERIFY(m_db->items(CurrentProtocolID).first().endsWith("|No 9"));
    }

    void rightClickSelectsTheRowUnlessAModifierIsHeld()
    {
        const qint64 id = storedProtocol();
        CurrentProtocolID = id;
        TfrmProtocol editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        StringGrid *grid = control<StringGrid>(&editor, "sgdPersons");
        grid->setCurrentCell(3, 1);
        // Takes a model row, counted without the heading, so centre(1) lies in grid row 2.
        const auto centre = [grid](int modelRow) {
            return grid->visualRect(grid->model()->index(modelRow, 3)).center();
        };
        // With Shift held the right click leaves the current row at 1; the same click without a
        // modifier moves it to 2.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::ShiftModifier, centre(1));
        QCOMPARE(grid->currentRow(), 1);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, centre(1));
        QCOMPARE(grid->currentRow(), 2);
    }

    void commissionTabShowsTheChairmanWarning()
    {
        TfrmProtocol editor;
        QTabWidget *pages = control<QTabWidget>(&editor, "pgcProtocol");
        const QLabel *warning = control<QLabel>(&editor, "lblWarning");
        pages->setCurrentWidget(control<QWidget>(&editor, "tbsComissions"));
        // The editor is never shown here, so isVisible() would be false on both tabs. isVisibleTo
        // tells whether the label would be seen if the editor were.
        QVERIFY(warning->isVisibleTo(&editor));
        QCOMPARE(warning->text(), QString("Внимание! Первый член комиссии является председателем!"));
        pages->setCurrentWidget(control<QWidget>(&editor, "tbsPersonals"));
        QVERIFY(!warning->isVisibleTo(&editor));
    }

    void buttonsStayWhereTheyAreOnEitherTab()
    {
        TfrmProtocol editor;
        editor.show();
        QTabWidget *pages = control<QTabWidget>(&editor, "pgcProtocol");
        // Positions are mapped to the editor, because a button's own coordinates are relative to
        // its parent and would hide a move of the panel around it.
        auto placeOf = [&editor](const char *name) {
            const QPushButton *button = control<QPushButton>(&editor, name);
            return QRect(button->mapTo(&editor, QPoint()), button->size());
        };
        auto placesAfterShowing = [&](const char *tab) {
            pages->setCurrentWidget(control<QWidget>(&editor, tab));
            // Layouts are normally redone later, from the event loop. Activating them here makes
            // the positions current before they are read.
            editor.layout()->activate();
            control<QWidget>(&editor, "pnlBottomProtocol")->layout()->activate();
            return QList<QRect>{placeOf("btnOk"), placeOf("btnClose")};
        };
        // The positions are compared on the way to the other tab and back again, as a shift could
        // also appear on returning.
        const QList<QRect> onPersons = placesAfterShowing("tbsPersonals");
        QCOMPARE(placesAfterShowing("tbsComissions"), onPersons);
        QCOMPARE(placesAfterShowing("tbsPersonals"), onPersons);
    }

    // The editor waits for the print program, as the preview blocks, but it
    // goes on handling its events meanwhile; a tab clicked then is dropped,
    // not switched to once the preview is closed.
    void clicksWhilePrintingAreDropped()
    {
        QVERIFY(QDir().mkpath(m_db->folder().filePath("temples")) && QDir().mkpath(m_db->folder().filePath("reports")));
        // Printing reads its page templates from the temples folder of the test's own data folder,
        // so three short pages are written there first.
        for (const char *name : {"protocol_header.html", "protocol_comission.html", "protocol_footer.html"}) {
            QFile page(m_db->folder().filePath(QStringLiteral("temples/") + name));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("<p>$Comission</p>");
        }
        QVERIFY(QFile::copy(TYPESET_STAND_IN, executablePath(AppSetings.AppPath, "Typeset")));
        const QString release = DataFolder::of(AppSetings.AppPath) + "release";

        ScriptedMessages messages;
        TfrmProtocol editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTabWidget *pages = control<QTabWidget>(&editor, "pgcProtocol");
        bool printing = true;
        bool handledWhilePrinting = false;
        // The timer is queued before the button is clicked and can fire only where events are
        // handled. If printing did not handle them, it would fire in processEvents below, with
        // printing already false, and handledWhilePrinting would stay false.
        QTimer::singleShot(0, &editor, [&] {
            handledWhilePrinting = printing;
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
            // Opening the temporary QFile creates an empty file, which is closed again at the end
            // of the statement. It comes after the tab click, so that click falls within the
            // printing.
            QFile(release).open(QIODevice::WriteOnly);
        });
        // The call returns once printing is over, which is why the flag can be cleared on the next
        // line.
        control<QPushButton>(&editor, "btnPrint")->click();
        printing = false;
        // A click that had been kept back would be delivered here, and the check of the current
        // tab below would then fail.
        QCoreApplication::processEvents();

        QCOMPARE(messages.texts().join('|'), QString());
        QVERIFY(handledWhilePrinting);
        QCOMPARE(pages->currentWidget(), control<QWidget>(&editor, "tbsPersonals"));
        // The same click at the same place now switches the tab, which shows that the earlier one
        // was dropped and had not simply missed.
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
        QCOMPARE(pages->currentWidget(), control<QWidget>(&editor, "tbsComissions"));
    }

    void closingWritesNothing()
    {
        const qint64 id = storedProtocol();
        // The copy gets a number and is then closed with No. The global is 0, as the constructor
        // left it, and the source remains the only protocol in the table.
        CurrentProtocolID = -id;
        TfrmProtocol editor;
        control<QLineEdit>(&editor, "txtNumProtocol")->setText("13");
        ScriptedMessages messages;
        messages.answerWithCancel({Answer::No});
        control<QPushButton>(&editor, "btnClose")->click();
        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        QCOMPARE(editor.result(), int(QDialog::Rejected));
        QCOMPARE(CurrentProtocolID, qint64(0));
        QCOMPARE(protocolCount(), 1);
    }
};

ORVEN_TEST_MAIN(TestProtocolEditor)
#include "tst_protocol_editor.moc"
