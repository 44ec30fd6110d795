// The instructions page: instructions, their topics with the total time,
// and the professions that take them.

#include "controls.h"
#include "data/apperror.h"
#include "data/dataset.h"
#include "instructions/instructionstore.h"
#include "instructions/mdlinstructions.h"
#include "instructions/mdlthemes.h"
#include "instructions/pageinstructions.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "programfolder.h"
#include "programstate.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "ui/datagrid.h"
#include "ui/dialogrunner.h"
#include "ui/stringgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Orven02;

// Tests of the page, its two editors and the store against a database made anew for each test.
// Pages and editors take the organization, instruction and topic from globals (AppSetings,
// CurrentInstructionID, CurrentThemeID), so a test sets these before it builds an editor. Row ids
// start at 1 in the new database, and the tests count on it: the first addInstruction() is
// instruction 1, the second 2.
class TestInstructions : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;

    QVariant stored(const QString &sql, const QVariantList &params = {}) { return m_folder->stored(sql, params); }

    void exec(const QString &sql, const QVariantList &params = {}) { m_folder->exec(sql, params); }

    // The row belongs to organization 1, the one init() makes current; rows of another
    // organization are inserted by hand where a test needs them.
    void addInstruction(const QString &title, int period = 365)
    {
        exec("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (1, ?1, ?2)", {title, period});
    }

    void addTheme(qint64 insID, const QString &title, double minutes)
    {
        exec("INSERT INTO tblThemes (thmOrgID, thmInsID, thmTitle, thmDuration) VALUES (1, ?1, ?2, ?3)",
             {insID, title, minutes});
    }

    // The database is set before anything loads, and the instructions load first because the
    // topics and professions shown are those of the current instruction. The page goes on
    // reporting to the frame after this returns, so a test declares the frame before the page and
    // it is destroyed after it.
    std::unique_ptr<PageInstructions> loadedPage(RecordingFrame &frame)
    {
        auto page = std::make_unique<PageInstructions>(frame);
        page->setDatabase(m_folder->databasePath());
        page->LoadInstructions();
        page->LoadThemes();
        page->LoadInstrProfessions();
        return page;
    }

