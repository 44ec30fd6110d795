// The organizations directory and the current organization.

#include "app/mdlMain.h"
#include "controls.h"
#include "data/apperror.h"
#include "data/database.h"
#include "data/dataset.h"
#include "kit/appsettings.h"
#include "organizations/mdlorganization.h"
#include "organizations/pageorganization.h"
#include "programfolder.h"
#include "programstate.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "typing.h"
#include "ui/datagrid.h"
#include "ui/dialogrunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Orven02;

// Drives the organizations dialog, and at the end the main window, against a database made anew
// for each test. Most tests add rows by SQL first, build the dialog, act through its controls or
// slots, and then compare up to three places that must agree: the widgets, the rows of
// tblOrganizations, and the global AppSetings.Organization. Questions are answered by a
// ScriptedMessages object, queued before the action that asks them. The functions ending in _data
// supply the rows that the test of the same name fetches with QFETCH.
class TestOrganizations : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;

    // Works between init and cleanup, while m_folder is set. The values in params are bound in
    // order to ?1, ?2 and so on.
    QVariant stored(const QString &sql, const QVariantList &params = {}) { return m_folder->stored(sql, params); }

    void exec(const QString &sql, const QVariantList &params = {}) { m_folder->exec(sql, params); }

    // Gives no orgID, so ids follow the order of the calls in a fresh database: the first
    // organization is 1, the second 2. Several tests rely on that. The ИНН and the responsible
    // person's fields stay NULL.
    void addOrganization(const QString &title, int current)
    {
        // The full name and director are built from the title, so a test can tell which row was
        // loaded: "Бета" gives "Полное Бета" and "Директор Бета".
        exec("INSERT INTO tblOrganizations (orgShortName, orgLongName, orgDirectorName, orgCurent) "
             "VALUES (?1, ?2, ?3, ?4)",
             {title, "Полное " + title, "Директор " + title, current});
    }

    // Rows of every organization-owned table for one organization.
    void addOwnedRows(qint64 orgID)
    {
        // One row in each of eight tables, the same eight that ownedTables lists. The owner's
        // column has a different name in each table, so a table added here needs its entry there
        // and a new expected count in the tests.
        exec("INSERT INTO tblDivisions (divOrgID, divTitle) VALUES (?1, 'Цех')", {orgID});
        exec("INSERT INTO tblPersons (perOrgID, perLastName) VALUES (?1, 'Иванов')", {orgID});
        exec("INSERT INTO tblLicences (licOrgID, licTypeDoc) VALUES (?1, 'Удостоверение')", {orgID});
        exec("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (?1, 'Вводный', 0)", {orgID});
        // The instruction id is 1 for whichever organization is passed, so the row belongs to its
        // organization by inprOrg alone. A deletion that went by instruction 1 would also take the
        // row of organization 2, and its count would be 7, not 8.
        exec("INSERT INTO tblInstrProff (inprOrg, inprInstrID) VALUES (?1, 1)", {orgID});
        exec("INSERT INTO tblThemes (thmOrgID, thmTitle) VALUES (?1, 'Тема')", {orgID});
        exec("INSERT INTO tblProtocols (prtOrgID, prtNum) VALUES (?1, '1')", {orgID});
        exec("INSERT INTO tblItemsProtocols (itprIDOrg, itprResult) VALUES (?1, 'Сдано')", {orgID});
    }

    // Each entry is a table and its owner column with a single space between them, the form
    // ownedRowCount splits.
    static const QStringList &ownedTables()
    {
        // Static because the function returns a reference, which must stay valid after the call.
        static const QStringList tables{"tblDivisions divOrgID",       "tblPersons perOrgID",
                                        "tblLicences licOrgID",         "tblInstructions insOrgID",
                                        "tblInstrProff inprOrg",        "tblThemes thmOrgID",
                                        "tblProtocols prtOrgID",        "tblItemsProtocols itprIDOrg"};
        return tables;
    }

    // Adds up the rows that name this organization as their owner, over the tables of ownedTables.
    // After one call of addOwnedRows the sum is 8, and after a complete deletion 0.
    qint64 ownedRowCount(qint64 orgID)
    {
        qint64 total = 0;
        for (const QString &table : ownedTables()) {
            // Table and column names cannot be bound as SQL parameters, so they are put into the
            // text and the id alone is bound: "tblThemes thmOrgID" becomes SELECT COUNT(*) FROM
            // tblThemes WHERE thmOrgID = ?1.
            const QStringList parts = table.split(' ');
            total += stored(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?1").arg(parts[0], parts[1]), {orgID})
                         .toLongLong();
        }
        return total;
    }

private slots:
    // Qt Test calls this before each test function and before each of its data rows, so no row
    // sees what an earlier one stored.
    void init()
    {
        resetProgramState();
        m_folder = std::make_unique<ProgramFolder>();
        // The whole settings object is replaced before the path is set. In the other order the
        // assignment would wipe the path of this test's database.
        AppSetings = TAppSetings();
        AppSetings.DataBasePath = m_folder->databasePath();
    }
    // Runs after a failed check too, where the test function has returned early. The dialog
    // handler goes first: the one set in mainWindowFollowsTheChoice refers to that test's local
    // variables and must not be called once they are gone.
    void cleanup()
    {
        DialogRunner::setHandler({});
        m_folder.reset();
    }

    // The first organization is the one the program works for.
    void firstOrganizationBecomesCurrent()
    {
        // No answer is queued: with an empty directory the first organization must become current
        // without a question, and the check of messages.shown() below proves it.
        ScriptedMessages messages;
        TfrmOrganizations dialog;
        QLineEdit *title = control<QLineEdit>(&dialog, "dbtxtTitle");
        QCOMPARE(control<DataGrid>(&dialog, "grdOrganizations")->rowCountLoaded(), 0);
        QVERIFY(!title->isEnabled());

        dialog.tbtnNewOrgClick();
        QVERIFY(title->isEnabled());
        // Deleting is blocked while a record is being edited and comes back after the save.
        QVERIFY(!control<QToolButton>(&dialog, "tbtnDelOrg")->isEnabled());
        title->setText("ООО \"Север\"");
        control<QLineEdit>(&dialog, "dbtxtResponseName")->setText("Петров П.П.");
        dialog.btnOkClick();

        // Mode 3 is browsing: the dialog returns to it after a save or a cancel. Mode 0 is adding
        // a new record, as the refused saves further down show.
        QCOMPARE(dialog.editMode(), 3);
        QVERIFY(control<QToolButton>(&dialog, "tbtnDelOrg")->isEnabled());
        QCOMPARE(stored("SELECT orgShortName FROM tblOrganizations"), QVariant("ООО \"Север\""));
        QCOMPARE(stored("SELECT orgCurent FROM tblOrganizations"), QVariant(qlonglong(1)));
        QCOMPARE(stored("SELECT orgResponsName FROM tblOrganizations"), QVariant("Петров П.П."));
        QCOMPARE(AppSetings.Organization.ID, stored("SELECT orgID FROM tblOrganizations").toLongLong());
        QCOMPARE(AppSetings.Organization.ShortTitle, QString("ООО \"Север\""));
        QCOMPARE(AppSetings.Organization.ResponsName, QString("Петров П.П."));
        QVERIFY(messages.shown().isEmpty());
        // The dialog is never shown here, so isVisible() would be false for any child. isVisibleTo
        // asks whether the label would appear if the dialog did.
        QVERIFY(control<QLabel>(&dialog, "lblDisplayCurOrg")->isVisibleTo(&dialog));
    }

    // With others in the directory and none current, the new one is offered.
    void newOrganizationIsOfferedAsCurrent_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Да") << true;
        QTest::newRow("Нет") << false;
    }
    // "Альфа" exists but is not flagged, so saving "Бета" raises one question. Yes must set both
    // the flag in the table and the settings, No must leave both without a current organization.
    void newOrganizationIsOfferedAsCurrent()
    {
        QFETCH(bool, yes);
        addOrganization("Альфа", 0);
        ScriptedMessages messages;
        messages.answerQuestions({yes});
        TfrmOrganizations dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(control<QToolButton>(&dialog, "tbtnNewOrg"), Qt::LeftButton);
        typeText(control<QLineEdit>(&dialog, "dbtxtTitle"), "Бета");
        // This OK ends the edit and leaves the dialog open. The second OK further down, pressed
        // while browsing, closes it.
        QTest::mouseClick(control<QPushButton>(&dialog, "btnOk"), Qt::LeftButton);

        QCOMPARE(messages.texts(), QStringList{"Установить текущей организацию:\n\"Бета\"?"});
        const qint64 beta = stored("SELECT orgID FROM tblOrganizations WHERE orgShortName = 'Бета'").toLongLong();
        // An ID of 0 stands for no current organization. "Бета" was added second, so its own id
        // cannot be mistaken for that.
        QCOMPARE(AppSetings.Organization.ID, yes ? beta : 0);
        // The bool becomes the expected count, 1 for yes and 0 for no. The count covers the whole
        // table, so it would also notice "Альфа" being flagged.
        QCOMPARE(stored("SELECT COUNT(*) FROM tblOrganizations WHERE orgCurent = 1"), QVariant(qlonglong(yes)));
        QTest::mouseClick(control<QPushButton>(&dialog, "btnOk"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(AppSetings.Organization.ShortTitle, yes ? QString("Бета") : QString());
    }

    // A name of spaces is no name: the edit stays, with the focus in the name.
    void organizationNeedsAName()
    {
        addOrganization("Альфа", 1);
        ScriptedMessages messages;
        TfrmOrganizations dialog;
        dialog.show();
        // A widget has the focus only in an active window, so without this wait the hasFocus()
        // check below could fail for reasons outside the dialog.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(control<QToolButton>(&dialog, "tbtnNewOrg"), Qt::LeftButton);
        // Two spaces are not an empty string, so the save has to look at the trimmed name to
        // refuse it.
        typeText(control<QLineEdit>(&dialog, "dbtxtTitle"), "  ");
        typeText(control<QLineEdit>(&dialog, "dbtxtDirectorsName"), "Петров П.П.");
        QTest::mouseClick(control<QPushButton>(&dialog, "btnOk"), Qt::LeftButton);

        QCOMPARE(messages.texts(), QStringList{"Не указано наименование организации!"});
        // Still adding: the refusal left the editor open, and the director's name typed before it
        // must still be there.
        QCOMPARE(dialog.editMode(), 0);
        QVERIFY(control<QLineEdit>(&dialog, "dbtxtTitle")->hasFocus());
        QCOMPARE(control<QLineEdit>(&dialog, "dbtxtDirectorsName")->text(), QString("Петров П.П."));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblOrganizations"), QVariant(qlonglong(1)));
    }

    // The ИНН is checked when saved: a wrong one is refused with the
    // editor still open as typed, a right one stored and shown again.
    void innIsCheckedWhenSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("stored");
        // The last digit checks the other nine. Their products with the weights 2, 4, 10, 3, 5, 9,
        // 4, 6, 8 add up to 267, and 267 mod 11 is 3, the final digit. The wrong row below differs
        // in that digit alone.
        QTest::newRow("ten digits") << "7707083893" << QString() << QVariant("7707083893");
        QTest::newRow("twelve digits") << "500100732259" << QString() << QVariant("500100732259");
        // An emptied field has to be stored as NULL, not as an empty string, hence the invalid
        // QVariant.
        QTest::newRow("none") << "" << QString() << QVariant();
        QTest::newRow("check digit wrong") << "7707083894"
                                           << "ИНН \"7707083894\" неверен: не сходятся контрольные цифры."
                                           << QVariant("старый");
        QTest::newRow("eleven digits") << "77070838931"
                                       << "ИНН \"77070838931\" должен состоять из 10 или 12 цифр."
                                       << QVariant("старый");
    }
    void innIsCheckedWhenSaved()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // This local hides the method of the same name, which is why the queries below are written
        // this->stored.
        QFETCH(QVariant, stored);
        addOrganization("Альфа", 1);
        // The old value is not a number at all, so a refused save that had written anything would
        // show at once.
        exec("UPDATE tblOrganizations SET orgInn = 'старый'");
        ScriptedMessages messages;
        TfrmOrganizations dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(control<QToolButton>(&dialog, "tbtnEditOrg"), Qt::LeftButton);
        QLineEdit *inn = control<QLineEdit>(&dialog, "dbtxtInn");
        // The editor opens with the old value in it, and the typed text would otherwise be joined
        // to that.
        inn->clear();
        typeText(inn, typed);
        QTest::mouseClick(control<QPushButton>(&dialog, "btnOk"), Qt::LeftButton);

        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty()) {
            QCOMPARE(this->stored("SELECT orgInn FROM tblOrganizations"), stored);
            QCOMPARE(inn->text(), typed); // shown again from the list
        } else {
            // After a refusal the focus goes to the field at fault, its text stays as typed and
            // the row keeps the old value.
            QVERIFY(inn->hasFocus());
            QCOMPARE(inn->text(), typed);
            QCOMPARE(this->stored("SELECT orgInn FROM tblOrganizations"), stored);
        }
    }

    // A typed ИНН is work the cancel asks about.
    void changedInnAsksBeforeCancel()
    {
        addOrganization("Альфа", 1);
        ScriptedMessages messages;
        // No means the change is dropped, so the column must still be NULL, as addOrganization
        // left it.
        messages.answerWithCancel({Answer::No});
        TfrmOrganizations dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(control<QToolButton>(&dialog, "tbtnEditOrg"), Qt::LeftButton);
        typeText(control<QLineEdit>(&dialog, "dbtxtInn"), "7707083893");
        QTest::mouseClick(control<QPushButton>(&dialog, "btnCancel"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        QCOMPARE(stored("SELECT orgInn FROM tblOrganizations"), QVariant());
    }

    // An older database may hold an organization without a name.
    void organizationWithoutANameCanBeDeleted()
    {
        addOrganization("", 0);
        addOrganization("Бета", 0);
        ScriptedMessages messages;
        messages.answerQuestions({true});
        TfrmOrganizations dialog;
        // The nameless organization is in the first row of the list. The delete goes through a
        // click on the button and not through its slot, so the button itself must be enabled for
        // such a row.
        control<DataGrid>(&dialog, "grdOrganizations")->setCurrentRowIndex(0);
        QTest::mouseClick(control<QToolButton>(&dialog, "tbtnDelOrg"), Qt::LeftButton);

        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts().first().startsWith("Удалить организацию: \"\"?"));
        QCOMPARE(stored("SELECT group_concat(orgShortName, '|') FROM tblOrganizations"), QVariant("Бета"));
    }

    // Row 1 is "Бета", the second organization. The question is asked twice: after No the flag
    // stays with organization 1, after Yes it moves to 2 and the settings are filled from that
    // row.
    void setCurrentFlagsExactlyOneRow()
    {
        addOrganization("Альфа", 1);
        addOrganization("Бета", 0);
        addOrganization("Гамма", 0);
        ScriptedMessages messages;
        TfrmOrganizations dialog;
        control<DataGrid>(&dialog, "grdOrganizations")->setCurrentRowIndex(1);

        messages.answerQuestions({false});
        dialog.tbtSetCurOrgClick();
        QCOMPARE(stored("SELECT orgID FROM tblOrganizations WHERE orgCurent = 1"), QVariant(qlonglong(1)));

        messages.answerQuestions({true});
        dialog.tbtSetCurOrgClick();
        QCOMPARE(messages.texts().last(), QString("Установить текущей организацию:\n\"Бета\"?"));
        // The flags are joined in the order of the ids, so "010" shows in one comparison that
        // "Альфа" lost its flag, "Бета" got it and "Гамма" was not touched.
        QCOMPARE(stored("SELECT group_concat(orgCurent, '') FROM (SELECT orgCurent FROM tblOrganizations "
                        "ORDER BY orgID)"),
                 QVariant("010"));
        QCOMPARE(AppSetings.Organization.ID, qint64(2));
        QCOMPARE(AppSetings.Organization.ShortTitle, QString("Бета"));
        QCOMPARE(AppSetings.Organization.FullTitle, QString("Полное Бета"));
        QCOMPARE(AppSetings.Organization.DirectorName, QString("Директор Бета"));
        QVERIFY(control<QLabel>(&dialog, "lblDisplayCurOrg")->isVisibleTo(&dialog));
    }

    // Both organizations own the same set of rows, so a cascade that forgot its condition would
    // empty the second one's count too. The dialog opens on the first row, which is the one
    // deleted.
    void deleteRemovesEveryOwnedRow()
    {
        addOrganization("Удаляемая", 1);
        addOrganization("Остаётся", 0);
        addOwnedRows(1);
        addOwnedRows(2);
        // Professions and tasks are not in ownedTables: they belong to no organization and must
        // survive the deletion.
        exec("INSERT INTO tblProfessions (prfTitle) VALUES ('Слесарь')");
        exec("INSERT INTO tblTasks (tskDescription) VALUES ('Задача')");
        AppSetings.Organization.ID = 2; // even a non-current deletion clears the current one

        ScriptedMessages messages;
        messages.answerQuestions({true});
        TfrmOrganizations dialog;
        dialog.tbtnDelOrgClick();

        QCOMPARE(messages.texts().first(),
                 QString("Удалить организацию: \"Удаляемая\"?\nВНИМАНИЕ!\nБудут удалены все данные связанные с "
                         "организацией.\nДанную операцию нельзя отменить!"));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblOrganizations WHERE orgID = 1"), QVariant(qlonglong(0)));
        QCOMPARE(ownedRowCount(1), qint64(0));
        QCOMPARE(ownedRowCount(2), qint64(8));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblProfessions"), QVariant(qlonglong(1)));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblTasks"), QVariant(qlonglong(1)));
        QCOMPARE(AppSetings.Organization.ID, qint64(0));
        QCOMPARE(control<DataGrid>(&dialog, "grdOrganizations")->rowCountLoaded(), 1);
    }

    // The deletion must be a single transaction. One table refuses, and whatever was deleted
    // before it has to come back, so all eight owned rows and the organization itself are still
    // counted.
    void failingCascadeLeavesEverything()
    {
        addOrganization("Удаляемая", 1);
        addOwnedRows(1);
        // A SQLite trigger fires for each row deleted, so it needs the theme that addOwnedRows has
        // just added. ABORT makes the DELETE fail, and the dialog's slot passes that on as an
        // AppError.
        exec("CREATE TRIGGER keepThemes BEFORE DELETE ON tblThemes BEGIN SELECT RAISE(ABORT, 'темы заняты'); END");
        ScriptedMessages messages;
        messages.answerQuestions({true});
        TfrmOrganizations dialog;
        QVERIFY_THROWS_EXCEPTION(AppError, dialog.tbtnDelOrgClick());
        QCOMPARE(stored("SELECT COUNT(*) FROM tblOrganizations"), QVariant(qlonglong(1)));
        QCOMPARE(ownedRowCount(1), qint64(8));
    }

    void editingTheCurrentOrganizationKeepsItCurrent()
    {
        addOrganization("Альфа", 1);
        // The fields are filled by position, the id, short title and full title first, so a change
        // in their order in the structure has to be followed here and in
        // closingChecksTheCurrentOrganizationsRow.
        AppSetings.Organization = {1, "Альфа", "Полное Альфа", "", "Директор Альфа", "", ""};
        ScriptedMessages messages;
        TfrmOrganizations dialog;
        dialog.tbtnEditOrgClick();
        control<QLineEdit>(&dialog, "dbtxtTitle")->setText("Альфа-2");
        control<QLineEdit>(&dialog, "dbtxtDirectorsName")->setText("Новый директор");
        control<QLineEdit>(&dialog, "dbtxtResponsePosition")->setText("Инженер по ОТ");
        dialog.btnOkClick();

        // The save must not clear the flag, and the settings must take the new values without a
        // question or a new choice of organization.
        QCOMPARE(stored("SELECT orgCurent FROM tblOrganizations"), QVariant(qlonglong(1)));
        QCOMPARE(stored("SELECT orgDirectorName FROM tblOrganizations"), QVariant("Новый директор"));
        QCOMPARE(AppSetings.Organization.ID, qint64(1));
        QCOMPARE(AppSetings.Organization.ShortTitle, QString("Альфа-2"));
        QCOMPARE(AppSetings.Organization.DirectorName, QString("Новый директор"));
        QCOMPARE(AppSetings.Organization.ResponsPosition, QString("Инженер по ОТ"));

        // The second OK, now browsing, closes the dialog and keeps the current organization.
        dialog.btnOkClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(AppSetings.Organization.ID, qint64(1));
    }

    void editGoesToTheRowOpenedForEditing_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("mouse click on another row") << "click";
        QTest::newRow("arrow key in the list") << "key";
    }
    // The selection in the list may move while a record is being edited. The edit stays bound to
    // the row it was opened for, and the editor must not load the newly selected one.
    void editGoesToTheRowOpenedForEditing()
    {
        QFETCH(QString, move);
        addOrganization("Альфа", 0);
        addOrganization("Бета", 0);
        TfrmOrganizations dialog;
        QLineEdit *title = control<QLineEdit>(&dialog, "dbtxtTitle");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(control<QToolButton>(&dialog, "tbtnEditOrg"), Qt::LeftButton);
        // The old name is selected so that typing replaces it.
        title->selectAll();
        typeText(title, "Альфа-2");

        DataGrid *grid = control<DataGrid>(&dialog, "grdOrganizations");
        if (move == "click") {
            // visualRect gives the rectangle in the coordinates of the viewport, so the click is
            // sent to the viewport and not to the grid.
            const QRect cell = grid->visualRect(grid->model()->index(1, 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Down);
        }
        QCOMPARE(grid->currentRowIndex(), 1);
        QCOMPARE(title->text(), QString("Альфа-2"));
        QTest::mouseClick(control<QPushButton>(&dialog, "btnOk"), Qt::LeftButton);

        // Had the save followed the selection, the list would read "Альфа|Альфа-2".
        QCOMPARE(stored("SELECT group_concat(orgShortName, '|') FROM (SELECT orgShortName FROM tblOrganizations "
                        "ORDER BY orgID)"),
                 QVariant("Альфа-2|Бета"));
        QCOMPARE(dialog.editMode(), 3);
    }

    // No to the question drops the draft: the editor shows the stored name again and the dialog
    // goes back to browsing, still open.
    void cancelRestoresTheStoredValues()
    {
        addOrganization("Альфа", 0);
        ScriptedMessages messages;
        TfrmOrganizations dialog;
        dialog.tbtnEditOrgClick();
        control<QLineEdit>(&dialog, "dbtxtTitle")->setText("черновик");
        messages.answerWithCancel({Answer::No});
        dialog.btnCancelClick();
        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        QCOMPARE(dialog.editMode(), 3);
        QCOMPARE(control<QLineEdit>(&dialog, "dbtxtTitle")->text(), QString("Альфа"));
        QCOMPARE(stored("SELECT orgShortName FROM tblOrganizations"), QVariant("Альфа"));
    }

    // The database itself refuses the insert. The error leaves the slot as an AppError, and the
    // dialog stays in adding mode with the typed name, so the user can try again.
    void refusedSaveKeepsTheTypedValues()
    {
        exec("CREATE TRIGGER refuse BEFORE INSERT ON tblOrganizations BEGIN SELECT RAISE(ABORT, 'нельзя'); END");
        ScriptedMessages messages;
        TfrmOrganizations dialog;
        dialog.tbtnNewOrgClick();
        control<QLineEdit>(&dialog, "dbtxtTitle")->setText("Новая");
        QVERIFY_THROWS_EXCEPTION(AppError, dialog.btnOkClick());
        QCOMPARE(dialog.editMode(), 0);
        QCOMPARE(control<QLineEdit>(&dialog, "dbtxtTitle")->text(), QString("Новая"));
        QCOMPARE(stored("SELECT COUNT(*) FROM tblOrganizations"), QVariant(qlonglong(0)));
    }

    // Two engineers on one database: a row changed by the other after this
    // editor read it is not overwritten, and the editor keeps what was typed.
    void anotherUsersChangeIsNotOverwritten()
    {
        addOrganization("Альфа", 0);
        ScriptedMessages messages;
        TfrmOrganizations dialog;
        dialog.tbtnEditOrgClick();
        control<QLineEdit>(&dialog, "dbtxtTitle")->setText("Альфа моя");
        // The other user changes the full name while this editor changes the short one. The save
        // must notice it although the two changes are in different columns.
        exec("UPDATE tblOrganizations SET orgLongName = 'Изменено другим'");

        // Tried twice, because the first refusal must not quietly take in the other user's row as
        // the new starting point: the second save would then go through.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                dialog.btnOkClick();
                // QFAIL returns from the test and throws nothing, so the catch below cannot
                // swallow this failure.
                QFAIL("the save went over the other user's change");
            } catch (const DbRowChangedError &error) {
                QVERIFY(error.text().startsWith("Запись изменена другим пользователем"));
            }
            QVERIFY(dialog.editMode() != 3);
            QCOMPARE(control<QLineEdit>(&dialog, "dbtxtTitle")->text(), QString("Альфа моя"));
            QCOMPARE(stored("SELECT orgShortName || '|' || orgLongName FROM tblOrganizations"),
                     QVariant("Альфа|Изменено другим"));
        }
    }

    void closingChecksTheCurrentOrganizationsRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("currentAfter");
        QTest::newRow("still flagged, another row selected") << "" << qint64(2);
        QTest::newRow("flag cleared elsewhere") << "UPDATE tblOrganizations SET orgCurent = 0" << qint64(0);
        QTest::newRow("row gone") << "DELETE FROM tblOrganizations WHERE orgID = 2" << qint64(0);
    }
    // On closing, the dialog looks up the row of the current organization, here 2, whatever row is
    // selected. If the row is gone or no longer flagged, the settings are emptied.
    void closingChecksTheCurrentOrganizationsRow()
    {
        QFETCH(QString, change);
        QFETCH(qint64, currentAfter);
        addOrganization("Альфа", 0);
        addOrganization("Бета", 1);
        AppSetings.Organization = {2, "Бета", "", "", "", "", "Ответственный"};
        ScriptedMessages messages;
        TfrmOrganizations dialog;
        control<DataGrid>(&dialog, "grdOrganizations")->setCurrentRowIndex(0);
        // The change comes after the dialog has loaded its list, so the list still shows the old
        // state and the row has to be read again on closing.
        if (!change.isEmpty())
            exec(change);
        dialog.btnCancelClick();
        QCOMPARE(AppSetings.Organization.ID, currentAfter);
        // The row itself has no responsible person, as addOrganization sets none. Finding the name
        // still here shows that a confirmed organization keeps its settings as they were.
        QCOMPARE(AppSetings.Organization.ResponsName, currentAfter ? QString("Ответственный") : QString());
    }

    void mainWindowFollowsTheChoice()
    {
        // The angle brackets look like markup. The label and the window title must give them back
        // unchanged, neither escaped nor dropped.
        addOrganization("ООО <Север>", 0);
        ScriptedMessages messages;
        TfrmMain main(m_folder->path());
        const QLabel *organization = control<QLabel>(&main, "stxCurOrgTitle");
        const QLabel *status = control<QLabel>(&main, "stbMainPanel");
        QCOMPARE(organization->text(), QString("Нет текущей организации"));

        QStringList statusDuringDialog;
        // Stands in for running the dialog modally: the main window's click calls it, and the
        // value returned is what the window gets as the dialog's result. It notes the status text
        // first, since that text is replaced once the dialog ends.
        DialogRunner::setHandler([&](QDialog &dialog) {
            statusDuringDialog << status->text();
            // The cast is unchecked. It holds because btnChangeOrg opens the organizations dialog
            // and nothing else is opened in this test.
            auto &organizations = static_cast<TfrmOrganizations &>(dialog);
            messages.answerQuestions({true});
            organizations.tbtSetCurOrgClick();
            organizations.btnOkClick();
            return organizations.result();
        });
        control<QToolButton>(&main, "btnChangeOrg")->click();

        QCOMPARE(statusDuringDialog, QStringList{"Справочник организации..."});
        QCOMPARE(status->text(), QString("Готово"));
        QCOMPARE(main.windowTitle(), QString("Orven - Охрана труда, версия 2.0.5 - [ООО <Север>]"));
        QCOMPARE(organization->text(), QString("ООО <Север>"));
    }
};

// The moc file is included after it because the Q_OBJECT class is defined in this .cpp and has no
// header of its own for moc to read.
ORVEN_TEST_MAIN(TestOrganizations)
#include "tst_organizations.moc"
