// The counts and the filter above the system messages: each topic counted
// among the rows shown, beside the whole list's, the rows hidden by topic,
// division and text, the divisions in natural order, the groups, and the
// person card opened from a message, on a database written by the test and
// with the clock fixed.

#include "tst_control_fixture.h"
#include "tst_message_pages.h"

#include "app/dialogs.h"
#include "control/pagecontrol.h"
#include "control/systemmessages.h"
#include "controls.h"
#include "kit/dialogopeners.h"
#include "organizations/pageorganization.h"
#include "programstate.h"
#include "recordingframe.h"
#include "testmain.h"
#include "typing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Orven02;

namespace {

// Counts with nothing filtered, which the label shows without the "из" part: rows 2 and 6 overdue,
// rows 3 to 5 due soon, rows 7 and 8 documents, row 1 the directory.
const QString kAllCounted = QStringLiteral("Просрочено: 2  Скоро срок: 3  Документы: 2  Справочники: 1");

// Three persons in two divisions and none, two instructions, two documents,
// and the organizations directory emptied behind the current organization.
// The message rows:
//   1 directory "Организации"
//   2 Иванов (Цех 1), "Вводный инструктаж" overdue
//   3 Иванов (Цех 1), "Пожарный минимум" in 10 days
//   4 Петров (Склад), "Вводный инструктаж" in 15 days
//   5 Петров (Склад), "Пожарный минимум" in 5 days
//   6 Сидоров (no division), "Вводный инструктаж" overdue
//   7 Иванов (Цех 1), document expiring in 20 days
//   8 Петров (Склад), document expiring tomorrow
struct PlantMessages : ControlDatabase {
    // The database assigns these IDs, so tests compare them with the IDs in the grid's column 2
    // and with the cards opened, not with literals.
    qint64 ivanov;
    qint64 petrov;
    qint64 sidorov;
    PlantMessages()
    {
        ivanov = person("Иванов", "Иван", "Иванович", division("Цех 1"));
        petrov = person("Петров", "Пётр", "Петрович", division("Склад"));
        sidorov = person("Сидоров", "Сидор", "Сидорович", 0);
        const qint64 induction = instruction("Вводный инструктаж", 365);
        const qint64 fireDrill = instruction("Пожарный минимум", 30);
        // What is left is the instruction's period less the days since the pass: 365 - 366 is
        // already overdue, 30 - 20 leaves 10 days, 365 - 350 leaves 15 and 30 - 25 leaves 5.
        // Changing a period or a pass date moves messages between topics and breaks the expected
        // counts.
        pass(ivanov, induction, daysAgo(366));
        pass(ivanov, fireDrill, daysAgo(20));
        pass(petrov, induction, daysAgo(350));
        pass(petrov, fireDrill, daysAgo(25));
        pass(sidorov, induction, daysAgo(400));
        // A negative daysAgo is a date ahead, so this document runs out in 20 days and the next
        // one tomorrow, 16.06.2022 by the fixed clock.
        licence(ivanov, "Удостоверение по ОТ", "17", Conventions::dayNumberFromDate(daysAgo(-20)));
        licence(petrov, "Допуск", "1", Conventions::dayNumberFromDate(daysAgo(-1)));
        exec("DELETE FROM tblOrganizations");
    }
};

// The pages under test with their message list already built. Construct it after the database and
// after any setting the list depends on, since the constructor reads both through the refresh.
struct MessagePages : MessagePagesBase {
    MessagePages() { messages.RefreshMessages(); }

