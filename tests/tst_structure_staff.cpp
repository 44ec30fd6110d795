// The staff list of the structure page and the person chooser.

#include "controls.h"
#include "programstate.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "structure/mdlchoiceperson.h"
#include "structure/pagestructura.h"
#include "testmain.h"
#include "tst_structure_fixture.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace Orven02;

namespace {

// Tests the staff list of the structure page and the dialog that picks a person, against a small
// organization that init writes afresh. The tests press the real controls, then compare grid
// texts, table rows, status lines and messages. Program-wide variables link the parts:
// CurrentDivisionID is the filter a list is loaded with, while CurrentPersonID, ChoicePersonRow
// and similar ones carry a choice out of a dialog. They therefore have to be set before the load
// or the dialog they steer, and scripted answers have to be queued before the click that needs
// them.
QStringList column(const DataGrid *grid, const QString &field)
{
    QStringList texts;
    // Goes through the loaded rows in grid order, so comparing the result checks the sorting as
    // well as the texts. A grid without rows gives an empty list.
    for (int row = 0; row < grid->rowCountLoaded(); ++row)
        texts << grid->text(row, field);
    return texts;
}

} // namespace

// Qt Test runs all tests on this one object and calls init and cleanup around each of them, or
// around each row when the test has a _data twin. Anything kept in a member or a program-wide
// variable would reach the next test unless those two reset it.
class TestStaff : public QObject {
    Q_OBJECT

    DataGrid *persons() const { return control<DataGrid>(m_page.get(), "dbgPerson"); }

private slots:
    // Sorted by full name, the four persons of the current organization take rows 0 to 3: Иванов,
    // Иванова, Петров, Сидоров. The row numbers used in the tests below rest on this order, so
    // another person added here would shift them.
    void init()
    {
        resetProgramState();
        m_db = std::make_unique<StructureDatabase>();
        m_workshop1 = m_db->division("Цех 1");
        m_site = m_db->division("Участок 1.1", m_workshop1);
        m_workshop2 = m_db->division("Цех 2");
        m_fitter = m_db->profession("Слесарь");
        m_ivanov = m_db->person("Иванов", "Сергей", "Петрович", m_workshop1, m_fitter, "101");
        // An empty patronymic leaves a space at the end of the full name, which is why the
        // expected texts read "Петров Иван " and not "Петров Иван". Profession 0 is shown as an
        // empty text.
        m_petrov = m_db->person("Петров", "Иван", "", m_workshop1, 0, "102");
        m_ivanova = m_db->person("Иванова", "Анна", "", m_site, m_fitter, "103");
        m_sidorov = m_db->person("Сидоров", "Олег", "", m_workshop2, 0, "104");
        // A fifth person belongs to another organization but carries the id of Цех 1. A list
        // filtered by division alone would show him, so his absence from the expected names proves
        // that the organization is checked too.
        const qint64 otherOrg = m_db->insert("INSERT INTO tblOrganizations (orgShortName) VALUES ('Другая')", {});
        m_db->exec("INSERT INTO tblPersons (perOrgID, perDivisionID, perLastName, perFirstName) "
                   "VALUES (?1, ?2, 'Иванов', 'Чужой')",
                   {otherOrg, m_workshop1});
        m_page = std::make_unique<PageStructura>(m_frame);
        m_page->setDatabase(m_db->path());
    }
    // The page goes before the database it was opened on. The frame is a plain member that lives
    // through all tests, so its status lines are emptied here; otherwise tests that compare the
    // whole list would see lines from earlier ones.
    void cleanup()
    {
        m_page.reset();
        m_db.reset();
        m_frame.statuses.clear();
    }

