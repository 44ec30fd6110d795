// The division tree of the structure page, the division editor and the
// division chooser.

#include "app/mdlMain.h"
#include "controls.h"
#include "kit/icons.h"
#include "programstate.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "structure/mdlchoicedivision.h"
#include "structure/mdldivision.h"
#include "structure/pagestructura.h"
#include "testmain.h"
#include "tst_structure_fixture.h"
#include "ui/datagrid.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace Orven02;

namespace {

// One line per node, indented by depth; a node with children is marked
// "+" when expanded and "-" when not.
QStringList treeLines(const QTreeWidget *tree)
{
    // A node's line goes in before its children are walked, so the list reads from top to bottom
    // as the tree shows it. Depth counts two spaces a level: "Участок 1.1" lies at depth 2 and so
    // begins with four spaces.
    QStringList lines;
    // Held in a std::function because the lambda calls itself by name, which a plain auto lambda
    // cannot do.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *node, int depth) {
        QString line = QString(depth * 2, ' ') + node->text(0);
        // A leaf gets no mark, so a node that loses its last child loses its " +" in the expected
        // lines too.
        if (node->childCount() > 0)
            line += node->isExpanded() ? " +" : " -";
        lines << line;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// Searches every level and compares the whole title. Of several nodes with one title the first
// found is given, and null when there is none; the callers use the result unchecked, so a title
// must be in the tree.
QTreeWidgetItem *nodeTitled(const QTreeWidget *tree, const QString &title)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Texts come in grid row order, so a position in this list is also a row index of the grid;
// pickDivision() relies on that.
QStringList column(const DataGrid *grid, const QString &field)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCountLoaded(); ++row)
        texts << grid->text(row, field);
    return texts;
}

// The labels of the editor show a title and carry the record's key in the property "Tag". A label
// without the property reads as 0, the same as "nothing chosen".
qint64 tagOf(const QLabel *label)
{
    return label->property("Tag").toLongLong();
}

// Picks the row with the title in the division chooser.
ScriptedDialogs::Action pickDivision(const QString &title)
{
    // The title is captured by value: the action runs later, when the dialog opens, and by then
    // the caller's argument may be gone.
    return [title](QDialog &chooser) {
        DataGrid *divisions = control<DataGrid>(&chooser, "grdDivisions");
        divisions->setCurrentRowIndex(column(divisions, "divTitle").indexOf(title));
        control<QPushButton>(&chooser, "btnOk")->click();
        return chooser.result();
    };
}

} // namespace

class TestDivisions : public QObject {
    Q_OBJECT

    QTreeWidget *tree() const { return control<QTreeWidget>(m_page.get(), "trvDivisions"); }
    // Looked up anew at each call, because init() makes a new page for each case and a kept
    // pointer would dangle.
    DataGrid *persons() const { return control<DataGrid>(m_page.get(), "dbgPerson"); }

private slots:
    // Qt Test runs this before each test function and before each row of a data-driven one, so
    // each starts from the same four divisions and two persons.
    void init()
    {
        // The tests write to program-wide variables such as CurrentDivisionID and AppSetings and
        // leave them changed, so the state is reset before anything is built on it.
        resetProgramState();
        m_db = std::make_unique<StructureDatabase>(QStringLiteral("ООО Север"));
        // Added out of title order: the tree keeps the order of adding.
        m_workshop2 = m_db->division("Цех 2");
        // The order of adding sets the keys: "Цех 2" is 1, "Цех 1" is 2, "Участок 1.1" is 3 and
        // "Бригада 1" is 4. Some data rows below use such keys as plain numbers.
        m_workshop1 = m_db->division("Цех 1");
        m_site = m_db->division("Участок 1.1", m_workshop1);
        m_brigade = m_db->division("Бригада 1", m_site);
        // The first person, so key 1. The empty patronymic leaves a space at the end of the full
        // name, which is why the expected names below end with one.
        m_ivanov = m_db->person("Иванов", "Сергей", "", m_workshop1);
        m_sidorov = m_db->person("Сидоров", "Олег", "", m_workshop2);
        // The page reports its status texts to m_frame, where the tests read them back.
        m_page = std::make_unique<PageStructura>(m_frame);
        m_page->setDatabase(m_db->path());
    }
    void cleanup()
    {
        // The page goes before the database whose path it was given, so it is never left pointing
        // at a database that is gone.
        m_page.reset();
        m_db.reset();
        // The frame is a plain member that lives through the whole run. Without this, statuses of
        // one case would show up in the next and break the checks for an empty list.
        m_frame.statuses.clear();
    }

