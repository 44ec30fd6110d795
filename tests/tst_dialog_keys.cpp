// Enter in a dialog never throws away what was typed: it either leaves the
// dialog open with the typed text, or presses the button that saves it.

#include "controls.h"
#include "programstate.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tst_dialog_fixture.h"
#include "typing.h"

#include "ui/datagrid.h"
#include "ui/datebox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

namespace {

// Gets the dialog ready for typing (a "new" command, a ticked box).
using Prepare = std::function<void(QDialog &)>;
// What Enter left behind: a stored value or a hand-over variable.
using Outcome = std::function<QString(QDialog &)>;

// Text of the two kinds of field that are typed into. Any other widget gives an empty string, so
// this is of use only where a row of the table types something.
QString fieldText(QWidget *field)
{
    if (auto *date = qobject_cast<DateBox *>(field))
        return date->text();
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    return {};
}

// Turns a function for one dialog class into one that takes any QDialog, so that all rows fit one
// column. The class has to be named in the call, as it cannot be deduced from a lambda.
template <class Dialog>
Prepare preparing(std::function<void(Dialog &)> prepare)
{
    // The cast is not checked at run time: the class given here must be the one named in the row's
    // "window" column.
    return [prepare](QDialog &dialog) { prepare(static_cast<Dialog &>(dialog)); };
}

} // namespace

// Test data is kept in QVariant, which needs both function types declared as metatypes, and that
// has to happen outside the namespace.
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(Outcome)

class TestDialogKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogDatabase> m_db;

    // Builds a check that runs the query only when it is called, after Enter. Several rows come
    // back joined by '|', so two professions read as "Слесарь|Токарь".
    Outcome stored(const QString &query)
    {
        // Captures the test object and not the database: the table of data is built before init()
        // runs, and m_db is replaced for every row of it.
        return [this, query](QDialog &) { return m_db->rows(query).join('|'); };
    }