private slots:
    // Qt Test runs this before each test function and each data row, so no row sees the ids or
    // globals of the one before. The folder has to exist before its database path can go into the
    // fresh settings.
    void init()
    {
        resetProgramState();
        m_folder = std::make_unique<ProgramFolder>();
        AppSetings = TAppSetings();
        AppSetings.DataBasePath = m_folder->databasePath();
        AppSetings.Organization.ID = 1;
    }
    void cleanup()
    {
        // Handlers set by the tests capture local variables by reference, so one left in place
        // would point at dead variables in the next test.
        DialogRunner::setHandler({});
        m_folder.reset();
    }

    void totalTime_data()
    {
        QTest::addColumn<QList<double>>("durations");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("themeRows");
        // Without topics the grid still has one blank row under the heading, hence 1 here and not
        // 0.
        QTest::newRow("no topics") << QList<double>{} << " Общее время: 0 мин. (0 ч. 00 мин.)" << 1;
        // 105 minutes are one full hour, 60, and 45 left over.
        QTest::newRow("30 + 30 + 45") << QList<double>{30, 30, 45} << " Общее время: 105 мин. (1 ч. 45 мин.)" << 3;
        QTest::newRow("95") << QList<double>{95} << " Общее время: 95 мин. (1 ч. 35 мин.)" << 1;
        // 60 + 5 leaves 5 minutes over the hour, which must be padded to "05".
        QTest::newRow("65") << QList<double>{60, 5} << " Общее время: 65 мин. (1 ч. 05 мин.)" << 2;
        // 12.5 + 10.25 = 22.75 shows as 23; cutting the fraction off would give 22.
        QTest::newRow("a stored fraction counts rounded") << QList<double>{12.5, 10.25}
                                                          << " Общее время: 23 мин. (0 ч. 23 мин.)" << 2;
    }
    void totalTime()
    {
        QFETCH(QList<double>, durations);
        QFETCH(QString, total);
        QFETCH(int, themeRows);
        addInstruction("Вводный");
        for (double minutes : durations)
            addTheme(1, "тема", minutes);
        RecordingFrame frame;
        auto page = loadedPage(frame);
        StringGrid *themes = control<StringGrid>(page.get(), "sgrdThemes");
        QCOMPARE(control<QLabel>(page.get(), "pnlTotalDuration")->text(), total);
        // rowCount() includes the heading row, so three topics make 4.
        QCOMPARE(themes->rowCount(), 1 + themeRows);
        if (durations.isEmpty())
            QCOMPARE(themes->cell(2, 1), QString());
        // cell() takes the column first, then the row. The grid shows the stored fraction
        // unrounded and with a decimal comma; only the total is rounded.
        if (durations.size() == 2 && durations.first() == 12.5)
            QCOMPARE(themes->cell(3, 1), QString("12,5"));
    }

    void listShowsInsertionOrderWithNumbers()
    {
        addInstruction("Вводный");
        addInstruction("Повторный");
        // This row belongs to organization 2. If it were listed, the grid would have 4 rows, not
        // the heading and two instructions.
        exec("INSERT INTO tblInstructions (insOrgID, insTitle) VALUES (2, 'чужой')");
        RecordingFrame frame;
        auto page = loadedPage(frame);
        StringGrid *instructions = control<StringGrid>(page.get(), "sgrdInstructions");
        QCOMPARE(instructions->rowCount(), 3);
        QCOMPARE(instructions->cell(1, 2), QString("2"));
        QCOMPARE(instructions->cell(2, 2), QString("Повторный"));
        QCOMPARE(instructions->currentRow(), 1);
        QCOMPARE(CurrentInstructionID, qint64(1));

        // The topic is stored after the page has loaded, so it can appear only if the change of
        // selection reads the database again.
        addTheme(2, "только у второго", 10);
        instructions->setCurrentCell(2, 2); // a change of selection loads its topics
        QCOMPARE(CurrentInstructionID, qint64(2));
        QCOMPARE(control<StringGrid>(page.get(), "sgrdThemes")->cell(2, 1), QString("только у второго"));
    }

    void periodBoxTakesDigitsOnly()
    {
        TfrmInstruction editor;
        QLineEdit *period = control<QLineEdit>(&editor, "txtPeriod");
        period->clear();
        // The text is typed key by key because setText() would bypass a check made on typing. The
        // letter, the space and the comma are dropped, which leaves 180.
        QTest::keyClicks(period, "1a8 0,");
        QCOMPARE(period->text(), QString("180"));
    }

    void periodZeroAcceptedEmptyRefused()
    {
        ScriptedMessages messages;
        // No instruction is current after the reset, so the editor opens for a new one, as its
        // title shows.
        TfrmInstruction editor;
        QLineEdit *period = control<QLineEdit>(&editor, "txtPeriod");
        QCOMPARE(editor.windowTitle(), QString("Добавить новый инструктаж"));
        QCOMPARE(period->text(), QString("0"));
        control<QLineEdit>(&editor, "txtTitle")->setText("Целевой");
        period->clear();
        editor.btnOkClick();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        // A dialog's result() is 0 until it is accepted, so 0 together with no stored row shows
        // that OK did not go through.
        QCOMPARE(editor.result(), 0);
        QCOMPARE(control<QLineEdit>(&editor, "txtTitle")->text(), QString("Целевой"));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblInstructions"), QVariant(qlonglong(0)));

        // The same editor is used again: after the refusal the user only has to fill in the
        // period, and the title typed before is the one stored. Zero is a valid period, unlike an
        // empty box.
        period->setText("0");
        editor.btnOkClick();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(stored("SELECT insPeriod FROM tblInstructions WHERE insTitle = 'Целевой'"), QVariant(qlonglong(0)));
        QCOMPARE(stored("SELECT insOrgID FROM tblInstructions"), QVariant(qlonglong(1)));
    }

    void editorsChangeTheStoredRows()
    {
        addInstruction("Вводный", 0);
        addTheme(1, "Общие сведения", 45);
        ScriptedMessages messages;
        // The editor takes this id when it is built, so it must be set first. A current
        // instruction turns "add" into "change", and the count of 1 below shows that the row was
        // updated and not inserted a second time.
        CurrentInstructionID = 1;
        TfrmInstruction instruction;
        QCOMPARE(instruction.windowTitle(), QString("Изменить инструктаж"));
        control<QLineEdit>(&instruction, "txtPeriod")->setText("365");
        instruction.btnOkClick();
        QCOMPARE(stored("SELECT insPeriod FROM tblInstructions"), QVariant(qlonglong(365)));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblInstructions"), QVariant(qlonglong(1)));

        // Both globals are set before the topic editor is built: the id selects the row to change,
        // the title fills the label above it.
        CurrentThemeID = 1;
        CurrentInstructionTitle = "Вводный";
        TfrmThemes theme;
        QLineEdit *duration = control<QLineEdit>(&theme, "txtDuration");
        QCOMPARE(control<QLabel>(&theme, "stxInstructions")->text(), QString("Вводный"));
        QCOMPARE(duration->text(), QString("45"));
        // An empty duration is refused with one message and the dialog stays unaccepted; the same
        // dialog then takes 50.
        duration->clear();
        theme.btnOkClick();
        QCOMPARE(theme.result(), 0);
        QCOMPARE(messages.shown().size(), 1);
        duration->setText("50");
        theme.btnOkClick();
        QCOMPARE(stored("SELECT thmDuration FROM tblThemes"), QVariant(50.0));
    }

    // The kind and the register's programme are chosen from lists, empty
    // allowed, written and shown again.
    void kindAndRegisterProgramAreWrittenAndShownAgain()
    {
        addInstruction("Обучение по программе А", 1095);
        CurrentInstructionID = 1;
        {
            // The inner block destroys this editor before the next one is built, so what the
            // second shows has come from the database.
            TfrmInstruction editor;
            QComboBox *kind = control<QComboBox>(&editor, "cmbKind");
            QComboBox *program = control<QComboBox>(&editor, "cmbRegisterProgram");
            QCOMPARE(kind->currentText(), QString());
            QCOMPARE(program->currentText(), QString());
            // The counts include the empty choice, which is what a new instruction shows in both
            // lists.
            QCOMPARE(kind->count(), 8);
            QCOMPARE(program->count(), 29);
            // findText() gives -1 for a text not in the list, and setCurrentIndex(-1) then selects
            // nothing, so a renamed entry shows up as a failed comparison below.
            kind->setCurrentIndex(kind->findText("Обучение и проверка знаний"));
            program->setCurrentIndex(program->findText(
                "3. Общие вопросы охраны труда и функционирования системы управления охраной труда"));
            QTest::mouseClick(control<QPushButton>(&editor, "btnOk"), Qt::LeftButton);
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        // The database holds a code for the kind, not the text shown, and for the programme the
        // number its entry begins with: "3. Общие вопросы..." is stored as 3.
        QCOMPARE(stored("SELECT insKind FROM tblInstructions"), QVariant("training"));
        QCOMPARE(stored("SELECT insRegisterProgram FROM tblInstructions"), QVariant(qlonglong(3)));

        TfrmInstruction again;
        QCOMPARE(control<QComboBox>(&again, "cmbKind")->currentText(), QString("Обучение и проверка знаний"));
        QVERIFY(control<QComboBox>(&again, "cmbRegisterProgram")->currentText().startsWith("3. Общие вопросы"));
        // Entry 0 is the empty choice. It makes the editor differ from the stored row, so Escape
        // asks whether to save, and Yes writes NULL, which reads back as an invalid QVariant. The
        // kind was not touched and keeps its value.
        control<QComboBox>(&again, "cmbRegisterProgram")->setCurrentIndex(0);
        ScriptedMessages messages;
        messages.answerWithCancel({Answer::Yes});
        QTest::keyClick(&again, Qt::Key_Escape);
        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        QCOMPARE(stored("SELECT insRegisterProgram FROM tblInstructions"), QVariant());
        QCOMPARE(stored("SELECT insKind FROM tblInstructions"), QVariant("training"));
    }

    void sameProfessionTwiceIsRefused()
    {
        addInstruction("Вводный");
        // Professions 1 and 2 have different ids but the same title, so the refusal below can come
        // only from comparing titles.
        exec("INSERT INTO tblProfessions (prfTitle) VALUES ('Слесарь'), ('Слесарь'), ('Токарь')");
        ScriptedMessages messages;
        RecordingFrame frame;
        auto page = loadedPage(frame);
        DataGrid *professions = control<DataGrid>(page.get(), "grdInstProff");
        TProfession nextPick;
        // Stands in for the user: no dialog is shown, the pick is put where the page looks for it
        // and the dialog counts as accepted.
        DialogRunner::setHandler([&](QDialog &) {
            ChoiceProfession = nextPick;
            return int(QDialog::Accepted);
        });
        // Traced in order: 1 is added, 3 is added, 2 is refused because "Слесарь" is already
        // there, and the pick with id 0 adds nothing and says nothing. That leaves two rows and
        // one message.
        for (const TProfession &pick : {TProfession{1, "Слесарь"}, TProfession{3, "Токарь"},
                                        TProfession{2, "Слесарь"}, TProfession{0, ""}}) {
            nextPick = pick;
            page->tbntNewInsProfClick();
        }
        QCOMPARE(messages.texts(), QStringList{"\"Слесарь\" уже есть в списке!"});
        QCOMPARE(stored("SELECT COUNT(*) FROM tblInstrProff"), QVariant(qlonglong(2)));
        QCOMPARE(professions->rowCountLoaded(), 2);
        QCOMPARE(professions->text(1, "prfTitle"), QString("Токарь"));

        // The answer must be queued before the click that asks the question.
        messages.answerQuestions({true});
        // DataGrid counts its rows from 0 without a heading, unlike StringGrid, so this is
        // "Слесарь".
        professions->setCurrentRowIndex(0);
        page->tbtnDeleteInsProfClick();
        QCOMPARE(messages.texts().last(), QString("Удалить профессию: \"Слесарь\" из списка?"));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblInstrProff"), QVariant(qlonglong(1)));
    }

    // The second instruction has a topic and a profession of its own, so the test shows both that
    // the first one's rows go and that the neighbour's stay. The protocol must keep its prtInstr
    // of 1 although no instruction has that id any more.
    void deletingAnInstructionKeepsItsProtocols()
    {
        addInstruction("Вводный");
        addInstruction("Повторный");
        addTheme(1, "тема", 30);
        addTheme(2, "другая", 30);
        exec("INSERT INTO tblInstrProff (inprOrg, inprInstrID, inprProffID) VALUES (1, 1, 1), (1, 2, 1)");
        exec("INSERT INTO tblProtocols (prtOrgID, prtInstr, prtNum) VALUES (1, 1, '7')");
        ScriptedMessages messages;
        messages.answerQuestions({true});
        RecordingFrame frame;
        auto page = loadedPage(frame);
        page->tbtnDeleteInsClick();

        QCOMPARE(messages.texts(), QStringList{"Удалить инструктаж \"Вводный\"?"});
        // group_concat lists the ids left in one string, so "2" proves both what was removed and
        // what stayed.
        QCOMPARE(stored("SELECT group_concat(insID) FROM tblInstructions"), QVariant("2"));
        QCOMPARE(stored("SELECT group_concat(thmInsID) FROM tblThemes"), QVariant("2"));
        QCOMPARE(stored("SELECT group_concat(inprInstrID) FROM tblInstrProff"), QVariant("2"));
        QCOMPARE(stored("SELECT prtInstr FROM tblProtocols"), QVariant(qlonglong(1)));
        QCOMPARE(control<StringGrid>(page.get(), "sgrdInstructions")->rowCount(), 2);
        // The frame has recorded since the page was loaded, so this also shows that loading
        // reports no status.
        QCOMPARE(frame.statuses, (QStringList{"Удаление инструктажа...", "Готово"}));
    }

    void refusedInstructionDeleteLeavesEverything()
    {
        addInstruction("Вводный");
        addTheme(1, "тема", 30);
        exec("INSERT INTO tblInstrProff (inprOrg, inprInstrID, inprProffID) VALUES (1, 1, 1)");
        // The topics go last: a refusal there must bring back the rows deleted before.
        exec("CREATE TRIGGER keepThemes BEFORE DELETE ON tblThemes BEGIN SELECT RAISE(ABORT, 'отклонено'); END");
        // The store is called directly, without the page and its question. The trigger makes
        // SQLite abort the delete of the topics, which must surface as AppError with the
        // instruction and its profession link still in place.
        TSqlite3Dataset dataset;
        dataset.setFileName(m_folder->databasePath());
        QVERIFY_THROWS_EXCEPTION(AppError, InstructionStore::deleteInstruction(dataset, 1));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblInstructions WHERE insID = 1"), QVariant(qlonglong(1)));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblInstrProff WHERE inprInstrID = 1"), QVariant(qlonglong(1)));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblThemes WHERE thmInsID = 1"), QVariant(qlonglong(1)));
    }

    void refusedEditorWriteKeepsTheTextAndCanBeRetried()
    {
        addInstruction("Вводный", 0);
        // The trigger lets the editor read the row but refuses its update, so the failure comes
        // only at OK.
        exec("CREATE TRIGGER refuse BEFORE UPDATE ON tblInstructions BEGIN SELECT RAISE(ABORT, 'отклонено'); END");
        CurrentInstructionID = 1;
        TfrmInstruction editor;
        control<QLineEdit>(&editor, "txtPeriod")->setText("180");
        QVERIFY_THROWS_EXCEPTION(AppError, editor.btnOkClick());
        // The error leaves the dialog unaccepted with the typed period in it, while the row keeps
        // its old 0.
        QCOMPARE(editor.result(), 0);
        QCOMPARE(control<QLineEdit>(&editor, "txtPeriod")->text(), QString("180"));
        QCOMPARE(stored("SELECT insPeriod FROM tblInstructions"), QVariant(qlonglong(0)));

        // With the cause gone the same editor saves at the second try, and the count of 1 shows
        // that the failed attempt left no extra row.
        exec("DROP TRIGGER refuse");
        editor.btnOkClick();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(stored("SELECT insPeriod FROM tblInstructions"), QVariant(qlonglong(180)));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblInstructions"), QVariant(qlonglong(1)));
    }

    // Two engineers on one database: neither editor writes over a row
    // someone else changed or deleted after the editor read it.
    void anotherUsersChangeIsNotOverwritten_data()
    {
        // The inner IFNULL is needed because || with a NULL makes the entire text NULL. The outer
        // one turns the NULL that group_concat gives for an empty table into '', the value
        // expected for a deleted row.
        const QString instructions
            = "SELECT IFNULL(group_concat(insTitle || '|' || insPeriod || '|' || IFNULL(insNotes, '')), '') "
              "FROM tblInstructions";
        const QString topics = "SELECT IFNULL(group_concat(thmTitle || '|' || thmDuration || '|' || "
                               "IFNULL(thmDescribe, '')), '') FROM tblThemes";
        QTest::addColumn<bool>("topic");
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<QString>("rowsQuery");
        QTest::addColumn<QString>("rowsAfter");
        QTest::newRow("instruction, period changed")
            << false << "UPDATE tblInstructions SET insPeriod = 30" << instructions << "Вводный|30|";
        QTest::newRow("instruction, note written")
            << false << "UPDATE tblInstructions SET insNotes = 'чужое'" << instructions << "Вводный|0|чужое";
        QTest::newRow("instruction deleted") << false << "DELETE FROM tblInstructions" << instructions << "";
        // thmDuration is a real number, so SQLite writes it with a fraction: the 60 set here reads
        // as "60.0", while insPeriod above reads as plain "30".
        QTest::newRow("topic, duration changed")
            << true << "UPDATE tblThemes SET thmDuration = 60" << topics << "Общие сведения|60.0|";
        QTest::newRow("topic, description written")
            << true << "UPDATE tblThemes SET thmDescribe = 'чужое'" << topics << "Общие сведения|45.0|чужое";
        QTest::newRow("topic deleted") << true << "DELETE FROM tblThemes" << topics << "";
    }
    void anotherUsersChangeIsNotOverwritten()
    {
        QFETCH(bool, topic);
        QFETCH(QString, otherUser);
        QFETCH(QString, rowsQuery);
        QFETCH(QString, rowsAfter);
        addInstruction("Вводный", 0);
        addTheme(1, "Общие сведения", 45);
        CurrentInstructionID = 1;
        CurrentThemeID = 1;
        ScriptedMessages messages;
        // Both editors have a txtTitle and a btnOk, so from here on one piece of code serves
        // instructions and topics through QDialog.
        std::unique_ptr<QDialog> editor;
        if (topic)
            editor = std::make_unique<TfrmThemes>();
        else
            editor = std::make_unique<TfrmInstruction>();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QLineEdit *title = control<QLineEdit>(editor.get(), "txtTitle");
        // The user changes the title while the other engineer changes a different column or
        // deletes the row. OK must be refused even so: a change anywhere in the compared row
        // counts, not only one in the same field.
        title->setText("Набранное название");
        // This has to come after the editor was built, since it stands for a change made between
        // reading the row and pressing OK.
        exec(otherUser);
        control<QPushButton>(editor.get(), "btnOk")->click();

        QVERIFY2(onlyRowChangedRefusal(messages), qPrintable(messages.texts().join('\n')));
        // The editor stays open with the typed title, so the user loses nothing. The row is as the
        // other user left it, and a deleted one is not inserted again.
        QVERIFY(editor->isVisible());
        QCOMPARE(title->text(), QString("Набранное название"));
        QCOMPARE(stored(rowsQuery), QVariant(rowsAfter));
    }

    // The duration makes the full trip: 12.5 is read, shown as "12,5" and parsed back at OK with
    // nothing edited. An editor that dropped or misread the comma part would change the topic just
    // by being confirmed.
    void topicFractionSurvivesTheEditor()
    {
        addInstruction("Вводный");
        addTheme(1, "Общие сведения", 12.5);
        CurrentInstructionID = 1;
        CurrentThemeID = 1;
        TfrmThemes editor;
        QCOMPARE(control<QLineEdit>(&editor, "txtDuration")->text(), QString("12,5"));
        editor.btnOkClick();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(stored("SELECT thmDuration FROM tblThemes"), QVariant(12.5));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblThemes"), QVariant(qlonglong(1)));
    }

    void topicsFollowTheirProgrammeOrder()
    {
        addInstruction("Вводный");
        // The rows go in as 3, 1, 2, so neither insertion order nor id order gives the expected
        // list; only thmOrder does. The first entry is spelled std::pair because braces alone give
        // the loop no element type.
        for (const auto &[title, order] : {std::pair{"третья", 3}, {"первая", 1}, {"вторая", 2}})
            exec("INSERT INTO tblThemes (thmOrgID, thmInsID, thmTitle, thmOrder) VALUES (1, 1, ?1, ?2)",
                 {title, order});
        RecordingFrame frame;
        auto page = loadedPage(frame);
        const StringGrid *themes = control<StringGrid>(page.get(), "sgrdThemes");
        QCOMPARE((QStringList{themes->cell(2, 1), themes->cell(2, 2), themes->cell(2, 3)}),
                 (QStringList{"первая", "вторая", "третья"}));
    }

    void rightClickSelectsUnlessShiftIsHeld()
    {
        addInstruction("Вводный");
        for (const char *title : {"первая", "вторая", "третья"})
            addTheme(1, title, 10);
        RecordingFrame frame;
        auto page = loadedPage(frame);
        // The clicks below go to pixel positions, so the page needs a size and has to be on screen
        // for the cells to have real rectangles.
        page->resize(900, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        StringGrid *themes = control<StringGrid>(page.get(), "sgrdThemes");
        // The heading is not a row of the model, so grid row 1 is model row 0 and the row number
        // is reduced by one.
        const auto cellCentre = [themes](int row) {
            return themes->visualRect(themes->model()->index(row - 1, 2)).center();
        };
        // Row 1 is current at first. The plain right click on row 2 moves the selection there; the
        // one on row 3 with Shift must leave it at 2.
        themes->setCurrentCell(2, 1);
        QTest::mouseClick(themes->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(2));
        QCOMPARE(themes->currentRow(), 2);
        QTest::mouseClick(themes->viewport(), Qt::RightButton, Qt::ShiftModifier, cellCentre(3));
        QCOMPARE(themes->currentRow(), 2);
    }

    void withoutCurrentOrganizationCommandsAreInert()
    {
        addInstruction("Вводный");
        addTheme(1, "тема", 10);
        // The rows above belong to organization 1, so what keeps the page empty is the missing
        // current organization and not an empty database.
        AppSetings.Organization.ID = 0;
        ScriptedMessages messages;
        int dialogsOpened = 0;
        // Counts the dialogs instead of showing them, so a command that did open one would fail
        // the comparison below and not block the run.
        DialogRunner::setHandler([&](QDialog &) {
            ++dialogsOpened;
            return int(QDialog::Rejected);
        });
        RecordingFrame frame;
        auto page = loadedPage(frame);
        // Just the heading: the list of instructions gets no blank row when it is empty, unlike
        // the topics.
        QCOMPARE(control<StringGrid>(page.get(), "sgrdInstructions")->rowCount(), 1);
        QCOMPARE(CurrentInstructionID, qint64(0));
        page->tbntNewInsClick();
        page->tbntNewThemeClick();
        page->tbtnEditThemeClick();
        page->tbtnDeleteThemeClick();
        page->tbntNewInsProfClick();
        page->tbtnDeleteInsClick();
        QCOMPARE(dialogsOpened, 0);
        // Six commands together give a single message; the others return silently.
        QCOMPARE(messages.texts(), QStringList{"Не выбрана текущая организация!"});
    }
};

ORVEN_TEST_MAIN(TestInstructions)
#include "tst_instructions.moc"