    void treeIsBuiltFullyExpanded()
    {
        m_page->LoadDivisionTree();
        QCOMPARE(treeLines(tree()),
                 (QStringList{"ООО Север +", "  Цех 2", "  Цех 1 +", "    Участок 1.1 +", "      Бригада 1"}));
        // QIcon has no comparison of its own. Copies of one icon share a cache key, so equal keys
        // mean the same picture was taken.
        QCOMPARE(tree()->topLevelItem(0)->icon(0).cacheKey(), Icons::icon(Icons::Icon::CurrentOrganization).cacheKey());
        QCOMPARE(nodeTitled(tree(), "Бригада 1")->icon(0).cacheKey(), Icons::icon(Icons::Icon::Division).cacheKey());
        // The division's key travels with the node in Qt::UserRole of column 0.
        QCOMPARE(nodeTitled(tree(), "Бригада 1")->data(0, Qt::UserRole).toLongLong(), m_brigade);
        // Loading selects nothing; a test that needs a current node sets it after
        // LoadDivisionTree().
        QVERIFY(tree()->selectedItems().isEmpty());
    }

    // Four kinds of division that no walk from the root can show: its own parent, two that are
    // each other's parent, one under a missing parent, and one of another organization.
    void unreachableDivisionsAreLeftOut()
    {
        const qint64 self = m_db->division("Сам себе");
        // The key is known only once the row is in, so the row is made first and then pointed at
        // itself.
        m_db->exec("UPDATE tblDivisions SET divParentID = divID WHERE divID = ?1", {self});
        const qint64 first = m_db->division("Первый из пары");
        const qint64 second = m_db->division("Второй из пары", first);
        // Closes the ring: the second already has the first as parent. A walk that followed these
        // links without a stop would not end.
        m_db->exec("UPDATE tblDivisions SET divParentID = ?1 WHERE divID = ?2", {second, first});
        m_db->division("Под удалённым", 999);
        const qint64 otherOrg = m_db->insert("INSERT INTO tblOrganizations (orgShortName) VALUES ('Другая')", {});
        // Its parent is 0, as for a top division, so only its organization keeps it out of the
        // tree.
        m_db->division("Чужой цех", 0, otherOrg);
        m_page->LoadDivisionTree();
        QCOMPARE(treeLines(tree()),
                 (QStringList{"ООО Север +", "  Цех 2", "  Цех 1 +", "    Участок 1.1 +", "      Бригада 1"}));

        // The chooser lists the organization's divisions flat, these too.
        TfrmChoiceDivision chooser;
        // Eight titles, the four from init() and the four added to this organization, sorted by
        // title. "Чужой цех" is missing here as well, as it belongs to the other organization.
        QCOMPARE(column(control<DataGrid>(&chooser, "grdDivisions"), "divTitle"),
                 (QStringList{"Бригада 1", "Второй из пары", "Первый из пары", "Под удалённым", "Сам себе",
                              "Участок 1.1", "Цех 1", "Цех 2"}));
    }

    void organizationWithoutDivisionsShowsTheRoot()
    {
        // The persons stay and still hold the keys of the deleted divisions. That the root lists
        // both shows that its list goes by organization, not by existing divisions.
        m_db->exec("DELETE FROM tblDivisions");
        m_page->LoadDivisionTree();
        QCOMPARE(treeLines(tree()), QStringList{"ООО Север"});
        tree()->setCurrentItem(tree()->topLevelItem(0));
        m_page->trvDivisionsClick();
        QCOMPARE(column(persons(), "perFIO"), (QStringList{"Иванов Сергей ", "Сидоров Олег "}));
    }