private slots:
    void init()
    {
        // The program's globals are reset first, then the database is made new, so that no row
        // sees what an earlier one typed, chose or saved.
        resetProgramState();
        m_db = std::make_unique<DialogDatabase>();
    }
    void cleanup() { m_db.reset(); }

    void enterKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("expected");
        const Prepare asOpened = [](QDialog &) {};

        // Enter presses nothing: the typed text stays, nothing is written.
        QTest::newRow("organization: new")
            << "TfrmOrganizations" << preparing<TfrmOrganizations>([](auto &d) { d.tbtnNewOrgClick(); })
            << "dbtxtTitle" << "ООО Юг" << true << stored("SELECT orgShortName FROM tblOrganizations")
            << "ООО \"Север\"";
        // The sample organization has no director's name, so an empty result shows that the typed
        // one was not stored.
        QTest::newRow("organization: edit")
            << "TfrmOrganizations" << preparing<TfrmOrganizations>([](auto &d) { d.tbtnEditOrgClick(); })
            << "dbtxtDirectorsName" << "Петров П.П." << true
            << stored("SELECT IFNULL(orgDirectorName, '') FROM tblOrganizations") << "";
        QTest::newRow("task") << "TfrmTask" << asOpened << "ledDescription" << "Заказать огнетушители" << true
                              << stored("SELECT tskDescription FROM tblTasks") << "Проверить аптечки";
        // The one protocol counted is the sample one; a second would mean that Enter had recorded
        // the instruction.
        QTest::newRow("quick instruction")
            << "TfrmQuickInstruction" << asOpened << "dtpDateInstr" << "12.03.2021" << true
            << stored("SELECT COUNT(*) FROM tblProtocols") << "1";
        // Enter in the chooser's search box searches and keeps the chooser open.
        QTest::newRow("person chooser: search")
            << "TfrmChoicePerson" << asOpened << "txtSearch"
            << "сид" << true
            << Outcome([](QDialog &d) { return control<DataGrid>(&d, "dbgPersons")->currentText("perFIO"); })
            << "Сидоров Олег Ильич";
        // Enter presses "Сохранить" while an entry is edited; the directory stays open.
        QTest::newRow("professions: new entry")
            << "TfrmProfessions"
            << preparing<TfrmProfessions>([](auto &d) { control<QToolButton>(&d, "tbtnNewProfession")->click(); })
            << "txtTitle"
            << "Токарь" << true << stored("SELECT prfTitle FROM tblProfessions ORDER BY prfID") << "Слесарь|Токарь";

        // Enter presses the default "ОК", which saves what was typed.
        QTest::newRow("division") << "TfrmDivision" << asOpened << "txtTitleDiv" << "Цех 2" << false
                                  << stored("SELECT divTitle FROM tblDivisions") << "Цех 2";
        // Ranks of both persons in the order of their ids: "5|" is 5 for Иванов, whose card is
        // open, and nothing for Сидоров.
        QTest::newRow("person card") << "TfrmPerson" << asOpened << "txtRank" << "5" << false
                                     << stored("SELECT perRank FROM tblPersons ORDER BY perID") << "5|";
        // The card opens for a new document, so the single number found is the row that "ОК"
        // added.
        QTest::newRow("document") << "TfrmLicence" << asOpened << "txtNumDoc" << "А-17" << false
                                  << stored("SELECT licNumDoc FROM tblLicences") << "А-17";
        QTest::newRow("instruction") << "TfrmInstruction" << asOpened << "txtTitle" << "Вводный инструктаж"
                                     << false << stored("SELECT insTitle FROM tblInstructions")
                                     << "Вводный инструктаж";
        QTest::newRow("theme") << "TfrmThemes" << asOpened << "txtTitle" << "Общие сведения" << false
                               << stored("SELECT thmTitle FROM tblThemes") << "Общие сведения";
        QTest::newRow("protocol") << "TfrmProtocol" << asOpened << "txtNumProtocol" << "12" << false
                                  << stored("SELECT prtNum FROM tblProtocols") << "12";
        // The end date is set beforehand and the start date is typed, both in short form. The
        // filter must receive them written in full: 1.3.2021 and 31.3.2021 become
        // 01.03.2021-31.03.2021.
        QTest::newRow("protocol filter") << "TfrmFilterProtocol" << preparing<TfrmFilterProtocol>([](auto &d) {
            control<QCheckBox>(&d, "chkDate")->click();
            control<DateBox>(&d, "dteEndDate")->setText("31.3.2021");
        }) << "dteStartDate"
                                         << "1.3.2021" << false << Outcome([](QDialog &) {
                                                return ProtocolFilter.StartDate + '-' + ProtocolFilter.EndDate;
                                            })
                                         << "01.03.2021-31.03.2021";
        // With nothing to type, Enter on the list or an option picks it.
        QTest::newRow("division chooser") << "TfrmChoiceDivision" << asOpened << "grdDivisions" << "" << false
                                          << Outcome([](QDialog &) { return ChoiceDivisionTitle; }) << "Цех 1";
        // Nothing is picked beforehand, so Enter takes the row the list stands on when it opens,
        // which is Иванов.
        QTest::newRow("person chooser: list") << "TfrmChoicePerson" << asOpened << "dbgPersons" << "" << false
                                              << Outcome([](QDialog &) { return CurrentPersonName; })
                                              << "Иванов Иван Иванович";
        QTest::newRow("professions: list") << "TfrmProfessions" << asOpened << "dbgProfessions" << "" << false
                                           << Outcome([](QDialog &) { return ChoiceProfession.Title; })
                                           << "Слесарь";
        // The option is clicked beforehand, then Enter on it goes on to the question for a file
        // name, which the scripted answer settles.
        QTest::newRow("export format") << "TfrmExcelImport" << preparing<TfrmExcelImport>([](auto &d) {
            control<QRadioButton>(&d, "optExcel2007")->click();
        }) << "optExcel2007"
                                       << "" << false << Outcome([](QDialog &d) {
                                              // Read from the dialog itself, which is closed by
                                              // now but not yet destroyed.
                                              return static_cast<TfrmExcelImport &>(d).SD.FileName;
                                          })
                                       << "export.xlsx";
        // This dialog stores nothing, so its result is looked at instead: 1 is QDialog::Accepted.
        QTest::newRow("about") << "TfrmAbout" << asOpened << "btnClose" << "" << false
                               << Outcome([](QDialog &d) { return QString::number(d.result()); } ) << "1";
    }
    void enterKeepsWhatWasTyped()
    {
        QFETCH(QString, window);
        QFETCH(Prepare, prepare);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, staysOpen);
        QFETCH(Outcome, outcome);
        QFETCH(QString, expected);
        ScriptedMessages messages;
        // Answers the file name question of the export row, which would otherwise have nobody to
        // answer it.
        messages.answerFileNames({"export.xlsx"});
        std::unique_ptr<QDialog> dialog = m_db->open(window);
        QVERIFY(dialog);
        dialog->show();
        // Focus and the default button work as for a user only in an active window, so the keys
        // wait for that.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // Runs once the dialog is shown, because it clicks buttons and boxes as a user would, and
        // before the field is given the focus.
        prepare(*dialog);
        auto *control = dialog->findChild<QWidget *>(field);
        QVERIFY(control);
        // A composite field may pass its focus to an inner editor. Keys sent by the test go
        // straight to the named widget, so they must be aimed at that editor.
        QWidget *target = control->focusProxy() ? control->focusProxy() : control;
        target->setFocus();
        // Selecting the old text lets the typing replace it: the protocol's number "1" becomes
        // "12" and does not get the new digits added to it.
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->selectAll();
        typeText(target, typed);
        QTest::keyClick(target, Qt::Key_Return);

        QCOMPARE(dialog->isVisible(), staysOpen);
        // Looked at only while the dialog is open and something was typed; for a closed dialog the
        // outcome below shows where the text went.
        if (staysOpen && !typed.isEmpty())
            QCOMPARE(fieldText(control), typed);
        // Called while the dialog object still exists, since some outcomes read its controls or
        // members.
        QCOMPARE(outcome(*dialog), expected);
        // Enter must do its work without a message of any kind, so a warning fails the row even if
        // the outcome was right.
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));
    }
};

ORVEN_TEST_MAIN(TestDialogKeys)
#include "tst_dialog_keys.moc"