    // Numbers of the grid rows not hidden. The filter hides rows without removing them, so in the
    // ungrouped list a number here is still the message's place in the list as built.
    QList<int> shownRows() const
    {
        QList<int> rows;
        // Row 0 is the heading row, so messages start at 1.
        for (int row = 1; row < grid.rowCount(); ++row)
            if (grid.isRowVisible(row))
                rows << row;
        return rows;
    }
    // Texts of all rows, hidden ones included, from column 1. The result counts from 0 and the
    // grid from 1, so at(4) is grid row 5.
    QStringList texts() const
    {
        QStringList result;
        for (int row = 1; row < grid.rowCount(); ++row)
            result << grid.cell(1, row);
        return result;
    }
    // An empty caption leaves the list at its first item (any).
    void choose(QComboBox *list, const QString &caption)
    {
        // A caption the list lacks gives -1 and fails with the caption printed, before
        // setCurrentIndex(-1) could quietly leave the list with nothing chosen.
        const int index = caption.isEmpty() ? 0 : list->findText(caption);
        QVERIFY2(index >= 0, qPrintable(caption));
        list->setCurrentIndex(index);
    }
    // Clears the field first, so the text replaces an earlier search instead of being added to it.
    // Callers then wait with QTRY_COMPARE, which allows for the filter taking effect a little
    // after the typing.
    void type(const QString &text)
    {
        ::control<QLineEdit>(&organization, "txtFindMessage")->clear();
        typeText(::control<QLineEdit>(&organization, "txtFindMessage"), text);
    }
};

const QList<int> kEveryRow{1, 2, 3, 4, 5, 6, 7, 8};

// The counts of the plant's messages shown, beside the whole list's.
QString shownCounts(int overdue, int dueSoon, int documents, int directories)
{
    // The totals after "из" are fixed to the plant's 2, 3, 2 and 1, so a test that adds messages
    // has to spell out its own line. For example, shownCounts(0, 2, 1, 0) gives "Просрочено: 0 из
    // 2  Скоро срок: 2 из 3  Документы: 1 из 2  Справочники: 0 из 1".
    return QString("Просрочено: %1 из 2  Скоро срок: %2 из 3  Документы: %3 из 2  Справочники: %4 из 1")
        .arg(overdue)
        .arg(dueSoon)
        .arg(documents)
        .arg(directories);
}

// The person each opened card was for, instead of the card; made after the
// database, whose set-up connects the real dialogs.
struct RecordedCards {
    // One entry per card opened, in order, so the size also shows a card opened twice or not at
    // all.
    QList<qint64> persons;
    RecordedCards()
    {
        // The ID is read at the moment the card is asked for, so the page must have set
        // CurrentPersonID by then. The opener holds a pointer to this object, which is why the
        // destructor has to replace it.
        DialogOpeners::set(SharedDialog::PersonCard, [this](QWidget *) { persons << CurrentPersonID; });
    }
    // The real openers back for the next case.
    ~RecordedCards() { connectDialogOpeners(); }
};

} // namespace