    void listShowsTheDivisionsOwnPersons_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("whole organization") << ""
                                            << QStringList{"Иванов Сергей Петрович", "Иванова Анна ", "Петров Иван ",
                                                           "Сидоров Олег "};
        QTest::newRow("division without its sub-division")
            << "Цех 1" << QStringList{"Иванов Сергей Петрович", "Петров Иван "};
        QTest::newRow("sub-division") << "Участок 1.1" << QStringList{"Иванова Анна "};
    }
    void listShowsTheDivisionsOwnPersons()
    {
        QFETCH(QString, division);
        QFETCH(QStringList, names);
        // The id is looked up by title because _data functions run before init and cannot know the
        // ids of the rows it will insert.
        CurrentDivisionID = m_db->integer("SELECT divID FROM tblDivisions WHERE divTitle = ?1", {division});
        m_page->LoadPersons();
        QCOMPARE(column(persons(), "perFIO"), names);
        // A fresh load puts the current row on the first person.
        QCOMPARE(persons()->currentRowIndex(), 0);
    }

    void listCarriesNumberProfessionAndDivision()
    {
        m_page->LoadPersons();
        // The columns are read in name order, not in number order: Иванова with 103 stands before
        // Петров with 102. All three comparisons list the persons in that same order.
        QCOMPARE(column(persons(), "perTblNum"), (QStringList{"101", "103", "102", "104"}));
        QCOMPARE(column(persons(), "fProfession"), (QStringList{"Слесарь", "Слесарь", "", ""}));
        QCOMPARE(column(persons(), "fDivision"), (QStringList{"Цех 1", "Участок 1.1", "Цех 1", "Цех 2"}));
    }

    // With organization id 0, LoadPersons leaves the grid as it was and does not empty it: the
    // four rows of the first load are still there after the second call.
    void withoutOrganizationTheListStays()
    {
        m_page->LoadPersons();
        AppSetings.Organization.ID = 0;
        m_page->LoadPersons();
        QCOMPARE(persons()->rowCountLoaded(), 4);
    }

    // The button and the menu action have to agree at each step: both off at the start, both on
    // after one letter, both off again once the box is cleared.
    void searchIsPossibleOnlyWithText()
    {
        QToolButton *search = control<QToolButton>(m_page.get(), "btnSearch");
        const QAction *menu = control<QAction>(m_page.get(), "mnuFindPerson");
        QVERIFY(!search->isEnabled());
        QVERIFY(!menu->isEnabled());
        control<QLineEdit>(m_page.get(), "txtFindPersons")->setText("и");
        QVERIFY(search->isEnabled());
        QVERIFY(menu->isEnabled());
        control<QLineEdit>(m_page.get(), "txtFindPersons")->clear();
        QVERIFY(!search->isEnabled());
        QVERIFY(!menu->isEnabled());
    }

    // The text is compared with the beginning of the full name. "иван" fits both Иванов and
    // Иванова and stops at the first, row 0; "петров и" runs over into the first name and finds
    // row 2; "Сергей" stands in the middle of a name and finds nobody. Row -1 marks a search that
    // fails.
    void searchFindsTheStartOfAFullNameIgnoringCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::newRow("lower case") << "иван" << 0;
        QTest::newRow("upper case") << "ИВАНОВА" << 1;
        QTest::newRow("last and first name") << "петров и" << 2;
        QTest::newRow("a first name only") << "Сергей" << -1;
        QTest::newRow("nobody") << "Яковлев" << -1;
    }
    void searchFindsTheStartOfAFullNameIgnoringCase()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        ScriptedMessages messages;
        // The search starts from a list narrowed to Цех 2, which holds Сидоров alone. Finding
        // Иванов at row 0 is possible only if the search first drops this filter and loads all
        // four persons.
        CurrentDivisionID = m_workshop2;
        m_page->LoadPersons();
        control<QLineEdit>(m_page.get(), "txtFindPersons")->setText(text);
        control<QToolButton>(m_page.get(), "btnSearch")->click();

        // Whatever the filter was, the search lists the whole organization.
        QCOMPARE(persons()->rowCountLoaded(), 4);
        QCOMPARE(CurrentDivisionID, qint64(0));
        QCOMPARE(messages.texts(), row < 0 ? QStringList{"Запись не найдена!"} : QStringList());
        // After a failed search the current row is 0, as after any fresh load, so the expected -1
        // is raised to 0 here.
        QCOMPARE(persons()->currentRowIndex(), std::max(row, 0));
    }

    void newPersonWithoutOrganizationIsRefused()
    {
        AppSetings.Organization.ID = 0;
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        m_page->tbntNewPersonClick();
        QCOMPARE(messages.texts(), QStringList{"Не выбрана текущая организация!"});
        // ScriptedDialogs notes the name of a dialog even when no action is queued for it, so an
        // empty list proves that the card was not opened at all.
        QVERIFY(dialogs.opened().isEmpty());
    }

    void newPersonIsListedWithTheFilterKept()
    {
        CurrentDivisionID = m_workshop2;
        m_page->LoadPersons();
        // The list was loaded for Цех 2, and the variable is changed afterwards. The reload after
        // saving has to use the filter of the last load: with 0 it would list the whole
        // organization, yet just Абрамов and Сидоров, both of Цех 2, are expected.
        CurrentDivisionID = 0;
        ScriptedDialogs dialogs;
        QStringList statusDuringCard;
        dialogs.then([&](QDialog &card) {
            // The status lines are copied while the card is open, because "Готово" is added once
            // it closes and the moment could not be checked later.
            statusDuringCard = m_frame.statuses;
            control<QLineEdit>(&card, "txtLastName")->setText("Абрамов");
            control<QLineEdit>(&card, "txtFirstName")->setText("Илья");
            chooseItem(control<QComboBox>(&card, "cmbDivisions"), "Цех 2");
            control<QComboBox>(&card, "cmbProfessions")->setCurrentIndex(0);
            control<QPushButton>(&card, "btnOk")->click();
            // The handler has to return what the card itself decided, since the command receives
            // this value as the outcome of the dialog. A refused save would thus not be passed off
            // as an accepted one.
            return card.result();
        });
        control<QToolButton>(m_page.get(), "tbntNewPerson")->click();

        QCOMPARE(dialogs.opened(), QStringList{"frmPerson"});
        QCOMPARE(statusDuringCard, QStringList{"Добавить сотрудника..."});
        QCOMPARE(m_frame.statuses.last(), QString("Готово"));
        QCOMPARE(column(persons(), "perFIO"), (QStringList{"Абрамов Илья ", "Сидоров Олег "}));
    }

    // The division chosen in the tree is where a new person mostly works;
    // nobody's birth date is known in advance, so none is stored unless typed.
    void newPersonStartsInTheTreesDivisionWithoutABirthDate_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("division");
        QTest::newRow("a division") << "Цех 2" << "Цех 2";
        QTest::newRow("the organization") << "ООО \"Север\"" << "";
    }
    void newPersonStartsInTheTreesDivisionWithoutABirthDate()
    {
        QFETCH(QString, node);
        QFETCH(QString, division);
        m_page->LoadPersons();
        m_page->LoadDivisionTree();
        auto *tree = control<QTreeWidget>(m_page.get(), "trvDivisions");
        // MatchRecursive is needed because divisions lie below the organization's node, and a
        // plain search looks at top-level items alone. The size check that follows keeps first()
        // from being called on an empty list and makes sure that the title is not ambiguous.
        const QList<QTreeWidgetItem *> nodes = tree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(nodes.size(), 1);
        tree->setCurrentItem(nodes.first());
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        QString shownDivision;
        bool birthDateBlank = false;
        dialogs.then([&](QDialog &card) {
            // What the card proposes is read before anything is typed, as the next steps overwrite
            // the division. With the organization's node selected it proposes none, so the test
            // picks Цех 2 in both cases, and the saved row is the same for both.
            shownDivision = control<QComboBox>(&card, "cmbDivisions")->currentText();
            birthDateBlank = control<DateBox>(&card, "dteBirthDate")->isBlank();
            control<QLineEdit>(&card, "txtLastName")->setText("Абрамов");
            control<QLineEdit>(&card, "txtFirstName")->setText("Илья");
            chooseItem(control<QComboBox>(&card, "cmbDivisions"), "Цех 2");
            control<QComboBox>(&card, "cmbProfessions")->setCurrentIndex(0);
            control<QPushButton>(&card, "btnOk")->click();
            return card.result();
        });
        control<QToolButton>(m_page.get(), "tbntNewPerson")->click();

        QCOMPARE(shownDivision, division);
        QVERIFY(birthDateBlank);
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));
        // IFNULL turns a missing birth date into the word none, and the columns of a row are
        // joined by a bar. The expected text is therefore the id of Цех 2 followed by "|none".
        QCOMPARE(m_db->rows("SELECT perDivisionID, IFNULL(perBirthDay, 'none') FROM tblPersons "
                            "WHERE perLastName = 'Абрамов'"),
                 QStringList{QString::number(m_workshop2) + "|none"});
        // The division handed to the card does not outlive the command; left set, it could turn up
        // as the proposal for a later person.
        QCOMPARE(NewPersonDivisionID, qint64(0));
    }

    // The position is kept, not the person. Иванова on row 1 becomes Яковлева and sorts to row 3,
    // while the current row stays 1, where Петров now stands.
    void editReturnsToTheSameRowNumber()
    {
        m_page->LoadPersons();
        persons()->setCurrentRowIndex(1);
        ScriptedDialogs dialogs;
        qint64 opened = 0;
        dialogs.then([&](QDialog &card) {
            // CurrentPersonID tells the card whom to show, so it is read while the card is open.
            opened = CurrentPersonID;
            control<QLineEdit>(&card, "txtLastName")->setText("Яковлева");
            control<QPushButton>(&card, "btnOk")->click();
            return card.result();
        });
        control<QToolButton>(m_page.get(), "tbtnEditPerson")->click();

        QCOMPARE(opened, m_ivanova);
        QCOMPARE(m_frame.statuses, (QStringList{"Изменить запись о сотруднике...", "Готово"}));
        QCOMPARE(column(persons(), "perFIO"),
                 (QStringList{"Иванов Сергей Петрович", "Петров Иван ", "Сидоров Олег ", "Яковлева Анна "}));
        QCOMPARE(persons()->currentRowIndex(), 1);
    }

    // In a division without persons both commands return before they ask, open or report anything.
    // The handlers are called directly, so the check does not depend on whether the buttons are
    // enabled.
    void editAndDeleteNeedARow()
    {
        CurrentDivisionID = m_db->division("Пустой отдел");
        m_page->LoadPersons();
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        m_page->tbtnEditPersonClick();
        m_page->tbtnDeletePersonClick();
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(dialogs.opened().isEmpty());
        QVERIFY(m_frame.statuses.isEmpty());
    }

    // Петров has one licence and two protocol rows, one of them with itprComMember set, and all of
    // them have to go. The licence and protocol row of Сидоров and the protocol itself have to
    // stay, which shows that the deletion is limited to the person's id.
    void deleteRemovesThePersonWithDocumentsAndProtocolRows()
    {
        const qint64 protocol = m_db->insert("INSERT INTO tblProtocols (prtOrgID, prtNum) VALUES (?1, '5')",
                                             {m_db->orgID()});
        const QString item = "INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprComMember) "
                             "VALUES (?1, ?2, ?3)";
        m_db->insert(item, {protocol, m_petrov, 0});
        m_db->insert(item, {protocol, m_petrov, 1});
        m_db->insert(item, {protocol, m_sidorov, 0});
        const QString licence = "INSERT INTO tblLicences (licPersID, licNumDoc) VALUES (?1, ?2)";
        m_db->insert(licence, {m_petrov, "1"});
        m_db->insert(licence, {m_sidorov, "2"});
        // Makes Петров the divRespPerson of Цех 1. The deletion leaves this column alone: the
        // check near the end still expects his id there.
        m_db->exec("UPDATE tblDivisions SET divRespPerson = ?1 WHERE divID = ?2", {m_petrov, m_workshop1});
        CurrentDivisionID = m_workshop1;
        m_page->LoadPersons();
        // The list shows Цех 1, where row 1 is Петров, while the variable already says whole
        // organization, where row 1 would be Иванова. The command has to take the person from the
        // grid as it is shown.
        CurrentDivisionID = 0;
        persons()->setCurrentRowIndex(1);
        ScriptedMessages messages;
        // One answer for each click: the first refuses, the second confirms. The refusal must not
        // reload the list, because the second click relies on row 1 still being Петров.
        messages.answerQuestions({false, true});

        control<QToolButton>(m_page.get(), "tbtnDeletePerson")->click();
        QCOMPARE(messages.texts(), QStringList{"Удалить запись о сотруднике:\n\"Петров Иван \"?\n"
                                               "ВНИМАНИЕ! Будут удалены данные о сотруднике из всех таблиц!\n"
                                               "Данную операцию нельзя отменить!"});
        // The pair of status lines appears for a refused question too, so the status returns to
        // "Готово" whichever way the question is answered.
        QCOMPARE(m_frame.statuses, (QStringList{"Удаление записи о сотруднике...", "Готово"}));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblPersons WHERE perID = ?1", {m_petrov}), 1);

        control<QToolButton>(m_page.get(), "tbtnDeletePerson")->click();
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblPersons WHERE perID = ?1", {m_petrov}), 0);
        QCOMPARE(m_db->rows("SELECT licNumDoc FROM tblLicences"), QStringList{"2"});
        QCOMPARE(m_db->rows("SELECT itprIDPerson FROM tblItemsProtocols"), QStringList{QString::number(m_sidorov)});
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblProtocols"), 1);
        QCOMPARE(m_db->integer("SELECT divRespPerson FROM tblDivisions WHERE divID = ?1", {m_workshop1}), m_petrov);
        // Reloaded with the filter CurrentDivisionID holds: the whole organization.
        QCOMPARE(column(persons(), "perFIO"),
                 (QStringList{"Иванов Сергей Петрович", "Иванова Анна ", "Сидоров Олег "}));
    }

    void refusedDeleteLeavesEverything()
    {
        m_db->insert("INSERT INTO tblLicences (licPersID, licNumDoc) VALUES (?1, '1')", {m_petrov});
        m_db->insert("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson) VALUES (1, ?1)", {m_petrov});
        // The trigger makes SQLite abort the deletion of protocol rows. The person and his licence
        // have to survive as well, so the tables are cleared as one unit: whatever was deleted
        // before the failure is taken back.
        m_db->exec("CREATE TRIGGER keepItems BEFORE DELETE ON tblItemsProtocols "
                   "BEGIN SELECT RAISE(ABORT, 'строки протоколов защищены'); END");
        m_page->LoadPersons();
        persons()->setCurrentRowIndex(2);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        ScriptedMessages messages;
        messages.answerQuestions({true});
        QTest::mouseClick(control<QToolButton>(m_page.get(), "tbtnDeletePerson"), Qt::LeftButton);

        // Two messages are expected, first the question and then the error, which has to contain
        // the text raised by the trigger.
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().last().kind, MessageKind::Error);
        QVERIFY(messages.texts().last().contains("строки протоколов защищены"));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblPersons WHERE perID = ?1", {m_petrov}), 1);
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblLicences WHERE licPersID = ?1", {m_petrov}), 1);
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblItemsProtocols WHERE itprIDPerson = ?1", {m_petrov}), 1);
        QCOMPARE(m_frame.statuses.last(), QString("Готово"));
    }

    void chooserStartsOnTheDivisionOfCurrentDivisionID_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << "" << "Все подразделения"
                             << QStringList{"Иванов Сергей Петрович", "Иванова Анна ", "Петров Иван ",
                                            "Сидоров Олег "};
        QTest::newRow("one division") << "Цех 1" << "Цех 1"
                                      << QStringList{"Иванов Сергей Петрович", "Петров Иван "};
        // This division belongs to another organization and has no item in the box. The chooser
        // then selects no item and lists nobody; it does not fall back to all divisions.
        QTest::newRow("division of no item") << "Чужой цех" << "" << QStringList();
    }
    void chooserStartsOnTheDivisionOfCurrentDivisionID()
    {
        QFETCH(QString, division);
        QFETCH(QString, shown);
        QFETCH(QStringList, names);
        const qint64 otherOrg = m_db->insert("INSERT INTO tblOrganizations (orgShortName) VALUES ('Другая')", {});
        m_db->division("Чужой цех", 0, otherOrg);
        CurrentDivisionID = m_db->integer("SELECT divID FROM tblDivisions WHERE divTitle = ?1", {division});
        TfrmChoicePerson chooser;
        QComboBox *divisions = control<QComboBox>(&chooser, "cmbDivisions");
        QCOMPARE(chooser.windowTitle(), QString("Выбор сотрудника"));
        // Four items are the entry for all divisions plus the three that init creates. Чужой цех
        // exists in the table by now and has to be left out.
        QCOMPARE(divisions->count(), 4);
        QCOMPARE(divisions->itemText(0), QString("Все подразделения"));
        QCOMPARE(divisions->currentText(), shown);
        QCOMPARE(column(control<DataGrid>(&chooser, "dbgPersons"), "perFIO"), names);
    }

    // Picking an item both reloads the list and writes CurrentDivisionID, with 0 standing for all
    // divisions. The inner block destroys the chooser before the last check, so the picked filter
    // is shown to outlive the dialog, even when it was closed without a choice.
    void pickedDivisionFiltersAndStays()
    {
        CurrentDivisionID = m_workshop1;
        {
            TfrmChoicePerson chooser;
            QComboBox *divisions = control<QComboBox>(&chooser, "cmbDivisions");
            chooseItem(divisions, "Все подразделения");
            QCOMPARE(control<DataGrid>(&chooser, "dbgPersons")->rowCountLoaded(), 4);
            QCOMPARE(CurrentDivisionID, qint64(0));
            chooseItem(divisions, "Цех 2");
            QCOMPARE(column(control<DataGrid>(&chooser, "dbgPersons"), "perFIO"), QStringList{"Сидоров Олег "});
            control<QPushButton>(&chooser, "btnCLose")->click();
        }
        QCOMPARE(CurrentDivisionID, m_workshop2);
    }

    // The three ways of choosing have to end alike, with the same result and the same variables
    // filled.
    void choiceHandsOverTheRow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("ОК") << "ok";
        QTest::newRow("double-click") << "double-click";
        QTest::newRow("Выбрать сотрудника") << "menu";
    }
    void choiceHandsOverTheRow()
    {
        QFETCH(QString, how);
        TfrmChoicePerson chooser;
        DataGrid *list = control<DataGrid>(&chooser, "dbgPersons");
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        list->setCurrentRowIndex(1);
        if (how == "ok") {
            control<QPushButton>(&chooser, "btnOk")->click();
        } else if (how == "menu") {
            control<QAction>(&chooser, "mnuChoicePerson")->trigger();
        } else {
            // visualRect gives coordinates of the viewport, so the mouse events go there and not
            // to the grid widget. The window has to be exposed first for the cells to have their
            // final places.
            const QRect cell = list->visualRect(list->model()->index(1, 2));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QVERIFY(!chooser.isVisible());
        QCOMPARE(CurrentPersonID, m_ivanova);
        QCOMPARE(CurrentPersonName, QString("Иванова Анна "));
        QCOMPARE(ChoicePersonTblNum, QString("103"));
        QCOMPARE(ChoiceProfession.Title, QString("Слесарь"));
        // The remembered row counts from one: grid row 1 is kept as 2.
        QCOMPARE(ChoicePersonRow, 2);
    }

    // Opened for several persons, the chooser hands over every row selected
    // with Ctrl or Shift, in list order; opened for one, only the current row.
    void chooserHandsOverEveryRowSelected_data()
    {
        QTest::addColumn<bool>("several");
        QTest::addColumn<Qt::KeyboardModifier>("modifier");
        QTest::addColumn<QStringList>("chosen");
        // The first click takes row 0 and the second, with the modifier, row 2. Ctrl adds just
        // that row, Shift also takes Иванова in between, and a chooser for one person drops the
        // first row and keeps Петров.
        QTest::newRow("several, Ctrl") << true << Qt::ControlModifier << QStringList{"Иванов Сергей Петрович", "Петров Иван "};
        QTest::newRow("several, Shift")
            << true << Qt::ShiftModifier << QStringList{"Иванов Сергей Петрович", "Иванова Анна ", "Петров Иван "};
        QTest::newRow("one") << false << Qt::ControlModifier << QStringList{"Петров Иван "};
    }
    void chooserHandsOverEveryRowSelected()
    {
        QFETCH(bool, several);
        QFETCH(Qt::KeyboardModifier, modifier);
        QFETCH(QStringList, chosen);
        TfrmChoicePerson chooser(nullptr, several ? TfrmChoicePerson::Choice::SeveralPersons
                                                  : TfrmChoicePerson::Choice::OnePerson);
        DataGrid *list = control<DataGrid>(&chooser, "dbgPersons");
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // The place is worked out at each call and not beforehand, so the second click still hits
        // its row if the first one scrolled the list.
        auto rowCentre = [list](int row) { return list->visualRect(list->model()->index(row, 2)).center(); };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifier, rowCentre(2));
        control<QPushButton>(&chooser, "btnOk")->click();

        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QStringList names;
        for (const TChosenPerson &person : ChoicePersons)
            names << person.Name;
        QCOMPARE(names, chosen);
        // Even with several persons chosen, the variables for a single person describe the current
        // row, the one clicked last, and not the first of the list.
        QCOMPARE(CurrentPersonName, QString("Петров Иван "));
    }

    // All three ways of leaving end with Rejected and differ in the remembered row alone. Row 2
    // was chosen before, so ChoicePersonRow is 3; the button and Escape make the next chooser
    // start at row 0, while the close box leaves the next one at row 2.
    void chooserReopensOnTheLastChosenRow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("rowAfter");
        QTest::newRow("Закрыть starts again at the first row") << "button" << 0;
        QTest::newRow("Escape starts again at the first row") << "escape" << 0;
        QTest::newRow("close box keeps the row") << "close box" << 2;
    }
    void chooserReopensOnTheLastChosenRow()
    {
        QFETCH(QString, how);
        QFETCH(int, rowAfter);
        {
            TfrmChoicePerson chooser;
            control<DataGrid>(&chooser, "dbgPersons")->setCurrentRowIndex(2);
            control<QPushButton>(&chooser, "btnOk")->click();
        }
        QCOMPARE(ChoicePersonRow, 3);
        // Clears the id left by the first choice, so that the check below can tell whether a
        // rejected chooser wrote one.
        CurrentPersonID = 0;
        {
            TfrmChoicePerson chooser;
            QCOMPARE(control<DataGrid>(&chooser, "dbgPersons")->currentRowIndex(), 2);
            chooser.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chooser));
            if (how == "button")
                control<QPushButton>(&chooser, "btnCLose")->click();
            else if (how == "escape")
                QTest::keyClick(&chooser, Qt::Key_Escape);
            else
                chooser.close();
            QVERIFY(!chooser.isVisible());
            QCOMPARE(chooser.result(), int(QDialog::Rejected));
        }
        QCOMPARE(CurrentPersonID, qint64(0));
        TfrmChoicePerson again;
        QCOMPARE(control<DataGrid>(&again, "dbgPersons")->currentRowIndex(), rowAfter);
    }

    // Remembered row 9 would be grid row 8, but the list ends at row 3, so the chooser stops
    // there. This happens when the list has become shorter since the last choice.
    void rememberedRowBeyondTheListStopsAtTheLast()
    {
        ChoicePersonRow = 9;
        TfrmChoicePerson chooser;
        QCOMPARE(control<DataGrid>(&chooser, "dbgPersons")->currentRowIndex(), 3);
    }

    void emptyListChoosesNobody()
    {
        CurrentDivisionID = m_db->division("Пустой отдел");
        CurrentPersonID = 0;
        TfrmChoicePerson chooser;
        control<QPushButton>(&chooser, "btnOk")->click();
        // OK is accepted even with nothing to choose, so Accepted alone does not mean that a
        // person was picked. A caller has to look at CurrentPersonID as well, which stays 0 here.
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentPersonID, qint64(0));
        QCOMPARE(CurrentPersonName, QString());
    }

    // Unlike the search of the page, this one keeps the division filter. In Цех 1 "пет" finds row
    // 1; "иванова" fits nobody, since Иванов is followed by a space, and both the list and the
    // current row stay as they were.
    void chooserSearchesTheListShown()
    {
        CurrentDivisionID = m_workshop1;
        ScriptedMessages messages;
        TfrmChoicePerson chooser;
        DataGrid *list = control<DataGrid>(&chooser, "dbgPersons");
        QPushButton *search = control<QPushButton>(&chooser, "btnSearch");
        QVERIFY(!search->isEnabled());
        QVERIFY(!control<QAction>(&chooser, "mnuSearchPerson")->isEnabled());
        control<QLineEdit>(&chooser, "txtSearch")->setText("пет");
        QVERIFY(search->isEnabled());
        QVERIFY(control<QAction>(&chooser, "mnuSearchPerson")->isEnabled());
        search->click();
        QCOMPARE(list->currentRowIndex(), 1);
        QVERIFY(messages.shown().isEmpty());

        control<QLineEdit>(&chooser, "txtSearch")->setText("иванова"); // in a sub-division, not shown
        search->click();
        QCOMPARE(messages.texts(), QStringList{"Запись не найдена!"});
        QCOMPARE(list->rowCountLoaded(), 2);
        QCOMPARE(list->currentRowIndex(), 1);
    }

    void chooserOpensThePersonCard()
    {
        ScriptedDialogs dialogs;
        qint64 opened = 0;
        dialogs.then([&](QDialog &card) {
            opened = CurrentPersonID;
            control<QPushButton>(&card, "btnClose")->click();
            return card.result();
        });
        TfrmChoicePerson chooser;
        control<DataGrid>(&chooser, "dbgPersons")->setCurrentRowIndex(3);
        control<QAction>(&chooser, "mnuOpenPerson")->trigger();
        QCOMPARE(dialogs.opened(), QStringList{"frmPerson"});
        QCOMPARE(opened, m_sidorov);
        // CurrentPersonID names the person just while the card is open. Looking at a card must not
        // count as choosing somebody, so it is 0 again afterwards.
        QCOMPARE(CurrentPersonID, qint64(0));
        QCOMPARE(control<DataGrid>(&chooser, "dbgPersons")->currentRowIndex(), 3);
    }

private:
    // Declared before the page, which is built on it. Members are destroyed in reverse order, so
    // the frame outlives the page even when cleanup did not run.
    RecordingFrame m_frame;
    std::unique_ptr<StructureDatabase> m_db;
    std::unique_ptr<PageStructura> m_page;
    qint64 m_workshop1 = 0;
    qint64 m_site = 0;
    qint64 m_workshop2 = 0;
    qint64 m_fitter = 0;
    qint64 m_ivanov = 0;
    qint64 m_petrov = 0;
    qint64 m_ivanova = 0;
    qint64 m_sidorov = 0;
};

// The test class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included at the end of this same file.
ORVEN_TEST_MAIN(TestStaff)
#include "tst_structure_staff.moc"
