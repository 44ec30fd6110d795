// The directory of professions: its four modes, the search by the start of
// a title, the deletion and what it hands over to a chooser.

#include "controls.h"
#include "programstate.h"
#include "scriptedmessages.h"
#include "structure/mdlprofessions.h"
#include "testmain.h"
#include "typing.h"
#include "tst_structure_fixture.h"
#include "ui/datagrid.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Orven02;

namespace {

// The enabled state of the directory's controls, in a fixed order.
QString enabledStates(const TfrmProfessions &book)
{
    // One character stands for each control, '1' for enabled, in the order of the list below.
    // "01011000000" means that the title, btnSave and btnCancel are enabled and the rest are not.
    // Reordering the list changes the meaning of kBrowse and of the strings in
    // eachModeEnablesItsControls_data.
    QString states;
    for (const char *name : {"txtCode", "txtTitle", "memNotes", "btnSave", "btnCancel", "btnOk", "btnClose",
                             "tbtnNewProfession", "tbtnEditProfession", "tbtnDeleteProfession", "tbtnFindProfession"})
        states += control<QWidget>(&book, name)->isEnabled() ? '1' : '0';
    return states;
}

// Browsing disables the three fields, btnSave and btnCancel, and enables btnOk, btnClose and the
// four tool buttons. Tests compare with it to check that a mode has been left.
const QString kBrowse = QStringLiteral("00000111111");

// visualRect gives viewport coordinates, so the click goes to the viewport and not to the grid
// itself. Rows count from 0, and the callers show the window first.
void clickRow(DataGrid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Joins code, title and notes with '|', so that one comparison covers the three boxes. An entry
// without a note ends in a bare '|', as in "19149|Токарь|".
QString shownFields(const TfrmProfessions &book)
{
    return control<QLineEdit>(&book, "txtCode")->text() + '|' + control<QLineEdit>(&book, "txtTitle")->text() + '|'
        + control<QPlainTextEdit>(&book, "memNotes")->toPlainText();
}

} // namespace

// Each test gets a database of its own from init() and opens the form as a local object, so the
// form is gone before cleanup() drops the database. Controls are found by object name, and results
// are read from the controls, from the table and from the global ChoiceProfession. Qt Test pairs a
// slot ending in _data with the test of the same name and runs that test once per row.
class TestProfessions : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetProgramState();
        m_db = std::make_unique<StructureDatabase>();
        // IDs follow the order of insertion: 1 Слесарь, 2 Токарь, 3 Водитель. The grid is ordered
        // by title, so its rows 0, 1 and 2 hold the IDs 3, 1 and 2. Adding or reordering entries
        // here shifts the row numbers used in the tests.
        m_db->exec("INSERT INTO tblProfessions (prfCode, prfTitle, prfNote) VALUES "
                   "('18466', 'Слесарь-ремонтник', 'участок 2'), ('19149', 'Токарь', NULL), "
                   "('11442', 'Водитель автомобиля', NULL)");
    }
    void cleanup() { m_db.reset(); }

    void opensInBrowseModeFollowingTheRow()
    {
        TfrmProfessions book;
        DataGrid *professions = control<DataGrid>(&book, "dbgProfessions");
        QCOMPARE(book.windowTitle(), QString("Справочник профессий и должностей"));
        QCOMPARE(enabledStates(book), kBrowse);
        QCOMPARE(professions->rowCountLoaded(), 3);
        QCOMPARE(professions->text(0, "prfTitle"), QString("Водитель автомобиля"));
        QCOMPARE(shownFields(book), QString("11442|Водитель автомобиля|"));

        professions->setCurrentRowIndex(1);
        QCOMPARE(shownFields(book), QString("18466|Слесарь-ремонтник|участок 2"));
    }

    // The form has to remember which entry was opened, because the current row can move during the
    // edit. If the save went by the current row, the new title would land on ID 1, where the Down
    // key leads, instead of ID 3.
    void editGoesToTheEntryOpenedForEditing()
    {
        // The list is ordered by title: Водитель, Слесарь, Токарь.
        TfrmProfessions book;
        DataGrid *professions = control<DataGrid>(&book, "dbgProfessions");
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        QLineEdit *title = control<QLineEdit>(&book, "txtTitle");
        QTest::mouseClick(control<QToolButton>(&book, "tbtnEditProfession"), Qt::LeftButton);
        title->selectAll();
        typeText(title, "Водитель погрузчика");
        professions->setFocus();
        QTest::keyClick(professions, Qt::Key_Down);
        QCOMPARE(professions->currentRowIndex(), 1);
        QTest::mouseClick(control<QPushButton>(&book, "btnSave"), Qt::LeftButton);

        QCOMPARE(m_db->rows("SELECT prfCode, prfTitle FROM tblProfessions ORDER BY prfID"),
                 (QStringList{"18466|Слесарь-ремонтник", "19149|Токарь", "11442|Водитель погрузчика"}));
        QCOMPARE(enabledStates(book), kBrowse);
    }

    // A new entry and an edit enable the same five controls and differ in the fields, which are
    // blank for the first and filled from row 0 for the second. The search takes a title alone, so
    // the code and the notes stay disabled.
    void eachModeEnablesItsControls_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("saveCaption");
        QTest::newRow("new") << "tbtnNewProfession" << "11111000000" << "||" << "Сохранить";
        QTest::newRow("edit") << "tbtnEditProfession" << "11111000000" << "11442|Водитель автомобиля|"
                              << "Сохранить";
        QTest::newRow("search") << "tbtnFindProfession" << "01011000000" << "||" << "Найти";
    }
    void eachModeEnablesItsControls()
    {
        QFETCH(QString, button);
        QFETCH(QString, states);
        QFETCH(QString, fields);
        QFETCH(QString, saveCaption);
        TfrmProfessions book;
        control<QToolButton>(&book, button)->click();
        QCOMPARE(enabledStates(book), states);
        QCOMPARE(shownFields(book), fields);
        QCOMPARE(control<QPushButton>(&book, "btnSave")->text(), saveCaption);

        // Cancelling has to undo the whole mode: the enabled states, the caption and the fields,
        // which return to row 0 even after a new entry or a search has blanked them.
        control<QPushButton>(&book, "btnCancel")->click();
        QCOMPARE(enabledStates(book), kBrowse);
        QCOMPARE(control<QPushButton>(&book, "btnSave")->text(), QString("Сохранить"));
        QCOMPARE(shownFields(book), QString("11442|Водитель автомобиля|"));
    }

    void newEntryIsWrittenAsTypedAndListedLast_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        QTest::newRow("every field") << "13450" << "Маляр" << "1 разряд\n2 разряд";
        QTest::newRow("the title alone") << "" << "Кровельщик" << "";
        // The apostrophes must reach the table unchanged; they would end the string early in a
        // statement put together from raw text.
        QTest::newRow("quote in title") << "" << "Оператор 'ЧПУ'" << "";
    }
    void newEntryIsWrittenAsTypedAndListedLast()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, note);
        TfrmProfessions book;
        DataGrid *professions = control<DataGrid>(&book, "dbgProfessions");
        control<QToolButton>(&book, "tbtnNewProfession")->click();
        control<QLineEdit>(&book, "txtCode")->setText(code);
        control<QLineEdit>(&book, "txtTitle")->setText(title);
        control<QPlainTextEdit>(&book, "memNotes")->setPlainText(note);
        control<QPushButton>(&book, "btnSave")->click();

        // IDs 1 to 3 belong to init(), so the condition leaves the new entry alone. IFNULL gives
        // NULL a visible mark, which tells it apart from an empty string.
        const QStringList written =
            m_db->rows("SELECT IFNULL(prfCode, '<null>'), IFNULL(prfTitle, '<null>'), IFNULL(prfNote, '<null>') "
                       "FROM tblProfessions WHERE prfID > 3");
        // An empty box is expected to be stored as NULL: the title "Кровельщик" alone gives
        // "<null>|Кровельщик|<null>".
        auto stored = [](const QString &text) { return text.isEmpty() ? QString("<null>") : text; };
        QCOMPARE(written, QStringList{stored(code) + '|' + stored(title) + '|' + stored(note)});
        QCOMPARE(enabledStates(book), kBrowse);
        QCOMPARE(professions->rowCountLoaded(), 4);
        // The new entry stands after the three loaded ones and not in its place by title, where
        // "Маляр" would come between Водитель and Слесарь, at row 1.
        QCOMPARE(professions->currentRowIndex(), 3);
        QCOMPARE(professions->text(3, "prfID"), QString("4"));
        QCOMPARE(shownFields(book), code + '|' + title + '|' + note);
    }

    void editWritesTheCurrentRowOnly()
    {
        TfrmProfessions book;
        control<DataGrid>(&book, "dbgProfessions")->setCurrentRowIndex(2);
        control<QToolButton>(&book, "tbtnEditProfession")->click();
        control<QLineEdit>(&book, "txtTitle")->setText("Токарь-универсал");
        control<QPushButton>(&book, "btnSave")->click();

        // Comparing all three entries, and not just the changed one, also exposes an update that
        // reaches too many rows.
        QCOMPARE(m_db->rows("SELECT prfCode, prfTitle FROM tblProfessions ORDER BY prfID"),
                 (QStringList{"18466|Слесарь-ремонтник", "19149|Токарь-универсал", "11442|Водитель автомобиля"}));
        QCOMPARE(control<DataGrid>(&book, "dbgProfessions")->text(2, "prfTitle"), QString("Токарь-универсал"));
        QCOMPARE(enabledStates(book), kBrowse);
    }

    // A hurried user types a code and clicks the next row to go on: the code
    // is asked about, not dropped.
    void gridClickWhileEditingAsksAboutTheTypedCode_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("storedCode");
        QTest::addColumn<QString>("shown");
        // The shown text is left empty here because the test does not compare it after a Yes.
        QTest::newRow("Да: saved") << Answer::Yes << false << "18467" << "";
        QTest::newRow("Нет: dropped") << Answer::No << false << "18466" << "19149|Токарь|";
        QTest::newRow("Отмена: still edited") << Answer::Cancel << true << "18466" << "18467|Слесарь-ремонтник|участок 2";
    }
    void gridClickWhileEditingAsksAboutTheTypedCode()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, editing);
        QFETCH(QString, storedCode);
        QFETCH(QString, shown);
        ScriptedMessages messages;
        // The answer is queued before the click that raises the question.
        messages.answerWithCancel({answer});
        TfrmProfessions book;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        control<DataGrid>(&book, "dbgProfessions")->setCurrentRowIndex(1);
        control<QToolButton>(&book, "tbtnEditProfession")->click();
        QLineEdit *code = control<QLineEdit>(&book, "txtCode");
        code->setFocus();
        code->selectAll();
        typeText(code, "18467");
        // Row 1 is being edited and row 2 is clicked, so the answer decides where the fields end
        // up: after No they show Токарь, after Cancel they keep the typed 18467.
        clickRow(control<DataGrid>(&book, "dbgProfessions"), 2);

        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        // btnSave is disabled while browsing, so its state tells whether the edit is still going
        // on.
        QCOMPARE(control<QPushButton>(&book, "btnSave")->isEnabled(), editing);
        QCOMPARE(m_db->rows("SELECT prfCode FROM tblProfessions WHERE prfTitle = 'Слесарь-ремонтник'"),
                 QStringList{storedCode});
        if (answer != Answer::Yes)
            QCOMPARE(shownFields(book), shown);
    }

    // Cancel keeps the edit open, and the double-click event that follows must not count as a
    // choice. One answer is queued and one question expected, although the mouse acts twice on the
    // row.
    void doubleClickKeepingTheEditLeavesTheDirectoryOpen()
    {
        ScriptedMessages messages;
        messages.answerWithCancel({Answer::Cancel});
        TfrmProfessions book;
        DataGrid *professions = control<DataGrid>(&book, "dbgProfessions");
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        control<QToolButton>(&book, "tbtnEditProfession")->click();
        control<QLineEdit>(&book, "txtCode")->setText("11443");
        const QRect cell = professions->visualRect(professions->model()->index(1, 2));
        QTest::mouseClick(professions->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(professions->viewport(), Qt::LeftButton, {}, cell.center());

        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        QVERIFY(book.isVisible());
        QCOMPARE(control<QLineEdit>(&book, "txtCode")->text(), QString("11443"));
        QCOMPARE(ChoiceProfession.ID, 0);
    }

    void gridClickWithoutChangesLeavesTheEditAndShowsTheClickedRow()
    {
        ScriptedMessages messages;
        TfrmProfessions book;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        control<QToolButton>(&book, "tbtnEditProfession")->click();
        clickRow(control<DataGrid>(&book, "dbgProfessions"), 2);

        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(enabledStates(book), kBrowse);
        QCOMPARE(shownFields(book), QString("19149|Токарь|"));
    }

    // Row -1 stands for a search that finds nothing. "ремонтник" does occur in
    // "Слесарь-ремонтник", but not at its start, so it has to fail.
    void searchFindsTheStartOfATitleIgnoringCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        // SQLite's built-in LIKE and LOWER fold the case of ASCII letters alone, so a search
        // relying on them would miss these Cyrillic texts.
        QTest::newRow("lower case") << "слесарь" << 1;
        QTest::newRow("upper case") << "ТОК" << 2;
        QTest::newRow("whole title") << "Водитель автомобиля" << 0;
        QTest::newRow("middle of a title") << "ремонтник" << -1;
        QTest::newRow("no such title") << "Электрик" << -1;
    }
    void searchFindsTheStartOfATitleIgnoringCase()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        ScriptedMessages messages;
        TfrmProfessions book;
        DataGrid *professions = control<DataGrid>(&book, "dbgProfessions");
        // Rows 0 and 1 lie above this starting row, so a search that looked only further down
        // would miss them. A failed search must leave the grid here.
        professions->setCurrentRowIndex(2);
        control<QToolButton>(&book, "tbtnFindProfession")->click();
        control<QLineEdit>(&book, "txtTitle")->setText(text);
        control<QPushButton>(&book, "btnSave")->click();

        if (row < 0) {
            QCOMPARE(messages.texts(), QStringList{"Запись не найдена!"});
            QCOMPARE(messages.shown().first().kind, MessageKind::Information);
            QCOMPARE(professions->currentRowIndex(), 2);
        } else {
            QVERIFY(messages.shown().isEmpty());
            QCOMPARE(professions->currentRowIndex(), row);
        }
        // The search mode lasts until "Отмена", keeping the text searched for.
        QCOMPARE(control<QPushButton>(&book, "btnSave")->text(), QString("Найти"));
        QCOMPARE(control<QLineEdit>(&book, "txtTitle")->text(), text);
        QVERIFY(!control<QPushButton>(&book, "btnOk")->isEnabled());
    }

    void deleteAsksAndLeavesThePersonsReference()
    {
        const qint64 division = m_db->division("Цех 1");
        // The last argument is the profession's ID, 2 for Токарь, the entry deleted below.
        const qint64 turner = m_db->person("Орлов", "Иван", "", division, 2);
        ScriptedMessages messages;
        // The answers are used in order: the first click on the delete button gets No, the second
        // Yes.
        messages.answerQuestions({false, true});
        TfrmProfessions book;
        QToolButton *remove = control<QToolButton>(&book, "tbtnDeleteProfession");
        control<DataGrid>(&book, "dbgProfessions")->setCurrentRowIndex(2);

        remove->click();
        QCOMPARE(messages.texts(), QStringList{"Удалить профессию \"Токарь\"?"});
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblProfessions"), 3);

        remove->click();
        QCOMPARE(m_db->rows("SELECT prfTitle FROM tblProfessions ORDER BY prfID"),
                 (QStringList{"Слесарь-ремонтник", "Водитель автомобиля"}));
        QCOMPARE(control<DataGrid>(&book, "dbgProfessions")->rowCountLoaded(), 2);
        // The person still carries ID 2 after that profession is gone: the deletion is neither
        // refused because of the reference nor does it clear it.
        QCOMPARE(m_db->integer("SELECT perProfessionID FROM tblPersons WHERE perID = ?1", {turner}), 2);
    }

    void okHandsOverTheHighlightedEntry_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("ОК") << false;
        QTest::newRow("double-click") << true;
    }
    void okHandsOverTheHighlightedEntry()
    {
        QFETCH(bool, doubleClick);
        TfrmProfessions book;
        DataGrid *professions = control<DataGrid>(&book, "dbgProfessions");
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        professions->setCurrentRowIndex(1);
        control<QToolButton>(&book, "tbtnEditProfession")->click(); // a double-click leaves the edit first
        if (doubleClick) {
            // A real double-click: the first click, then the double-click event.
            const QRect cell = professions->visualRect(professions->model()->index(1, 2));
            // Nothing was typed, so this first click ends the edit without a question, and the
            // double-click event then finds the form browsing and can choose the row.
            QTest::mouseClick(professions->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(professions->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            // btnOk is disabled during an edit, and click() does nothing on a disabled button, so
            // the edit has to be cancelled first.
            control<QPushButton>(&book, "btnCancel")->click();
            control<QPushButton>(&book, "btnOk")->click();
        }
        QCOMPARE(book.result(), int(QDialog::Accepted));
        QVERIFY(!book.isVisible());
        QCOMPARE(ChoiceProfession.ID, 1);
        QCOMPARE(ChoiceProfession.Title, QString("Слесарь-ремонтник"));
    }

    void everyOtherCloseHandsOverNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Закрыть") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close box";
    }
    void everyOtherCloseHandsOverNothing()
    {
        QFETCH(QString, how);
        // A choice left over from earlier. It has to be gone after a close without a choice, or a
        // caller could take it for a new one.
        ChoiceProfession = {7, "Прежняя"};
        TfrmProfessions book;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        if (how == "button")
            control<QPushButton>(&book, "btnClose")->click();
        else if (how == "escape")
            QTest::keyClick(&book, Qt::Key_Escape);
        else
            book.close();
        QVERIFY(!book.isVisible());
        QCOMPARE(book.result(), int(QDialog::Rejected));
        QCOMPARE(ChoiceProfession.ID, 0);
        QCOMPARE(ChoiceProfession.Title, QString());
    }

    // During an edit Escape neither closes the form nor ends the mode, which the enabled btnSave
    // shows.
    void escapeWhileEditingKeepsTheDirectoryOpen()
    {
        TfrmProfessions book;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        control<QToolButton>(&book, "tbtnNewProfession")->click();
        QTest::keyClick(&book, Qt::Key_Escape);
        QVERIFY(book.isVisible());
        QVERIFY(control<QPushButton>(&book, "btnSave")->isEnabled());
    }

private:
    std::unique_ptr<StructureDatabase> m_db;
};

ORVEN_TEST_MAIN(TestProfessions)
#include "tst_professions.moc"
