// Typed work is never thrown away silently: an editor closed by Escape, its
// close box or "Закрыть"/"Отмена" after typing asks "Сохранить изменения?";
// "Да" saves (a refused save keeps the editor open with what was typed),
// "Нет" closes without saving, "Отмена" stays. Without changes it closes at
// once.

#include "controls.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tst_dialog_fixture.h"
#include "typing.h"

#include "ui/datebox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace {

using Prepare = std::function<void(QDialog &)>;
// Must be a callable no-op, not an empty std::function: opened() calls the preparation without
// testing it, and calling an empty std::function throws.
const Prepare asOpened = [](QDialog &) {};

// Lets a table row use the members of a concrete editor while the column keeps the single type
// Prepare. The class has to be named at the call, as in preparing<TfrmProfessions>, because it
// can't be deduced from a lambda.
template <class Dialog> Prepare preparing(std::function<void(Dialog &)> prepare)
{
    // The cast is unchecked, so the class given to preparing() has to match the window name in the
    // same row; a mismatch is undefined behaviour.
    return [prepare](QDialog &dialog) { prepare(static_cast<Dialog &>(dialog)); };
}

// Types into the field as a user does: focus, select all, keys.
QLineEdit *typeInto(QDialog &dialog, const QString &field, const QString &typed)
{
    auto *line = control<QLineEdit>(&dialog, field);
    // The focus matters beyond the typing: closeBy() sends Escape to whichever widget holds the
    // focus.
    line->setFocus();
    // With everything selected, the first key replaces the old text. Typing 12 into a field that
    // holds 1 must give 12, not 112.
    line->selectAll();
    // An empty string has no keys to send and would leave the selected text in place, so Delete
    // clears the field instead.
    if (typed.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    else
        typeText(line, typed);
    // The dialog still owns the line edit, so the pointer may be used only while the dialog object
    // lives; being closed and hidden doesn't matter.
    return line;
}

// Escape, the close box, or a click on the named button.
void closeBy(QDialog &dialog, const QString &how)
{
    // Escape goes to the focused widget, not straight to the dialog, so that widget gets its
    // chance to handle the key first, as it does for a user. Any string other than the two named
    // here is taken as the object name of a button.
    if (how == QLatin1String("Escape"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (how == QLatin1String("close box"))
        dialog.close();
    else
        QTest::mouseClick(control<QPushButton>(&dialog, how), Qt::LeftButton);
}

} // namespace

// Lets QVariant carry the std::function, which the "prepare" column and QFETCH rely on. The macro
// specializes a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Prepare)

class TestUnsavedWork : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogDatabase> m_db;

    // Returns null when the window doesn't become active in time. QVERIFY can't be used here,
    // since it leaves the function with a plain return, so each caller has to verify the pointer
    // before using it. The caller owns the dialog.
    std::unique_ptr<QDialog> opened(const QString &window, const Prepare &prepare)
    {
        std::unique_ptr<QDialog> dialog = m_db->open(window);
        dialog->show();
        // Keyboard focus exists only in an active window; without this wait
        // QApplication::focusWidget() could still be null when closeBy() sends Escape.
        if (!QTest::qWaitForWindowActive(dialog.get()))
            return nullptr;
        // Runs after activation and before any typing, so a preparation can switch the editor into
        // the mode whose fields the test fills in.
        prepare(*dialog);
        return dialog;
    }

    // The rows the editors of refusedSaveKeepsTheEditorOpen write.
    QStringList storedRows()
    {
        QStringList all;
        // The rows of the four tables are appended in a fixed order, so two snapshots can be
        // compared as a single list. SELECT * makes a change in any column show up.
        for (const char *table : {"tblPersons", "tblDivisions", "tblProtocols", "tblThemes"})
            all << m_db->rows(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        return all;
    }

private slots:
    // Qt Test calls init() before every data row, not once per test function. A row that saves
    // "12" therefore can't disturb the next one, which expects to find "1".
    void init() { m_db = std::make_unique<DialogDatabase>(); }
    // Runs after the test function has returned, so its local dialogs are already destroyed when
    // the database goes away.
    void cleanup() { m_db.reset(); }

    void typedWorkIsAskedAbout_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<Answer>("answer");
        // Kept apart from the answer because the answer alone doesn't decide it: "Нет" closes the
        // protocol editor, but in the organization and profession directories it ends the edit and
        // leaves the window open.
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<QString>("query");
        // The rows the query returns after the closing, joined with '|'.
        QTest::addColumn<QString>("stored");
        const Prepare newEntry = preparing<TfrmProfessions>([](auto &d) { d.tbtnNewProfession->click(); });
        // The handler is called directly here, whereas newEntry above goes through a button's
        // click().
        const Prepare editOrganization = preparing<TfrmOrganizations>([](auto &d) { d.tbtnEditOrgClick(); });
        const QString protocolNumber = "SELECT prtNum FROM tblProtocols";
        // IFNULL turns an unset rank into an empty string, and the order by perID fixes each
        // person's place. With two persons, "|" means neither has a rank, and "5|" means the first
        // got 5 while the second was left alone.
        const QString ranks = "SELECT IFNULL(perRank, '') FROM tblPersons ORDER BY perID";

        QTest::newRow("protocol, Escape, Нет") << "TfrmProtocol" << asOpened << "txtNumProtocol"
                                               << "12"
                                               << "Escape" << Answer::No << false << protocolNumber << "1";
        QTest::newRow("protocol, close box, Да") << "TfrmProtocol" << asOpened << "txtNumProtocol"
                                                 << "12"
                                                 << "close box" << Answer::Yes << false << protocolNumber << "12";
        QTest::newRow("protocol, Закрыть, Отмена") << "TfrmProtocol" << asOpened << "txtNumProtocol"
                                                   << "12"
                                                   << "btnClose" << Answer::Cancel << true << protocolNumber << "1";
        QTest::newRow("person card, Escape, Да") << "TfrmPerson" << asOpened << "txtRank"
                                                 << "5"
                                                 << "Escape" << Answer::Yes << false << ranks << "5|";
        QTest::newRow("person card, close box, Отмена") << "TfrmPerson" << asOpened << "txtRank"
                                                        << "5"
                                                        << "close box" << Answer::Cancel << true << ranks << "|";
        QTest::newRow("person card, Закрыть, Нет") << "TfrmPerson" << asOpened << "txtRank"
                                                   << "5"
                                                   << "btnClose" << Answer::No << false << ranks << "|";
        QTest::newRow("division, Escape, Да") << "TfrmDivision" << asOpened << "txtTitleDiv"
                                              << "Цех 2"
                                              << "Escape" << Answer::Yes << false << "SELECT divTitle FROM tblDivisions"
                                              << "Цех 2";
        QTest::newRow("division, close box, Нет")
            << "TfrmDivision" << asOpened << "txtTitleDiv"
            << "Цех 2"
            << "close box" << Answer::No << false << "SELECT divTitle FROM tblDivisions"
            << "Цех 1";
        QTest::newRow("task, close box, Да")
            << "TfrmTask" << asOpened << "ledDescription"
            << "Заказать огнетушители"
            << "close box" << Answer::Yes << false << "SELECT tskDescription FROM tblTasks"
            << "Заказать огнетушители";
        QTest::newRow("document, Escape, Да") << "TfrmLicence" << asOpened << "txtNumDoc"
                                              << "А-17"
                                              << "Escape" << Answer::Yes << false << "SELECT licNumDoc FROM tblLicences"
                                              << "А-17";
        // Counting gives a definite "0" for an empty table; selecting licNumDoc would return no
        // rows, which join to an empty string.
        QTest::newRow("document, close box, Нет")
            << "TfrmLicence" << asOpened << "txtNumDoc"
            << "А-17"
            << "close box" << Answer::No << false << "SELECT COUNT(*) FROM tblLicences"
            << "0";
        QTest::newRow("instruction, close box, Да")
            << "TfrmInstruction" << asOpened << "txtTitle"
            << "Вводный инструктаж"
            << "close box" << Answer::Yes << false << "SELECT insTitle FROM tblInstructions"
            << "Вводный инструктаж";
        QTest::newRow("instruction, Закрыть, Нет")
            << "TfrmInstruction" << asOpened << "txtTitle"
            << "Вводный инструктаж"
            << "btnClose" << Answer::No << false << "SELECT insTitle FROM tblInstructions"
            << "Вводный";
        QTest::newRow("topic, Escape, Да") << "TfrmThemes" << asOpened << "txtTitle"
                                           << "Общие сведения"
                                           << "Escape" << Answer::Yes << false << "SELECT thmTitle FROM tblThemes"
                                           << "Общие сведения";
        QTest::newRow("topic, close box, Отмена")
            << "TfrmThemes" << asOpened << "txtTitle"
            << "Общие сведения"
            << "close box" << Answer::Cancel << true << "SELECT thmTitle FROM tblThemes"
            << "Тема 1";
        QTest::newRow("organization, close box, Да")
            << "TfrmOrganizations" << editOrganization << "dbtxtDirectorsName"
            << "Петров П.П."
            << "close box" << Answer::Yes << false << "SELECT orgDirectorName FROM tblOrganizations"
            << "Петров П.П.";
        // Escape is "Отмена" of the edit; "Нет" drops the edit, the directory stays.
        QTest::newRow("organization, Escape, Нет")
            << "TfrmOrganizations" << editOrganization << "dbtxtDirectorsName"
            << "Петров П.П."
            << "Escape" << Answer::No << true << "SELECT IFNULL(orgDirectorName, '') FROM tblOrganizations"
            << "";
        QTest::newRow("organization, Отмена, Отмена")
            << "TfrmOrganizations" << editOrganization << "dbtxtDirectorsName"
            << "Петров П.П."
            << "btnCancel" << Answer::Cancel << true << "SELECT IFNULL(orgDirectorName, '') FROM tblOrganizations"
            << "";
        // The new profession gets the later prfID, so it follows the existing one:
        // "Слесарь|Токарь". With "Нет" in the next row only "Слесарь" remains.
        QTest::newRow("professions, close box, Да")
            << "TfrmProfessions" << newEntry << "txtTitle"
            << "Токарь"
            << "close box" << Answer::Yes << false << "SELECT prfTitle FROM tblProfessions ORDER BY prfID"
            << "Слесарь|Токарь";
        QTest::newRow("professions, Отмена, Нет")
            << "TfrmProfessions" << newEntry << "txtTitle"
            << "Токарь"
            << "btnCancel" << Answer::No << true << "SELECT prfTitle FROM tblProfessions ORDER BY prfID"
            << "Слесарь";
    }
    // One scenario for all rows: open and prepare the editor, type into one field, close it in the
    // given way, then check the question asked, the window and the database.
    void typedWorkIsAskedAbout()
    {
        QFETCH(QString, window);
        QFETCH(Prepare, prepare);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(Answer, answer);
        QFETCH(bool, staysOpen);
        QFETCH(QString, query);
        QFETCH(QString, stored);
        // Declared before the dialog, so it is destroyed after it and is still in place for
        // anything the dialog shows while it lives.
        ScriptedMessages messages;
        messages.answerWithCancel({answer});
        std::unique_ptr<QDialog> dialog = opened(window, prepare);
        QVERIFY(dialog);
        QLineEdit *line = typeInto(*dialog, field, typed);
        closeBy(*dialog, how);

        // The whole list is compared, so the test fails not only when the question is missing but
        // also when it is asked twice or a save adds a message of its own.
        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        QCOMPARE(dialog->isVisible(), staysOpen);
        QCOMPARE(m_db->rows(query).join('|'), stored);
        // Only "Отмена" promises that the typed text survives. A window that stays open after
        // "Нет" has dropped the edit, so its field isn't checked. The pointer is still valid
        // because the unique_ptr keeps the dialog alive.
        if (answer == Answer::Cancel)
            QCOMPARE(line->text(), typed);
    }

    // "Да" runs the editor's own save: what it refuses keeps the editor open
    // with what was typed, and its message says why.
    void refusedSaveKeepsTheEditorOpen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        // Compared literally, including the line breaks: the person card's text uses \n, the
        // protocol's uses \r.
        QTest::addColumn<QString>("warning");
        QTest::newRow("person card without a last name")
            << "TfrmPerson"
            << "txtLastName"
            << "Не заполнены следующие поля:\n\"Фамилия\"\nДанные поля необходимо заполнить.";
        QTest::newRow("division without a name") << "TfrmDivision"
                                                 << "txtTitleDiv"
                                                 << "Не указано наименование подразделения!";
        QTest::newRow("protocol without a number") << "TfrmProtocol"
                                                   << "txtNumProtocol"
                                                   << "Протокол не заполнен:\rНе заполнен номер протокола!\r";
        QTest::newRow("topic without a title") << "TfrmThemes"
                                               << "txtTitle"
                                               << "Не указано название темы!";
    }
    void refusedSaveKeepsTheEditorOpen()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, warning);
        ScriptedMessages messages;
        // The one scripted answer is for the question; the refusal is expected as a second message
        // after it.
        messages.answerWithCancel({Answer::Yes});
        std::unique_ptr<QDialog> dialog = opened(window, asOpened);
        QVERIFY(dialog);
        // Taken after opening and before typing, so anything written by the opening itself isn't
        // mistaken for an effect of the refused save.
        const QStringList before = storedRows();
        // The empty string takes the Delete branch of typeInto(). Clearing counts as a change only
        // if the field held text, so the rows name fields that are filled in when the editor
        // opens.
        typeInto(*dialog, field, QString());
        closeBy(*dialog, "Escape");

        QCOMPARE(messages.texts(), (QStringList{"Сохранить изменения?", warning}));
        QVERIFY(dialog->isVisible());
        // The field has to be still empty: an editor that put the old value back after the refusal
        // would lose what the user did.
        QCOMPARE(control<QLineEdit>(dialog.get(), field)->text(), QString());
        QCOMPARE(storedRows(), before);
    }

    void unchangedEditorClosesAtOnce_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        // Nine windows closed in two ways give 18 rows, named like "TfrmTask, Escape". The
        // organization and profession directories are taken as opened here, with no edit started.
        for (const char *window : {"TfrmProtocol", "TfrmPerson", "TfrmDivision", "TfrmTask", "TfrmLicence",
                                   "TfrmInstruction", "TfrmThemes", "TfrmOrganizations", "TfrmProfessions"}) {
            QTest::addRow("%s, Escape", window) << window << "Escape";
            QTest::addRow("%s, close box", window) << window << "close box";
        }
    }
    void unchangedEditorClosesAtOnce()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        // No answer is scripted, because no message is expected at all.
        ScriptedMessages messages;
        std::unique_ptr<QDialog> dialog = opened(window, asOpened);
        QVERIFY(dialog);
        closeBy(*dialog, how);
        QVERIFY(!dialog->isVisible());
        // On failure the texts of the unexpected messages are printed, which tells which question
        // or warning appeared.
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));
    }

    // The whole of a protocol's work: number, three examined persons and a
    // commission member.
    void newProtocolWithItsPersonsIsAskedAbout_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("stored");
        // The protocol already in the database comes first by prtID, so a saved new one gives
        // "1|15" and a dropped one leaves "1".
        QTest::newRow("Да") << Answer::Yes << "1|15";
        QTest::newRow("Нет") << Answer::No << "1";
    }
    void newProtocolWithItsPersonsIsAskedAbout()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, stored);
        // The patronymic is empty, which is why the names chosen below end in a space: "Петров
        // Пётр ".
        const qint64 petrov = m_db->person(QStringLiteral("Петров"), QStringLiteral("Пётр"), QString(), m_db->workshop,
                                           m_db->fitter, QStringLiteral("003"));
        const qint64 chairman = m_db->person(QStringLiteral("Орлов"), QStringLiteral("Илья"), QString(), m_db->workshop,
                                             m_db->fitter, QStringLiteral("004"));
        ScriptedMessages messages;
        messages.answerWithCancel({answer});
        // Set before the editor is constructed. The expected "1|15" depends on it: the save has to
        // add a second protocol, not overwrite number 1.
        CurrentProtocolID = 0;
        // Built directly instead of through opened(), since the test needs the concrete class for
        // its combo boxes, buttons and grid.
        TfrmProtocol editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        typeInto(editor, "txtNumProtocol", "15");
        chooseItem(editor.cmbInstruction, "Вводный");
        chooseItem(editor.cmbDivisions, "Цех 1");
        {
            // The block ends the scripting of dialogs before the editor is closed, so it covers
            // the two picks only.
            ScriptedDialogs dialogs;
            // Each choice is queued before its click, because mouseClick() returns only once the
            // click has been handled, and by then the selection has already been made.
            dialogs.then(choosingAll({{m_db->ivanov, "Иванов Иван Иванович", "001", "Слесарь"},
                                      {m_db->sidorov, "Сидоров Олег Ильич", "002", "Слесарь"},
                                      {petrov, "Петров Пётр ", "003", "Слесарь"}}));
            QTest::mouseClick(editor.btnAddPerson, Qt::LeftButton);
            dialogs.then(choosing(chairman, "Орлов Илья ", "004", "Мастер"));
            QTest::mouseClick(editor.btnAddMember, Qt::LeftButton);
        }
        // Checked before closing, so that a pick that never reached the grid isn't taken for a
        // failed save.
        QCOMPARE(editor.sgdPersons->rowCount(), 4);
        editor.close();

        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        QVERIFY(!editor.isVisible());
        QCOMPARE(m_db->rows("SELECT prtNum FROM tblProtocols ORDER BY prtID").join('|'), stored);
        // Selecting by the number 15 leaves out items of the protocol that was there before. After
        // "Да" the count is three examined persons plus one commission member, 4; after "Нет" the
        // inner query finds no protocol, so it is 0.
        const qint64 items = m_db->integer("SELECT COUNT(*) FROM tblItemsProtocols WHERE itprIDProtocol IN "
                                           "(SELECT prtID FROM tblProtocols WHERE prtNum = '15')");
        QCOMPARE(items, answer == Answer::Yes ? 4 : 0);
    }
};

// The test class has Q_OBJECT and is defined in a .cpp, so the moc output has to be included after
// it; without that the slots have no meta-object code and the program doesn't link.
ORVEN_TEST_MAIN(TestUnsavedWork)
#include "tst_unsaved_work.moc"