// Each test writes its own PlantMessages, builds MessagePages over it and works the page's
// controls by their object names. Where cards matter, RecordedCards is made between the two, so it
// also outlives the pages that call it.
class TestMessageFilter : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row as well as each plain test, so global state such as
    // the settings changed in neverPassedIsAKindOfItsOwn does not reach the next case.
    void init() { resetProgramState(); }

    void eachTopicIsCountedOverTheWholeList()
    {
        PlantMessages db;
        MessagePages pages;
        QCOMPARE(::control<QLabel>(&pages.organization, "lblMessageCounts")->text(), kAllCounted);
        QCOMPARE(pages.shownRows(), kEveryRow);
        QCOMPARE(pages.texts().first(), "Не заполнен справочник \"Организации\".");
        QCOMPARE(pages.texts().at(4), "Петров Пётр Петрович, проверка знаний по \"Пожарный минимум\" через 5 дн.");
        // The document runs out tomorrow but stays under "Документы", not "Скоро срок": its
        // message gives the expiry date, not the days left.
        QCOMPARE(pages.texts().last(), "Петров Пётр Петрович, удостоверение \"Допуск\" № 1, истекает срок 16.06.2022");
    }

    void topicsAndDivisionsToChoose()
    {
        PlantMessages db;
        MessagePages pages;
        QStringList topics;
        for (int i = 0; i < ::control<QComboBox>(&pages.organization, "cmbMessageTopic")->count(); ++i)
            topics << ::control<QComboBox>(&pages.organization, "cmbMessageTopic")->itemText(i);
        // "Не проходили" is not offered here, because with the professions setting off no such
        // message exists.
        QCOMPARE(topics, (QStringList{"Все сообщения", "Просрочено", "Скоро срок", "Документы", "Справочники"}));
        QStringList divisions;
        for (int i = 0; i < ::control<QComboBox>(&pages.organization, "cmbMessageDivision")->count(); ++i)
            divisions << ::control<QComboBox>(&pages.organization, "cmbMessageDivision")->itemText(i);
        // Сидоров has no division, yet the list has no item for that; his messages show only while
        // the first item, any division, is chosen.
        QCOMPARE(divisions, (QStringList{"Все подразделения", "Склад", "Цех 1"}));
    }

    // "Цех 2" before "Цех 10", as a reader counts.
    void divisionsInNaturalOrder()
    {
        PlantMessages db;
        // Added out of order and in mixed case, so neither insertion order nor a plain character
        // comparison can pass: the latter would put "Цех 10" before "Цех 2" and "цех 3" last.
        db.division("Цех 10");
        db.division("Цех 2");
        db.division("цех 3");
        MessagePages pages;
        auto *divisions = ::control<QComboBox>(&pages.organization, "cmbMessageDivision");
        QStringList listed;
        for (int i = 0; i < divisions->count(); ++i)
            listed << divisions->itemText(i);
        QCOMPARE(listed, (QStringList{"Все подразделения", "Склад", "Цех 1", "Цех 2", "цех 3", "Цех 10"}));
        // The added divisions have no persons, so the message rows keep their numbers and "Склад"
        // still shows just Петров's three.
        pages.choose(divisions, "Склад");
        QCOMPARE(pages.shownRows(), (QList<int>{4, 5, 8}));
    }

    // Grouped, the list shows a row per group with its count; a click on a
    // group's row opens it, another closes it, and the filter still holds.
    void groupsOpenAndCloseOnAClick_data()
    {
        QTest::addColumn<QString>("grouping");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("opened"); // the grid row clicked
        QTest::addColumn<QStringList>("openedRows");
        // Петров's due message, with %1 for the instruction and %2 for the days left.
        const QString petrovDue = "Петров Пётр Петрович, проверка знаний по \"%1\" через %2 дн.";
        // Opening the second group puts its three messages in rows 3 to 5, in the order of the
        // ungrouped list, and moves the closed groups below it down.
        QTest::newRow("by topic")
            << "Группы по виду"
            << "" << QStringList{"▸ Просрочено: 2", "▸ Скоро срок: 3", "▸ Документы: 2", "▸ Справочники: 1"} << 2
            << QStringList{"▸ Просрочено: 2",
                           "▾ Скоро срок: 3",
                           "Иванов Иван Иванович, проверка знаний по \"Пожарный минимум\" через 10 дн.",
                           petrovDue.arg("Вводный инструктаж").arg(15),
                           petrovDue.arg("Пожарный минимум").arg(5),
                           "▸ Документы: 2",
                           "▸ Справочники: 1"};
        // The group without a division comes last and holds two messages: Сидоров's overdue one
        // and the directory's, which belongs to no person.
        QTest::newRow("by division") << "Группы по подразделению"
                                     << "" << QStringList{"▸ Склад: 3", "▸ Цех 1: 3", "▸ Без подразделения: 2"} << 1
                                     << QStringList{"▾ Склад: 3",
                                                    petrovDue.arg("Вводный инструктаж").arg(15),
                                                    petrovDue.arg("Пожарный минимум").arg(5),
                                                    "Петров Пётр Петрович, удостоверение \"Допуск\" № 1, истекает "
                                                    "срок 16.06.2022",
                                                    "▸ Цех 1: 3",
                                                    "▸ Без подразделения: 2"};
        // Groups are made from what the filter leaves. "Склад" has nothing overdue and gets no
        // row, and the group without a division drops to 1 because the directory message is
        // filtered out.
        QTest::newRow("by division, overdue only")
            << "Группы по подразделению"
            << "Просрочено" << QStringList{"▸ Цех 1: 1", "▸ Без подразделения: 1"} << 2
            << QStringList{"▸ Цех 1: 1", "▾ Без подразделения: 1",
                           "Сидоров Сидор Сидорович, проверка знаний по \"Вводный инструктаж\"  просрочена!"};
    }
    void groupsOpenAndCloseOnAClick()
    {
        QFETCH(QString, grouping);
        QFETCH(QString, topic);
        QFETCH(QStringList, groups);
        QFETCH(int, opened);
        QFETCH(QStringList, openedRows);
        PlantMessages db;
        RecordedCards cards;
        MessagePages pages;
        // The mouse events below go to positions in the viewport, so the window needs a real size
        // and must be on screen before the row centres mean anything.
        pages.organization.resize(900, 600);
        pages.organization.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages.organization));
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageTopic"), topic);
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageGroup"), grouping);
        QCOMPARE(pages.texts(), groups);

        QTest::mouseClick(pages.grid.viewport(), Qt::LeftButton, {}, pages.rowCentre(opened));
        QCOMPARE(pages.texts(), openedRows);
        // The rows that appear lie below the clicked group, so it keeps its row number and must
        // stay the current row.
        QCOMPARE(pages.grid.currentRow(), opened);
        // A message of the open group opens its person's card; a group's row none.
        QTest::mouseClick(pages.grid.viewport(), Qt::LeftButton, {}, pages.rowCentre(opened + 1));
        // The row after an opened group is its first message. The click and the double click
        // together must open exactly one card.
        QTest::mouseDClick(pages.grid.viewport(), Qt::LeftButton, {}, pages.rowCentre(opened + 1));
        QCOMPARE(cards.persons.size(), 1);
        // Column 2 holds the message's person ID, which must be the person the card was opened
        // for.
        QCOMPARE(pages.grid.cell(2, opened + 1), QString::number(cards.persons.first()));

        QTest::mouseClick(pages.grid.viewport(), Qt::LeftButton, {}, pages.rowCentre(opened));
        QCOMPARE(pages.texts(), groups);
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageGroup"), "Без группировки");
        // The heading and all eight messages, even in the overdue-only case: ungrouped, the topic
        // filter hides rows again instead of leaving them out.
        QCOMPARE(pages.grid.rowCount(), 9);
    }

    void filterHidesTheOtherRows_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QString>("counts");
        // With no filter at all the counts go back to the short form without "из".
        QTest::newRow("nothing chosen") << ""
                                        << ""
                                        << "" << kEveryRow << kAllCounted;
        QTest::newRow("overdue") << "Просрочено"
                                 << ""
                                 << "" << QList<int>{2, 6} << shownCounts(2, 0, 0, 0);
        QTest::newRow("due soon") << "Скоро срок"
                                  << ""
                                  << "" << QList<int>{3, 4, 5} << shownCounts(0, 3, 0, 0);
        QTest::newRow("documents") << "Документы"
                                   << ""
                                   << "" << QList<int>{7, 8} << shownCounts(0, 0, 2, 0);
        QTest::newRow("directories") << "Справочники"
                                     << ""
                                     << "" << QList<int>{1} << shownCounts(0, 0, 0, 1);
        // Петров's rows: 4 and 5 are due soon and 8 is a document, hence the counts 0, 2, 1, 0.
        QTest::newRow("a division") << ""
                                    << "Склад"
                                    << "" << QList<int>{4, 5, 8} << shownCounts(0, 2, 1, 0);
        QTest::newRow("another division") << ""
                                          << "Цех 1"
                                          << "" << QList<int>{2, 3, 7} << shownCounts(1, 1, 1, 0);
        QTest::newRow("text in another case") << ""
                                              << ""
                                              << "ПОЖАРНЫЙ" << QList<int>{3, 5} << shownCounts(0, 2, 0, 0);
        // Spaces around the search text are ignored, as is case: "допуск" finds the document
        // "Допуск".
        QTest::newRow("text between spaces") << ""
                                             << ""
                                             << "  допуск " << QList<int>{8} << shownCounts(0, 0, 1, 0);
        QTest::newRow("text found nowhere") << ""
                                            << ""
                                            << "Кузнецов" << QList<int>{} << shownCounts(0, 0, 0, 0);
        // All three conditions must hold: rows 3, 4, 5 by topic, 4, 5, 8 by division and 3, 5 by
        // text leave only row 5.
        QTest::newRow("topic, division and text") << "Скоро срок"
                                                  << "Склад"
                                                  << "пожарный" << QList<int>{5} << shownCounts(0, 1, 0, 0);
        // The directory message has no division, so choosing any division hides it, even under its
        // own topic.
        QTest::newRow("directories of a division") << "Справочники"
                                                   << "Цех 1"
                                                   << "" << QList<int>{} << shownCounts(0, 0, 0, 0);
        // The search covers the person's name as well as the instruction's; both overdue rows have
        // the same instruction, and only the name tells them apart.
        QTest::newRow("overdue text") << "Просрочено"
                                      << ""
                                      << "сидоров" << QList<int>{6} << shownCounts(1, 0, 0, 0);
    }
    void filterHidesTheOtherRows()
    {
        QFETCH(QString, topic);
        QFETCH(QString, division);
        QFETCH(QString, text);
        QFETCH(QList<int>, shown);
        QFETCH(QString, counts);
        PlantMessages db;
        MessagePages pages;
        // Taken before any choice, to show afterwards that filtering neither removes, reorders nor
        // rewrites rows.
        const QStringList built = pages.texts();
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageTopic"), topic);
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageDivision"), division);
        pages.type(text);

        // Waits for the rows to settle. The counts are then compared without waiting, so they must
        // change together with the rows.
        QTRY_COMPARE(pages.shownRows(), shown);
        QCOMPARE(pages.texts(), built);
        QCOMPARE(::control<QLabel>(&pages.organization, "lblMessageCounts")->text(), counts);
    }

    void clearingTheFilterShowsEveryRow()
    {
        PlantMessages db;
        MessagePages pages;
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageTopic"), "Скоро срок");
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageDivision"), "Склад");
        pages.type("пожарный");
        QTRY_COMPARE(pages.shownRows(), QList<int>{5});

        // An empty caption picks the first item. All three parts of the filter have to be cleared,
        // since each one alone still hides rows.
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageTopic"), "");
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageDivision"), "");
        ::control<QLineEdit>(&pages.organization, "txtFindMessage")->clear();
        QTRY_COMPARE(pages.shownRows(), kEveryRow);
    }

    // A refresh builds the list anew under the same choice.
    void refreshKeepsTheFilter()
    {
        PlantMessages db;
        MessagePages pages;
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageDivision"), "Склад");
        pages.type("вводный");
        QTRY_COMPARE(pages.shownRows(), QList<int>{4});
        // Made to match the filter in force: it is Петров's, so "Склад", and its name contains
        // "вводный". It becomes row 9, after his other document.
        db.licence(db.petrov, "Вводный допуск", "2", Conventions::dayNumberFromDate(kControlToday));

        pages.organization.tbtnRefreshMessage->click();
        QCOMPARE(::control<QComboBox>(&pages.organization, "cmbMessageDivision")->currentText(), "Склад");
        // The heading and nine messages. The hidden ones are still in the grid, so only the new
        // document joins row 4 among those shown.
        QCOMPARE(pages.grid.rowCount(), 10);
        QCOMPARE(pages.shownRows(), (QList<int>{4, 9}));
        QCOMPARE(::control<QLabel>(&pages.organization, "lblMessageCounts")->text(),
                 "Просрочено: 0 из 2  Скоро срок: 1 из 3  Документы: 1 из 3  Справочники: 0 из 1");
    }

    // A refresh lets go of the list shown, and of its groups, before it
    // builds the control table and the next list, each as large again at a
    // large organization; the list then shows under the same choice.
    void listShownGoesBeforeARefreshBuilds_data()
    {
        QTest::addColumn<QString>("grouping");
        QTest::addColumn<QStringList>("texts");
        // The empty list stands for the texts as first built, which the test reads for itself.
        QTest::newRow("ungrouped") << "Без группировки" << QStringList{};
        QTest::newRow("by topic") << "Группы по виду"
                                  << QStringList{"▸ Просрочено: 2", "▸ Скоро срок: 3", "▸ Документы: 2",
                                                 "▸ Справочники: 1"};
    }
    void listShownGoesBeforeARefreshBuilds()
    {
        QFETCH(QString, grouping);
        QFETCH(QStringList, texts);
        PlantMessages db;
        MessagePages pages;
        const QStringList built = pages.texts();
        // Weak pointers watch the lists without keeping them alive; a shared pointer here would
        // itself stop them from being freed and fail the test.
        const std::weak_ptr<const GridCells> list = pages.grid.gridModel()->textGrid().source;
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageGroup"), grouping);
        // Grouping may give the grid another source than the list first built, so both are
        // watched; ungrouped, the two may be the same.
        const std::weak_ptr<const GridCells> shown = pages.grid.gridModel()->textGrid().source;
        bool letGo = false;
        // The control table's reset marks the start of its rebuild. The slot runs inside the
        // refresh, so it sees whether both lists are already freed and the grid empty at that
        // point. If the reset never comes, letGo stays false and the test fails.
        const QMetaObject::Connection tableBuilt = connect(
            pages.control.sgrdControl->model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [&] { letGo = list.expired() && shown.expired() && pages.grid.cell(1, 1).isEmpty(); });

        pages.organization.tbtnRefreshMessage->click();
        // The slot writes to local variables by reference, so it is cut off before later resets
        // could change the answer or outlive them.
        disconnect(tableBuilt);
        QVERIFY(letGo);
        QCOMPARE(pages.texts(), texts.isEmpty() ? built : texts);
        // The heading must be back too, after the refresh emptied the grid.
        QCOMPARE(pages.grid.cell(1, 0), QString("Сообщение"));
    }

    // A fill lets go of the list shown before it collects the next one,
    // though the bar has read it.
    void fillLetsGoOfTheListShown()
    {
        PlantMessages db;
        MessagePages pages;
        const QStringList built = pages.texts();
        const std::weak_ptr<const GridCells> shown = pages.grid.gridModel()->textGrid().source;
        bool letGo = false;
        // Each change of the grid's data during the fill records anew whether the old list is
        // gone, so letGo holds the answer as of the last change.
        const QMetaObject::Connection emptied = connect(pages.grid.model(), &QAbstractItemModel::dataChanged, this,
                                                        [&] { letGo = shown.expired(); });

        // Called directly, without the page's refresh, so letting go must be the fill's own work.
        // The control table has not changed, so the same texts come back.
        FillMessages(pages.grid, *pages.control.sgrdControl);
        disconnect(emptied);
        QVERIFY(letGo);
        QCOMPARE(pages.texts(), built);
    }

    // With the instructions' professions considered, a required person who
    // never passed gets a message of a kind of its own; switched off again,
    // the list, its counts and its topics are as before.
    void neverPassedIsAKindOfItsOwn()
    {
        PlantMessages db;
        const qint64 electrician = db.profession("Электрик");
        db.exec("UPDATE tblPersons SET perProfessionID = ?1 WHERE perID = ?2", {electrician, db.petrov});
        // Only an electrician needs this instruction, and only Петров is one, so Иванов and
        // Сидоров get no message about it.
        db.requireProfession(db.instruction("Электробезопасность", 365), electrician);
        // Set before the pages are made, because their constructor already builds the list.
        AppSetings.ConsiderInstructionProfessions = true;
        MessagePages pages;
        auto *topics = ::control<QComboBox>(&pages.organization, "cmbMessageTopic");
        QCOMPARE(::control<QLabel>(&pages.organization, "lblMessageCounts")->text(),
                 "Просрочено: 2  Скоро срок: 3  Не проходили: 2  Документы: 2  Справочники: 1");
        QCOMPARE(topics->itemText(3), "Не проходили");
        pages.choose(topics, "Не проходили");
        // The new messages stand among their person's others: Петров's after his two due ones as
        // row 6, which moves Сидоров's overdue one to row 7 and puts his own new one at row 8.
        QCOMPARE(pages.shownRows(), (QList<int>{6, 8}));
        QCOMPARE(pages.texts().at(5), "Петров Пётр Петрович, не проходил(а) \"Электробезопасность\"");
        QCOMPARE(pages.texts().at(7), "Сидоров Сидор Сидорович, не проходил(а) \"Пожарный минимум\"");
        QCOMPARE(pages.grid.cell(2, 6), QString::number(db.petrov));

        AppSetings.ConsiderInstructionProfessions = false;
        pages.organization.tbtnRefreshMessage->click();
        QCOMPARE(::control<QLabel>(&pages.organization, "lblMessageCounts")->text(), kAllCounted);
        // The chosen topic no longer exists after the refresh, so the choice must fall back to the
        // first item; otherwise the filter would go on hiding rows for a topic that is gone.
        QCOMPARE(topics->count(), 5);
        QCOMPARE(topics->currentIndex(), 0);
        QCOMPARE(pages.shownRows(), kEveryRow);
    }

    void doubleClickOpensTheCardOfTheMessagesPerson_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<int>("row");
        // A name instead of an ID, because the data rows are made before the test's database
        // exists; the test looks the ID up by it.
        QTest::addColumn<QString>("person"); // empty: no card opens
        QTest::newRow("overdue") << "" << 2 << "ivanov";
        QTest::newRow("due soon") << "" << 4 << "petrov";
        QTest::newRow("overdue of nobody's division") << "" << 6 << "sidorov";
        // Rows 1 to 3 are hidden here, yet the message is still row 5, and the click must find it
        // where it is now drawn.
        QTest::newRow("due soon, filtered by division") << "Склад" << 5 << "petrov";
        QTest::newRow("a directory") << "" << 1 << "";
    }
    void doubleClickOpensTheCardOfTheMessagesPerson()
    {
        QFETCH(QString, division);
        QFETCH(int, row);
        QFETCH(QString, person);
        PlantMessages db;
        const QHash<QString, qint64> persons{{"ivanov", db.ivanov}, {"petrov", db.petrov}, {"sidorov", db.sidorov}};
        RecordedCards cards;
        MessagePages pages;
        pages.organization.resize(900, 600);
        pages.organization.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages.organization));
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageDivision"), division);

        QTest::mouseClick(pages.grid.viewport(), Qt::LeftButton, {}, pages.rowCentre(row));
        QTest::mouseDClick(pages.grid.viewport(), Qt::LeftButton, {}, pages.rowCentre(row));
        // Whole lists are compared, so a second card fails as surely as a wrong one, and the
        // directory row must leave the list empty.
        QCOMPARE(cards.persons, person.isEmpty() ? QList<qint64>{} : QList<qint64>{persons.value(person)});
    }

    // The card command opens nothing for a message the filter has hidden.
    void hiddenMessageIsNoLongerChosen()
    {
        PlantMessages db;
        RecordedCards cards;
        MessagePages pages;
        // The column comes first: this is row 2, Иванов's message from "Цех 1", which choosing
        // "Склад" then hides.
        pages.grid.setCurrentCell(1, 2);
        pages.choose(::control<QComboBox>(&pages.organization, "cmbMessageDivision"), "Склад");

        pages.organization.tbtnOpenPersonCard->click();
        QCOMPARE(cards.persons, QList<qint64>{});
        // Row 4 is still shown, so the same command must now open Петров's card. His being the
        // only entry also confirms that the earlier click opened none.
        pages.grid.setCurrentCell(1, 4);
        pages.organization.tbtnOpenPersonCard->click();
        QCOMPARE(cards.persons, QList<qint64>{db.petrov});
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ORVEN_TEST_MAIN(TestMessageFilter)
#include "tst_message_filter.moc"