    void withoutOrganizationTheTreeStays()
    {
        m_page->LoadDivisionTree();
        // The organization is taken away after a first load, and a division is added that a
        // rebuild would have to deal with. The old lines staying, without "Новый цех", show that
        // the second load left the tree alone.
        AppSetings.Organization.ID = 0;
        m_db->division("Новый цех");
        m_page->LoadDivisionTree();
        QCOMPARE(treeLines(tree()),
                 (QStringList{"ООО Север +", "  Цех 2", "  Цех 1 +", "    Участок 1.1 +", "      Бригада 1"}));
    }

    // "Участок 1.1" has no persons of its own while its parent has one, so the empty list shows
    // that a click does not reach up the tree; the root lists the whole organization.
    void clickListsTheNodesOwnPersons_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("root") << "ООО Север" << QStringList{"Иванов Сергей ", "Сидоров Олег "};
        QTest::newRow("division") << "Цех 1" << QStringList{"Иванов Сергей "};
        QTest::newRow("sub-division without persons") << "Участок 1.1" << QStringList();
    }
    void clickListsTheNodesOwnPersons()
    {
        QFETCH(QString, node);
        QFETCH(QStringList, names);
        m_page->LoadDivisionTree();
        tree()->setCurrentItem(nodeTitled(tree(), node));
        // Setting the current item from code sends no click signal, so the slot is called
        // directly.
        m_page->trvDivisionsClick();
        QCOMPARE(column(persons(), "perFIO"), names);
        // Listing persons leaves CurrentDivisionID as it was, at 0.
        QCOMPARE(CurrentDivisionID, qint64(0));
    }

    // Each node meets just one of the two obstacles: "Участок 1.1" has a sub-division and no
    // persons, "Цех 2" has a person and no sub-divisions. "Цех 1" has both and could not tell the
    // two warnings apart.
    void deleteIsRefused_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("warning");
        QTest::newRow("sub-divisions") << "Участок 1.1"
                                       << "Нельзя удалить подразделение имеющее подчинение!\n"
                                          "Удалите все подчинененные подразделения.";
        QTest::newRow("persons") << "Цех 2"
                                 << "Нельзя удалить подразделение имеющее сотрудников!\n"
                                    "Удалите всех сотрудников в подразделении.";
    }
    void deleteIsRefused()
    {
        QFETCH(QString, node);
        QFETCH(QString, warning);
        m_page->LoadDivisionTree();
        tree()->setCurrentItem(nodeTitled(tree(), node));
        ScriptedMessages messages;
        control<QToolButton>(m_page.get(), "tbtnDeleteDiv")->click();
        QCOMPARE(messages.texts(), QStringList{warning});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        // The refusal comes before the deletion reports itself, so no status text appears at all.
        QVERIFY(m_frame.statuses.isEmpty());
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblDivisions"), 4);
    }

    void deleteAsksThenRemovesOnlyTheRow()
    {
        m_page->LoadDivisionTree();
        tree()->setCurrentItem(nodeTitled(tree(), "Бригада 1"));
        ScriptedMessages messages;
        // The first question is answered No and the second Yes, so the two clicks below take the
        // two ways through one question.
        messages.answerQuestions({false, true});

        control<QToolButton>(m_page.get(), "tbtnDeleteDiv")->click();
        QCOMPARE(messages.texts(), QStringList{"Удалить подразделение: \"Бригада 1\"?\nДанную операцию нельзя отменить!"});
        // "Готово" is set after a No as well: it ends the status of the action, whatever the
        // outcome.
        QCOMPARE(m_frame.statuses, (QStringList{"Удаление подразделения...", "Готово"}));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblDivisions"), 4);

        // No node is set again here: after the No the tree still has "Бригада 1" as its current
        // item, and this click depends on it.
        control<QToolButton>(m_page.get(), "tbtnDeleteDiv")->click();
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblDivisions WHERE divID = ?1", {m_brigade}), 0);
        // "Участок 1.1" stays, now without " +", as its one child is gone.
        QCOMPARE(treeLines(tree()), (QStringList{"ООО Север +", "  Цех 2", "  Цех 1 +", "    Участок 1.1"}));
        QVERIFY(tree()->selectedItems().isEmpty());
    }

    void rootCannotBeDeletedOrEdited()
    {
        m_page->show();
        // Keyboard focus takes effect only in an active window, so the page has to be active
        // before setFocus().
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        m_page->LoadDivisionTree();
        tree()->setCurrentItem(tree()->topLevelItem(0));
        // Editing needs the focus in the tree, see editNeedsTheFocusedTree(). Without it the edit
        // button would do nothing for that reason and the test would prove nothing about the root.
        tree()->setFocus();
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        control<QToolButton>(m_page.get(), "tbtnDeleteDiv")->click();
        control<QToolButton>(m_page.get(), "tbtnEditDiv")->click();
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(dialogs.opened().isEmpty());
    }

    void newDivisionWithoutOrganizationIsRefused()
    {
        // Cleared after init() has built the page, so the button itself has to notice that no
        // organization is set.
        AppSetings.Organization.ID = 0;
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        control<QToolButton>(m_page.get(), "tbntNewDiv")->click();
        QCOMPARE(messages.texts(), QStringList{"Не выбрана текущая организация!"});
        QVERIFY(dialogs.opened().isEmpty());
    }

    void newDivisionWithParentAndManager()
    {
        m_page->LoadDivisionTree();
        // A current node that must not become the parent: the editor is expected to open with "-"
        // as its parent.
        tree()->setCurrentItem(nodeTitled(tree(), "Цех 2"));
        ScriptedDialogs dialogs;
        QStringList managersOffered;
        // Actions are used in the order they are queued, one for each dialog opened. The clicks in
        // this one open two choosers, which take the next two actions while this one is still
        // running.
        dialogs.then([&](QDialog &editor) {
            // QCOMPARE leaves a function with a bare return, which does not compile in a lambda
            // that returns a value, so the checks sit in an inner one that returns nothing. After
            // a failed check the clicks below still run and close the editor.
            [&] {
                QCOMPARE(m_frame.statuses, QStringList{" Добавить новое подразделение..."});
                QCOMPARE(editor.windowTitle(), QString("Новое подразделение"));
                QCOMPARE(control<QLabel>(&editor, "stxCurOrgTitle")->text(), QString("ООО Север"));
                QCOMPARE(control<QLabel>(&editor, "stxParentDivision")->text(), QString("-"));
                QCOMPARE(control<QLabel>(&editor, "stxManager")->text(), QString("-"));
            }();
            control<QLineEdit>(&editor, "txtTitleDiv")->setText("Участок 1.2");
            control<QPushButton>(&editor, "btnChoiceDivision")->click();
            control<QPushButton>(&editor, "btnChoiceManager")->click();
            control<QPlainTextEdit>(&editor, "mtxNote")->setPlainText("вторая смена");
            control<QPushButton>(&editor, "btnOk")->click();
            return editor.result();
        });
        dialogs.then(pickDivision("Цех 1"));
        dialogs.then([&](QDialog &chooser) {
            DataGrid *persons = control<DataGrid>(&chooser, "dbgPersons");
            managersOffered = column(persons, "perFIO");
            // Row 1 is the second person offered. The first row would also be handed over without
            // any choice, so it would not prove that the choice counts.
            persons->setCurrentRowIndex(1);
            control<QPushButton>(&chooser, "btnOk")->click();
            return chooser.result();
        });
        control<QToolButton>(m_page.get(), "tbntNewDiv")->click();
        // A check failed inside the action ends only its inner lambda, so the test has to stop
        // here by itself.
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(dialogs.opened(), (QStringList{"frmDivision", "frmChoiceDivision", "frmChoicePerson"}));
        QCOMPARE(managersOffered, (QStringList{"Иванов Сергей ", "Сидоров Олег "}));
        // The parent and the manager are stored as keys, not as the titles the labels show.
        QCOMPARE(m_db->rows("SELECT divOrgID, divParentID, divTitle, divRespPerson, divNote FROM tblDivisions "
                            "WHERE divTitle = 'Участок 1.2'"),
                 QStringList{QString("%1|%2|Участок 1.2|%3|вторая смена").arg(m_db->orgID()).arg(m_workshop1).arg(m_sidorov)});
        // The new division comes after "Участок 1.1" under the same parent, since it was added
        // later.
        QCOMPARE(treeLines(tree()),
                 (QStringList{"ООО Север +", "  Цех 2", "  Цех 1 +", "    Участок 1.1 +", "      Бригада 1",
                              "    Участок 1.2"}));
        QCOMPARE(m_frame.statuses.last(), QString("Готово"));
        // Choosing a manager must not leave that person behind as the program's current one.
        QCOMPARE(CurrentPersonID, qint64(0));
        QCOMPARE(CurrentPersonName, QString());
    }

    void editShowsParentAndManagerAndUpdatesTheRow()
    {
        // Gives the division a manager and a note before the editor reads it, so that each field
        // has something to show.
        m_db->exec("UPDATE tblDivisions SET divRespPerson = ?1, divNote = 'старая' WHERE divID = ?2",
                   {m_ivanov, m_site});
        m_page->show();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        m_page->LoadDivisionTree();
        tree()->setCurrentItem(nodeTitled(tree(), "Участок 1.1"));
        tree()->setFocus();
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            // The cast is unchecked. It holds as long as the edit button opens the division
            // editor, whose name is compared once the dialog has closed.
            auto &editor = static_cast<TfrmDivision &>(dialog);
            [&] {
                QCOMPARE(editor.windowTitle(), QString("Изменить подразделение"));
                QCOMPARE(control<QLineEdit>(&editor, "txtTitleDiv")->text(), QString("Участок 1.1"));
                QCOMPARE(control<QPlainTextEdit>(&editor, "mtxNote")->toPlainText(), QString("старая"));
                const QLabel *parent = control<QLabel>(&editor, "stxParentDivision");
                const QLabel *manager = control<QLabel>(&editor, "stxManager");
                QCOMPARE(parent->text(), QString("Цех 1"));
                QCOMPARE(tagOf(parent), m_workshop1);
                QCOMPARE(manager->text(), QString("Иванов Сергей "));
                QCOMPARE(tagOf(manager), m_ivanov);
                // On opening, the editor also puts the parent's key into the variable through
                // which the division chooser hands over its choice.
                QCOMPARE(ChoiceDivisionID, m_workshop1);
                // Filling the fields from the row must not count as typing, or closing an
                // untouched editor would ask about saving.
                QVERIFY(!editor.dataChanged());
            }();
            control<QPlainTextEdit>(&editor, "mtxNote")->setPlainText("новая");
            control<QPushButton>(&editor, "btnOk")->click();
            return editor.result();
        });
        control<QToolButton>(m_page.get(), "tbtnEditDiv")->click();
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(dialogs.opened(), QStringList{"frmDivision"});
        QCOMPARE(m_frame.statuses, (QStringList{" Изменить подразделение...", "Готово"}));
        // Only the note was typed anew; the parent, title and manager have to come through the
        // save unchanged.
        QCOMPARE(m_db->rows("SELECT divParentID, divTitle, divRespPerson, divNote FROM tblDivisions WHERE divID = ?1",
                            {m_site}),
                 QStringList{QString("%1|Участок 1.1|%2|новая").arg(m_workshop1).arg(m_ivanov)});
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblDivisions"), 4);
        QCOMPARE(CurrentDivisionID, m_site);
    }

    void editNeedsTheFocusedTree()
    {
        m_page->show();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        m_page->LoadDivisionTree();
        tree()->setCurrentItem(nodeTitled(tree(), "Цех 2"));
        // click() from code does not move the focus, so the person grid still has it when the
        // button acts.
        persons()->setFocus();
        ScriptedDialogs dialogs;
        control<QToolButton>(m_page.get(), "tbtnEditDiv")->click();
        QVERIFY(dialogs.opened().isEmpty());

        // The pop-up menu focuses the tree first.
        control<QAction>(m_page.get(), "mnuEditDivision")->trigger();
        QCOMPARE(dialogs.opened(), QStringList{"frmDivision"});
    }

    // The editor compares the typed title with the text of the parent label. That label shows "-"
    // when there is no parent, so a division titled "-" is refused as well.
    void titleOfTheParentIsRefused_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("refused");
        QTest::newRow("new titled as its parent") << "" << "Цех 1" << "Цех 1" << true;
        QTest::newRow("no parent, titled \"-\"") << "" << "-" << "" << true;
        QTest::newRow("itself as parent") << "Цех 2" << "Цех 2" << "Цех 2" << true;
        QTest::newRow("itself as parent, title changed") << "Цех 2" << "Цех 2А" << "Цех 2" << false;
        QTest::newRow("another parent") << "" << "Цех 3" << "Цех 1" << false;
    }
    void titleOfTheParentIsRefused()
    {
        QFETCH(QString, edited);
        QFETCH(QString, title);
        QFETCH(QString, parent);
        QFETCH(bool, refused);
        // Has to be set before the editor is made, as this is how the editor learns which row it
        // is to work on.
        CurrentDivisionID = m_db->integer("SELECT divID FROM tblDivisions WHERE divTitle = ?1", {edited});
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        dialogs.then(pickDivision(parent));
        TfrmDivision editor;
        control<QLineEdit>(&editor, "txtTitleDiv")->setText(title);
        if (!parent.isEmpty())
            control<QPushButton>(&editor, "btnChoiceDivision")->click();
        // Taken just before OK, so a difference later can only come from the save.
        const QStringList before = m_db->rows("SELECT * FROM tblDivisions");
        control<QPushButton>(&editor, "btnOk")->click();

        QCOMPARE(messages.texts(),
                 refused ? QStringList{"Подразделение не может подчиняться самому себе."} : QStringList());
        // The editor is never run with exec(), so its result is Rejected from the start; a refused
        // OK leaves it so.
        QCOMPARE(editor.result(), refused ? int(QDialog::Rejected) : int(QDialog::Accepted));
        if (refused)
            QCOMPARE(m_db->rows("SELECT * FROM tblDivisions"), before);
        else
            QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblDivisions WHERE divTitle = ?1", {title}), 1);
    }

    // "asked" tells whether the question about saving appears, "closed" whether the editor goes
    // away. No closes without saving, Cancel keeps the editor open.
    void closingAsksOnlyAfterAChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("nothing") << "" << QList<Answer>() << false << true;
        // A cleared parent or manager is a change too.
        QTest::newRow("parent and manager cleared, answered No")
            << "clear" << QList<Answer>{Answer::No} << true << true;
        QTest::newRow("title, answered Cancel") << "title" << QList<Answer>{Answer::Cancel} << true << false;
        QTest::newRow("title, answered No") << "title" << QList<Answer>{Answer::No} << true << true;
        // The chooser hands back the manager the division has.
        QTest::newRow("same manager chosen again") << "manager" << QList<Answer>() << false << true;
    }
    void closingAsksOnlyAfterAChange()
    {
        QFETCH(QString, change);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        // With a manager set, "clear" has one to remove and "manager" has one to choose again.
        m_db->exec("UPDATE tblDivisions SET divRespPerson = ?1 WHERE divID = ?2", {m_ivanov, m_site});
        CurrentDivisionID = m_site;
        const QStringList before = m_db->rows("SELECT * FROM tblDivisions");
        ScriptedMessages messages;
        messages.answerWithCancel(answers);
        ScriptedDialogs dialogs;
        // Used by the "manager" row alone. The chooser opens on the edited division, which has no
        // persons, so the filter is widened first; OK then takes the first person, who is the
        // manager already.
        dialogs.then([](QDialog &chooser) {
            chooseItem(control<QComboBox>(&chooser, "cmbDivisions"), "Все подразделения");
            control<QPushButton>(&chooser, "btnOk")->click();
            return chooser.result();
        });
        TfrmDivision editor;
        // The test ends by asking whether the editor is still visible, which says nothing unless
        // it was shown first.
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        if (change == "clear") {
            control<QPushButton>(&editor, "btnClearDivision")->click();
            control<QPushButton>(&editor, "btnClearManager")->click();
            const QLabel *parent = control<QLabel>(&editor, "stxParentDivision");
            const QLabel *manager = control<QLabel>(&editor, "stxManager");
            QCOMPARE(parent->text(), QString("-"));
            // The key has to go along with the text, as a label showing "-" with an old key would
            // still point at a record.
            QCOMPARE(tagOf(parent), qint64(0));
            QCOMPARE(manager->text(), QString("-"));
            QCOMPARE(tagOf(manager), qint64(0));
        } else if (change == "title") {
            control<QLineEdit>(&editor, "txtTitleDiv")->setText("Участок 1.1 (новый)");
        } else if (change == "manager") {
            control<QPushButton>(&editor, "btnChoiceManager")->click();
        }
        control<QPushButton>(&editor, "btnClose")->click();

        QCOMPARE(messages.texts(), asked ? QStringList{"Сохранить изменения?"} : QStringList());
        QCOMPARE(editor.isVisible(), !closed);
        // Yes is not among the answers, so no row of the data may write anything.
        QCOMPARE(m_db->rows("SELECT * FROM tblDivisions"), before);
    }

    // The filter of the manager chooser sets CurrentDivisionID, the same variable that told the
    // editor which row to edit. The editor has to save to the row it was opened on, not to what
    // the variable holds at OK.
    void managerChooserFilterDoesNotChangeTheEditedRow()
    {
        CurrentDivisionID = m_workshop1;
        ScriptedDialogs dialogs;
        QStringList offeredFirst;
        dialogs.then([&](QDialog &chooser) {
            offeredFirst = column(control<DataGrid>(&chooser, "dbgPersons"), "perFIO");
            chooseItem(control<QComboBox>(&chooser, "cmbDivisions"), "Цех 2");
            control<QPushButton>(&chooser, "btnOk")->click();
            return chooser.result();
        });
        TfrmDivision editor;
        control<QPushButton>(&editor, "btnChoiceManager")->click();
        // Before the filter is touched, the chooser offers the persons of the edited division.
        QCOMPARE(offeredFirst, QStringList{"Иванов Сергей "});
        QCOMPARE(CurrentDivisionID, m_workshop2);
        QCOMPARE(control<QLabel>(&editor, "stxManager")->text(), QString("Сидоров Олег "));
        control<QPushButton>(&editor, "btnOk")->click();

        // The manager from "Цех 2" lands in "Цех 1", the row the editor was opened on, and "Цех 2"
        // itself gets none.
        QCOMPARE(m_db->integer("SELECT divRespPerson FROM tblDivisions WHERE divID = ?1", {m_workshop1}), m_sidorov);
        QCOMPARE(m_db->integer("SELECT divRespPerson FROM tblDivisions WHERE divID = ?1", {m_workshop2}), 0);
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblDivisions"), 4);
    }

    void refusedWriteClosesTheEditorWithTheErrorReport()
    {
        // The trigger makes the database refuse any new division with a text of its own, which is
        // then looked for in the message.
        m_db->exec("CREATE TRIGGER refuseDivisions BEFORE INSERT ON tblDivisions "
                   "BEGIN SELECT RAISE(ABORT, 'подразделения не принимаются'); END");
        ScriptedMessages messages;
        TfrmDivision editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        control<QLineEdit>(&editor, "txtTitleDiv")->setText("Склад");
        QTest::mouseClick(control<QPushButton>(&editor, "btnOk"), Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.texts().first().contains("подразделения не принимаются"));
        // After this failure the editor closes, unlike after a change by another user, where it
        // stays open.
        QVERIFY(!editor.isVisible());
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblDivisions"), 4);
    }

    // Two engineers on one database: the editor does not write over a
    // division someone else changed or deleted after the editor read it.
    void anotherUsersChangeIsNotOverwritten_data()
    {
        // The expected rows read title, manager, note. The title stays "Участок 1.1" in them, so
        // nothing of what was typed got through.
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::newRow("note changed") << "UPDATE tblDivisions SET divNote = 'чужая' WHERE divTitle = 'Участок 1.1'"
                                      << QStringList{"Участок 1.1|0|чужая"};
        QTest::newRow("manager set") << "UPDATE tblDivisions SET divRespPerson = 1 WHERE divTitle = 'Участок 1.1'"
                                     << QStringList{"Участок 1.1|1|"};
        QTest::newRow("deleted") << "DELETE FROM tblDivisions WHERE divTitle = 'Участок 1.1'" << QStringList{};
    }
    void anotherUsersChangeIsNotOverwritten()
    {
        QFETCH(QString, otherUser);
        QFETCH(QStringList, rowsAfter);
        CurrentDivisionID = m_site;
        ScriptedMessages messages;
        TfrmDivision editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        control<QLineEdit>(&editor, "txtTitleDiv")->setText("Участок 1.1 (новый)");
        // Runs after the editor has read the row and before OK, which is the gap the test is
        // about.
        m_db->exec(otherUser);
        control<QPushButton>(&editor, "btnOk")->click();

        QVERIFY2(onlyRowChangedRefusal(messages), qPrintable(messages.texts().join('\n')));
        QVERIFY(editor.isVisible());
        // The typed title is still in the open editor, so the refusal costs the user no typing.
        QCOMPARE(control<QLineEdit>(&editor, "txtTitleDiv")->text(), QString("Участок 1.1 (новый)"));
        QCOMPARE(m_db->rows("SELECT divTitle, IFNULL(divRespPerson, 0), divNote FROM tblDivisions WHERE divID = ?1",
                            {m_site}),
                 rowsAfter);
    }

    void divisionChooserHandsOverOnlyOnOk_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("title");
        // 3 is the key of "Участок 1.1", the third division added in init().
        QTest::newRow("OK") << "ok" << qint64(3) << "Участок 1.1";
        QTest::newRow("Закрыть") << "button" << qint64(0) << "";
        QTest::newRow("Escape") << "escape" << qint64(0) << "";
        QTest::newRow("close box") << "close box" << qint64(0) << "";
    }
    void divisionChooserHandsOverOnlyOnOk()
    {
        QFETCH(QString, how);
        QFETCH(qint64, id);
        QFETCH(QString, title);
        // Leftovers of an earlier choice. Leaving without OK must end with 0 and no title, not
        // with these, or the caller would take them for a new choice.
        ChoiceDivisionID = 99;
        ChoiceDivisionTitle = "прежнее";
        TfrmChoiceDivision chooser;
        QCOMPARE(chooser.windowTitle(), QString("Выбор подразделения"));
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // Sorted by title, row 1 is "Участок 1.1". It is selected in each case, so the ways out
        // without OK show that selecting alone hands nothing over.
        control<DataGrid>(&chooser, "grdDivisions")->setCurrentRowIndex(1);
        if (how == "ok")
            control<QPushButton>(&chooser, "btnOk")->click();
        else if (how == "button")
            control<QPushButton>(&chooser, "btnClose")->click();
        else if (how == "escape")
            QTest::keyClick(&chooser, Qt::Key_Escape);
        else
            chooser.close();
        QVERIFY(!chooser.isVisible());
        QCOMPARE(ChoiceDivisionID, id);
        QCOMPARE(ChoiceDivisionTitle, title);
    }

    void mainWindowBuildsTheTreeOnStart()
    {
        // The main window gets only the folder, so the current organization has to be in its
        // settings file before the window is made.
        QFile ini(m_db->folder().filePath("orven.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[CurrentOrganization]\nID=%1\nShortTitle=ООО Север\n").arg(m_db->orgID()).toUtf8());
        // Closing writes out what is still buffered; the window would otherwise read an incomplete
        // file.
        ini.close();
        ScriptedMessages messages;
        TfrmMain main(m_db->folder().path());
        QCOMPARE(treeLines(control<QTreeWidget>(&main, "trvDivisions")),
                 (QStringList{"ООО Север +", "  Цех 2", "  Цех 1 +", "    Участок 1.1 +", "      Бригада 1"}));
        // Nothing was clicked: the persons of the whole organization are listed from the start.
        QCOMPARE(column(control<DataGrid>(&main, "dbgPerson"), "perFIO"),
                 (QStringList{"Иванов Сергей ", "Сидоров Олег "}));
    }

private:
    // Members are destroyed in reverse order, so the page goes before the database and the frame
    // it uses. Keep the frame and the database declared above it.
    RecordingFrame m_frame;
    std::unique_ptr<StructureDatabase> m_db;
    std::unique_ptr<PageStructura> m_page;
    // Keys of the rows added by init(), set anew for each case.
    qint64 m_workshop1 = 0;
    qint64 m_workshop2 = 0;
    qint64 m_site = 0;
    qint64 m_brigade = 0;
    qint64 m_ivanov = 0;
    qint64 m_sidorov = 0;
};

ORVEN_TEST_MAIN(TestDivisions)
#include "tst_divisions.moc"
