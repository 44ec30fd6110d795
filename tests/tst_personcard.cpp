// The person card with its checks and its two ways of writing, the
// document editor and the list of the protocols a person was examined in.

#include "controls.h"
#include "data/conventions.h"
#include "programstate.h"
#include "scriptedmessages.h"
#include "structure/mdllicence.h"
#include "structure/mdlperson.h"
#include "system/clock.h"
#include "testmain.h"
#include "tst_structure_fixture.h"
#include "typing.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"
#include "ui/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace Orven02;

namespace {

// Drives the person card TfrmPerson and the document editor TfrmLicence against a fresh test
// database: it fills controls found by name, clicks buttons and reads the tables back with SQL.
// The forms take the record they work on from the globals CurrentPersonID and CurrentLicenceID,
// where zero means a new one, so a test sets them before it constructs the form. Message boxes and
// nested dialogs are answered by ScriptedMessages and ScriptedDialogs, whose answers must be
// queued before the click that raises them. The clock stands at this day, so "today" can be
// compared with fixed text.
const QDate kToday(2024, 3, 15);
// The same day as kToday, as the date boxes show it; the two must be changed together.
const QString kTodayText = QStringLiteral("15.03.2024");

// Fills just the four fields without which the card refuses to save. It picks the division "Цех 2"
// and the profession "Токарь", so expected rows name m_workshop2 and m_turner. Both must exist
// before the card is constructed, or there is no such item to choose.
void fillRequired(const TfrmPerson &card)
{
    control<QLineEdit>(&card, "txtLastName")->setText("Кузнецов");
    control<QLineEdit>(&card, "txtFirstName")->setText("Пётр");
    chooseItem(control<QComboBox>(&card, "cmbDivisions"), "Цех 2");
    chooseItem(control<QComboBox>(&card, "cmbProfessions"), "Токарь");
}

// Flattens the document grid into one string per row so that a whole row is compared at once. Row
// 0 is the heading, so a grid without documents still gives one string, and column 0 carries the
// licID of the row.
QStringList licenceGridRows(const StringGrid *grid)
{
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid->colCount(); ++col)
            cells << grid->cell(col, row);
        rows << cells.join('|');
    }
    return rows;
}

} // namespace

// Qt Test runs each private slot between init and cleanup, and does so again for each row of its
// data function. Tests therefore start with no persons and no documents, which is why many queries
// here have no WHERE: the only row in the table is the one the test wrote.
class TestPersonCard : public QObject {
    Q_OBJECT

private slots:
    // Resets the globals first, since a CurrentPersonID left by an earlier test would make the
    // next card open in edit mode. The clock is set before any form exists, because a form takes
    // its default dates while it is constructed. The two divisions and two professions are what
    // the card's lists offer.
    void init()
    {
        resetProgramState();
        Clock::setFixedNow(QDateTime(kToday, QTime(9, 0)));
        m_db = std::make_unique<StructureDatabase>();
        m_workshop1 = m_db->division("Цех 1");
        m_workshop2 = m_db->division("Цех 2");
        m_fitter = m_db->profession("Слесарь");
        m_turner = m_db->profession("Токарь");
    }
    // Runs after a failed test as well, so neither the database nor the fixed time reaches the
    // next one.
    void cleanup()
    {
        m_db.reset();
        Clock::setFixedNow(std::nullopt);
    }

    // With CurrentPersonID at zero the card opens for adding. Division and profession start
    // unchosen so that the user has to pick them, while sex and hire date have defaults.
    void newCardStartsEmptyHiredToday()
    {
        TfrmPerson card;
        QCOMPARE(card.windowTitle(), QString("Добавить сотрудника"));
        QCOMPARE(control<QTabWidget>(&card, "pgPerson")->currentWidget(), control<QWidget>(&card, "tbsPersonalData"));
        QVERIFY(control<DateBox>(&card, "dteBirthDate")->isBlank());
        QCOMPARE(control<DateBox>(&card, "dteHireDate")->text(), kTodayText);
        QCOMPARE(control<QComboBox>(&card, "cmbDivisions")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(&card, "cmbProfessions")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(&card, "cmbSex")->currentText(), QString("Мужской"));
        // The two divisions made in init and no blank entry; "none" is shown by index -1 instead.
        QCOMPARE(control<QComboBox>(&card, "cmbDivisions")->count(), 2);
        // A document row refers to its person by ID, and this person has none until the card is
        // written, so all three document buttons start disabled.
        QVERIFY(!control<QToolButton>(&card, "tbtnNewLicence")->isEnabled());
        QVERIFY(!control<QToolButton>(&card, "tbtnEditLicence")->isEnabled());
        QVERIFY(!control<QToolButton>(&card, "tbtnDeleteLicence")->isEnabled());
        QCOMPARE(licenceGridRows(control<StringGrid>(&card, "sgdLicences")),
                 QStringList{"IDLicence|№|Тип документа|Номер документа|Дата выдачи|Срок до"});
    }

    // Without a patronymic the name keeps the blank that follows the first name: "Кузнецов" + " "
    // + "Пётр" + " " + "" ends in a space, and the expected text includes it.
    void fullNameJoinsTheThreeNames_data()
    {
        QTest::addColumn<QString>("middleName");
        QTest::addColumn<QString>("fullName");
        QTest::newRow("with patronymic") << "Ильич" << "Кузнецов Пётр Ильич";
        QTest::newRow("without patronymic") << "" << "Кузнецов Пётр ";
    }
    // The label follows the three boxes as they are edited; nothing is saved or clicked between
    // the typing and the comparison.
    void fullNameJoinsTheThreeNames()
    {
        QFETCH(QString, middleName);
        QFETCH(QString, fullName);
        TfrmPerson card;
        control<QLineEdit>(&card, "txtLastName")->setText("Кузнецов");
        control<QLineEdit>(&card, "txtFirstName")->setText("Пётр");
        control<QLineEdit>(&card, "txtMiddlleName")->setText(middleName);
        QCOMPARE(control<QLabel>(&card, "stxFullName")->text(), fullName);
    }

    // A round trip in three steps: one card writes the person, SQL checks the raw row, and a
    // second card loads it. Checking the row in between catches a field that is stored wrongly but
    // read back with the same mistake.
    void everyFieldIsWrittenAndShownAgain()
    {
        TfrmPerson card;
        fillRequired(card);
        control<QLineEdit>(&card, "txtTabNum")->setText("Т-0042");
        control<QLineEdit>(&card, "txtMiddlleName")->setText("Ильич");
        // Index 1 is "Женский" and is stored as perSex 1, as the expected row and the second card
        // both show.
        control<QComboBox>(&card, "cmbSex")->setCurrentIndex(1);
        control<DateBox>(&card, "dteBirthDate")->setText("07.11.1985");
        control<DateBox>(&card, "dteHireDate")->setText("01.02.2010");
        control<QLineEdit>(&card, "txtRank")->setText("5");
        control<QLineEdit>(&card, "txtEducation")->setText("среднее специальное");
        control<QLineEdit>(&card, "txtPhones")->setText("+7 900 000-00-00");
        control<QLineEdit>(&card, "txtAddress")->setText("ул. Заводская, 1");
        control<QPushButton>(&card, "btnOk")->click();
        QCOMPARE(card.result(), int(QDialog::Accepted));
        // An accepted card puts the global back to zero, so the new ID has to be taken from the
        // table.
        QCOMPARE(CurrentPersonID, qint64(0));

        const qint64 id = m_db->integer("SELECT MAX(perID) FROM tblPersons");
        // Column order here must match the placeholders below: %1 organization, %2 division, %3
        // birth day, %4 hire day, %5 profession. The literal 1 after the patronymic is the sex,
        // and the 5 after %5 is the rank. Dates are stored as day numbers, not as text.
        QCOMPARE(m_db->rows("SELECT perOrgID, perDivisionID, perTblNum, perLastName, perFirstName, perMiddleName, "
                            "perSex, perBirthDay, perHireDay, perProfessionID, perRank, perEducation, perPhone, "
                            "perAddress FROM tblPersons"),
                 QStringList{QString("%1|%2|Т-0042|Кузнецов|Пётр|Ильич|1|%3|%4|%5|5|среднее специальное|"
                                     "+7 900 000-00-00|ул. Заводская, 1")
                                 .arg(m_db->orgID())
                                 .arg(m_workshop2)
                                 .arg(Conventions::dayNumberFromText("07.11.1985"))
                                 .arg(Conventions::dayNumberFromText("01.02.2010"))
                                 .arg(m_turner)});

        // Puts the ID back before the second card is constructed; with zero it would open as an
        // empty card for adding.
        CurrentPersonID = id;
        TfrmPerson again;
        QCOMPARE(again.windowTitle(), QString("Изменить данные сотрудника"));
        QCOMPARE(control<QLineEdit>(&again, "txtTabNum")->text(), QString("Т-0042"));
        QCOMPARE(control<QComboBox>(&again, "cmbDivisions")->currentText(), QString("Цех 2"));
        QCOMPARE(control<QLabel>(&again, "stxFullName")->text(), QString("Кузнецов Пётр Ильич"));
        QCOMPARE(control<QComboBox>(&again, "cmbSex")->currentText(), QString("Женский"));
        QCOMPARE(control<DateBox>(&again, "dteBirthDate")->text(), QString("07.11.1985"));
        QCOMPARE(control<DateBox>(&again, "dteHireDate")->text(), QString("01.02.2010"));
        QCOMPARE(control<QComboBox>(&again, "cmbProfessions")->currentText(), QString("Токарь"));
        QCOMPARE(control<QLineEdit>(&again, "txtRank")->text(), QString("5"));
        QCOMPARE(control<QLineEdit>(&again, "txtEducation")->text(), QString("среднее специальное"));
        QCOMPARE(control<QLineEdit>(&again, "txtPhones")->text(), QString("+7 900 000-00-00"));
        QCOMPARE(control<QLineEdit>(&again, "txtAddress")->text(), QString("ул. Заводская, 1"));
        // A person loaded from the database already has an ID, so documents can be added at once.
        QVERIFY(control<QToolButton>(&again, "tbtnNewLicence")->isEnabled());
    }

    // The numbers for the register: the СНИЛС typed in any spacing is stored
    // as its eleven digits and shown grouped; a foreign worker's
    // citizenship and number as typed.
    void registerNumbersAreWrittenAndShownAgain_data()
    {
        QTest::addColumn<QString>("typedSnils");
        QTest::newRow("grouped") << "112-233-445 95";
        QTest::newRow("digits only") << "11223344595";
        QTest::newRow("blanks around") << " 112 233 445 95 ";
    }
    // All three spellings must end in the same eleven digits, so the data needs no column for the
    // expected value.
    void registerNumbersAreWrittenAndShownAgain()
    {
        QFETCH(QString, typedSnils);
        TfrmPerson card;
        fillRequired(card);
        control<QLineEdit>(&card, "txtSnils")->setText(typedSnils);
        control<QLineEdit>(&card, "txtCitizenship")->setText("Республика Казахстан");
        control<QLineEdit>(&card, "txtForeignSnils")->setText("KZ-123");
        control<QPushButton>(&card, "btnOk")->click();
        QCOMPARE(card.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->rows("SELECT perSnils, perCitizenship, perForeignSnils FROM tblPersons"),
                 QStringList{"11223344595|Республика Казахстан|KZ-123"});

        CurrentPersonID = m_db->integer("SELECT MAX(perID) FROM tblPersons");
        TfrmPerson again;
        QCOMPARE(control<QLineEdit>(&again, "txtSnils")->text(), QString("112-233-445 95"));
        QCOMPARE(control<QLineEdit>(&again, "txtCitizenship")->text(), QString("Республика Казахстан"));
        QCOMPARE(control<QLineEdit>(&again, "txtForeignSnils")->text(), QString("KZ-123"));
        // The table holds 11223344595 while the box shows 112-233-445 95. The close must not take
        // that difference in grouping for an edit, or merely looking at a person would raise the
        // save question.
        ScriptedMessages messages;
        control<QPushButton>(&again, "btnClose")->click();
        QCOMPARE(messages.texts(), QStringList()); // nothing changed: no question
    }

    // A wrong СНИЛС is refused with a message; the card stays open with it
    // and the person is not written.
    void wrongSnilsIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The check number is the sum of the first nine digits weighted 9 down to 1:
        // 9+8+14+12+15+12+12+8+5 = 95. It is below 100 and so is used as it is, which makes 95
        // right and 96 wrong.
        QTest::newRow("check number") << "112-233-445 96"
                                      << "СНИЛС \"112-233-445 96\" неверен: не сходится контрольное число.";
        QTest::newRow("too short") << "112-233-445"
                                   << "СНИЛС \"112-233-445\" должен состоять из 11 цифр.";
        // The last character is the letter O, which leaves ten digits. The message is the one
        // about length, not the one about the check number.
        QTest::newRow("letters") << "112-233-445 9O" << "СНИЛС \"112-233-445 9O\" должен состоять из 11 цифр.";
    }
    void wrongSnilsIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TfrmPerson card;
        // The card has to be shown first; isVisible is false for a card never shown, and the check
        // below that it stays open would mean nothing.
        card.show();
        fillRequired(card);
        control<QLineEdit>(&card, "txtSnils")->setText(typed);
        ScriptedMessages messages;
        control<QPushButton>(&card, "btnOk")->click();
        QCOMPARE(messages.texts(), QStringList{message});
        QVERIFY(card.isVisible());
        // The box keeps the text exactly as typed, without regrouping, so the user can correct it.
        QCOMPARE(control<QLineEdit>(&card, "txtSnils")->text(), typed);
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblPersons"), qint64(0));
    }

    // A changed СНИЛС is work the close asks about.
    void changedSnilsAsksBeforeClosing()
    {
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        TfrmPerson card;
        control<QLineEdit>(&card, "txtSnils")->setText("112-233-445 95");
        ScriptedMessages messages;
        // Queued before the key press, because the question is raised and answered while keyClick
        // is still running.
        messages.answerWithCancel({Answer::No});
        QTest::keyClick(&card, Qt::Key_Escape);
        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        // IFNULL turns a NULL into an empty string, so the check holds whichever of the two the
        // untouched column has.
        QCOMPARE(m_db->rows("SELECT IFNULL(perSnils, '') FROM tblPersons"), QStringList{""});
    }

    // An imported person's sex may be unknown: the card shows none chosen
    // and keeps it so through a save, until the user picks one.
    void unknownSexStaysUnknownUntilChosen()
    {
        const qint64 id = m_db->person("Алиев", "Рашид", "", m_workshop1, m_fitter);
        // Cleared by hand after the insert, so that the row looks like one whose sex was never
        // given.
        m_db->exec("UPDATE tblPersons SET perSex = NULL WHERE perID = ?1", {id});
        CurrentPersonID = id;
        {
            TfrmPerson card;
            QCOMPARE(control<QComboBox>(&card, "cmbSex")->currentIndex(), -1);
            control<QLineEdit>(&card, "txtRank")->setText("3");
            control<QPushButton>(&card, "btnOk")->click();
            QCOMPARE(card.result(), int(QDialog::Accepted));
        }
        // "1|3" reads as: perSex is still NULL, and the rank was written. The rank proves that the
        // save really took place and that NULL did not survive merely because nothing was stored.
        QCOMPARE(m_db->rows("SELECT perSex IS NULL, perRank FROM tblPersons"), QStringList{"1|3"});

        // The accepted card reset the global, so it is set again for the second opening.
        CurrentPersonID = id;
        TfrmPerson again;
        QCOMPARE(control<QComboBox>(&again, "cmbSex")->currentIndex(), -1);
        chooseItem(control<QComboBox>(&again, "cmbSex"), "Мужской");
        control<QPushButton>(&again, "btnOk")->click();
        // "Мужской" is stored as 0. That is a different value from NULL, so the two must not be
        // confused when the column is read.
        QCOMPARE(m_db->rows("SELECT perSex FROM tblPersons"), QStringList{"0"});
    }

    // btnSave writes and leaves the card open, btnOk writes and closes. After the first save the
    // card has to remember its new ID, or the second one would insert a duplicate.
    void saveTwiceWritesOneRowAndThenEditsIt()
    {
        TfrmPerson card;
        card.show();
        fillRequired(card);
        control<QPushButton>(&card, "btnSave")->click();
        QVERIFY(card.isVisible());
        // The title is not refreshed by the save; it still says "add" although the next save edits
        // the row.
        QCOMPARE(card.windowTitle(), QString("Добавить сотрудника"));
        const qint64 id = m_db->integer("SELECT perID FROM tblPersons");
        QVERIFY(id > 0);
        // Unlike btnOk, btnSave leaves the new ID in the global, and the document buttons become
        // usable from then on.
        QCOMPARE(CurrentPersonID, id);
        QVERIFY(control<QToolButton>(&card, "tbtnNewLicence")->isEnabled());
        QVERIFY(control<QToolButton>(&card, "tbtnEditLicence")->isEnabled());
        QVERIFY(control<QToolButton>(&card, "tbtnDeleteLicence")->isEnabled());

        control<QLineEdit>(&card, "txtLastName")->setText("Кузнецова");
        control<QPushButton>(&card, "btnSave")->click();
        // The same ID with the changed name shows an update in place. An insert would have given a
        // second row.
        QCOMPARE(m_db->rows("SELECT perID, perLastName FROM tblPersons"),
                 QStringList{QString("%1|Кузнецова").arg(id)});
        control<QPushButton>(&card, "btnOk")->click();
        QVERIFY(!card.isVisible());
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblPersons"), 1);
    }

    // Each flag says whether that field stays filled. Missing fields are listed in the order last
    // name, first name, division, profession, each on its own line of a single message.
    void missingFieldsAreListedInOneMessage_data()
    {
        QTest::addColumn<bool>("lastName");
        QTest::addColumn<bool>("firstName");
        QTest::addColumn<bool>("division");
        QTest::addColumn<bool>("profession");
        QTest::addColumn<QString>("message");
        QTest::newRow("last name and profession")
            << false << true << true << false
            << "Не заполнены следующие поля:\n\"Фамилия\"\n\"Профессия\"\nДанные поля необходимо заполнить.";
        QTest::newRow("all four") << false << false << false << false
                                  << "Не заполнены следующие поля:\n\"Фамилия\"\n\"Имя\"\n\"Подразделение\"\n"
                                     "\"Профессия\"\nДанные поля необходимо заполнить.";
        QTest::newRow("division only")
            << true << true << false << true
            << "Не заполнены следующие поля:\n\"Подразделение\"\nДанные поля необходимо заполнить.";
        // The empty message marks the case where nothing is missing and the save must go through.
        QTest::newRow("complete") << true << true << true << true << "";
    }
    void missingFieldsAreListedInOneMessage()
    {
        QFETCH(bool, lastName);
        QFETCH(bool, firstName);
        QFETCH(bool, division);
        QFETCH(bool, profession);
        QFETCH(QString, message);
        ScriptedMessages messages;
        TfrmPerson card;
        // Starts from a complete card and takes fields away, so each row differs from a valid card
        // only by its false flags.
        fillRequired(card);
        if (!lastName)
            control<QLineEdit>(&card, "txtLastName")->clear();
        if (!firstName)
            control<QLineEdit>(&card, "txtFirstName")->clear();
        if (!division)
            control<QComboBox>(&card, "cmbDivisions")->setCurrentIndex(-1);
        if (!profession)
            control<QComboBox>(&card, "cmbProfessions")->setCurrentIndex(-1);
        control<QPushButton>(&card, "btnOk")->click();

        // One flag turns all the expectations around: no message, one row and Accepted for a
        // complete card; one message, no row and Rejected otherwise.
        const bool complete = message.isEmpty();
        QCOMPARE(messages.texts(), complete ? QStringList() : QStringList{message});
        // Guarded because the list is empty for a complete card, and first() must not be called on
        // an empty list.
        if (!complete)
            QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblPersons"), complete ? 1 : 0);
        // QDialog::Rejected is also the result of a dialog that has not finished, so here it means
        // that btnOk did not accept the card.
        QCOMPARE(card.result(), complete ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    // The staff list brings no birth dates: an unknown birth date stays
    // unknown, while an empty hire date means hired today.
    void emptyBirthDateStaysEmpty_data()
    {
        QTest::addColumn<bool>("imported");
        QTest::newRow("imported person opened and confirmed") << true;
        QTest::newRow("new card with both dates emptied") << false;
    }
    // Both cases go through the same save with both dates blank, once as an update and once as an
    // insert, and must leave the same values in the row.
    void emptyBirthDateStaysEmpty()
    {
        QFETCH(bool, imported);
        ScriptedMessages messages;
        // Zero opens a new card; otherwise the person is put straight into the table without a
        // birth date.
        CurrentPersonID = imported ? m_db->person("Кузнецов", "Пётр", "", m_workshop2, m_turner) : 0;
        {
            TfrmPerson card;
            if (imported) {
                QVERIFY(control<DateBox>(&card, "dteBirthDate")->isBlank());
            } else {
                fillRequired(card);
                control<DateBox>(&card, "dteBirthDate")->setText({});
            }
            control<DateBox>(&card, "dteHireDate")->setText({});
            control<QPushButton>(&card, "btnOk")->click();
            QCOMPARE(card.result(), int(QDialog::Accepted));
        }
        QVERIFY(messages.shown().isEmpty());
        const QString today = QString::number(Conventions::dayNumberFromDate(kToday));
        // typeof gives "null" for a missing value and "integer" for a number, so a birth date
        // stored as 0 would fail here. The empty hire date has become the day number of kToday.
        QCOMPARE(m_db->rows("SELECT typeof(perBirthDay), perHireDay FROM tblPersons"), QStringList{"null|" + today});

        CurrentPersonID = m_db->integer("SELECT perID FROM tblPersons");
        TfrmPerson again;
        const DateBox *birthDate = control<DateBox>(&again, "dteBirthDate");
        // Loading must not replace the missing date with today or with the start of the calendar;
        // the text is printed on failure to show which date appeared.
        QVERIFY2(birthDate->isBlank(), qPrintable(birthDate->text()));
        QCOMPARE(control<DateBox>(&again, "dteHireDate")->text(), kTodayText);
    }

    // A date that exists is rewritten in full on leaving the box, so 7.11.85 becomes 07.11.1985.
    // 31.02.2020 stays as typed and is named in a warning, and an empty box counts as blank, not
    // as an error.
    void typedDateIsChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("a date") << "29.02.2020" << "29.02.2020" << QStringList();
        QTest::newRow("short year") << "7.11.85" << "07.11.1985" << QStringList();
        QTest::newRow("no such day") << "31.02.2020" << "31.02.2020"
                                     << QStringList{"Не верно введена дата!\n31.02.2020 — такой даты нет"};
        QTest::newRow("nothing typed") << "" << Conventions::kBlankDateText << QStringList();
    }
    void typedDateIsChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, warnings);
        ScriptedMessages messages;
        TfrmPerson card;
        card.show();
        card.activateWindow();
        // Keyboard focus exists only in the active window. Without this wait the Tab key and the
        // hasFocus check could run before the card has focus.
        QVERIFY(QTest::qWaitForWindowActive(&card));
        // Birth date and hire date follow the same rules, so each case is played on both boxes.
        for (DateBox *box : {control<DateBox>(&card, "dteBirthDate"), control<DateBox>(&card, "dteHireDate")}) {
            // Drops what the previous box reported, so that the comparison below sees the messages
            // of this box alone.
            messages.clear();
            box->lineEdit()->setFocus();
            retype(box->lineEdit(), typed);
            // Leaving the box is what triggers the check; typing by itself raises nothing.
            QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
            QCOMPARE(messages.texts(), warnings);
            QCOMPARE(box->text(), shown);
            // After a warning the focus stays in the box so the date can be corrected; otherwise
            // Tab moves on.
            QCOMPARE(box->lineEdit()->hasFocus(), !warnings.isEmpty());
            // Empties the box before the loop goes on. With 31.02.2020 still in it, moving the
            // focus to the next box would raise the warning again and spoil that box's count.
            box->setText({});
        }
    }

    void refusedWriteKeepsTheCardOpenWithWhatWasTyped_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("ОК") << "btnOk";
        QTest::newRow("Записать") << "btnSave";
    }
    // The refusal comes from the database, not from the card's own checks, so it is met only after
    // the card has accepted the fields. Neither button may then close the card, lose the text or
    // act as if the person had an ID.
    void refusedWriteKeepsTheCardOpenWithWhatWasTyped()
    {
        QFETCH(QString, button);
        // An SQLite trigger that aborts each insert into tblPersons stands for a database that
        // refuses the write. Its text is unusual enough to be recognized in the message.
        m_db->exec("CREATE TRIGGER refusePersons BEFORE INSERT ON tblPersons "
                   "BEGIN SELECT RAISE(ABORT, 'запись сотрудников запрещена'); END");
        ScriptedMessages messages;
        TfrmPerson card;
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        fillRequired(card);
        control<QLineEdit>(&card, "txtTabNum")->setText("77");
        QPushButton *save = control<QPushButton>(&card, button);
        QTest::mouseClick(save, Qt::LeftButton);

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        // The database text is looked for inside the message, since the card may put words of its
        // own around it.
        QVERIFY2(messages.texts().first().contains("запись сотрудников запрещена"), qPrintable(messages.texts().first()));
        QVERIFY(card.isVisible());
        QCOMPARE(control<QLineEdit>(&card, "txtLastName")->text(), QString("Кузнецов"));
        QCOMPARE(control<QLineEdit>(&card, "txtTabNum")->text(), QString("77"));
        QCOMPARE(control<QComboBox>(&card, "cmbProfessions")->currentText(), QString("Токарь"));
        // No ID was given, so the document buttons stay disabled as on an untouched new card.
        QCOMPARE(CurrentPersonID, qint64(0));
        QVERIFY(!control<QToolButton>(&card, "tbtnNewLicence")->isEnabled());
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblPersons"), 0);

        // Once the database takes it, the same card writes one row.
        m_db->exec("DROP TRIGGER refusePersons");
        QTest::mouseClick(save, Qt::LeftButton);
        // One row holding the originally typed values: the failed attempt left no half-written
        // person and did not upset the state of the card.
        QCOMPARE(m_db->rows("SELECT perTblNum, perLastName FROM tblPersons"), QStringList{"77|Кузнецов"});
    }

    // Two engineers on one database: the card does not write over a person
    // someone else changed or deleted after the card read it.
    void anotherUsersChangeIsNotOverwritten_data()
    {
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<QStringList>("rowsAfter");
        // The expected row keeps the old last name together with the other user's phone, so
        // neither the typed name nor the old phone was written.
        QTest::newRow("changed") << "UPDATE tblPersons SET perPhone = '555'" << QStringList{"Кузнецов|555"};
        // An empty list means the deleted person is not brought back by the save either.
        QTest::newRow("deleted") << "DELETE FROM tblPersons" << QStringList{};
    }

    void anotherUsersChangeIsNotOverwritten()
    {
        QFETCH(QString, otherUser);
        QFETCH(QStringList, rowsAfter);
        {
            // The person is written through a card of its own and not by plain SQL; the block ends
            // that card before the next one opens.
            TfrmPerson first;
            fillRequired(first);
            control<QPushButton>(&first, "btnOk")->click();
        }
        CurrentPersonID = m_db->integer("SELECT perID FROM tblPersons");
        ScriptedMessages messages;
        TfrmPerson card;
        card.show();
        control<QLineEdit>(&card, "txtLastName")->setText("Кузнецова");
        // The order matters: this runs after the card has read the row and before it saves. Moved
        // above the constructor, the card would read the new state and there would be no conflict.
        m_db->exec(otherUser);
        control<QPushButton>(&card, "btnOk")->click();

        QVERIFY2(onlyRowChangedRefusal(messages), qPrintable(messages.texts().join('\n')));
        QVERIFY(card.isVisible());
        // The user's own typing is kept, although it was not stored.
        QCOMPARE(control<QLineEdit>(&card, "txtLastName")->text(), QString("Кузнецова"));
        QCOMPARE(m_db->rows("SELECT perLastName, perPhone FROM tblPersons"), rowsAfter);
    }

    // The person belongs to a division of another organization. The list leaves that division out,
    // so none is chosen, and a save is refused until the user picks one of the current
    // organization.
    void divisionOfAnotherOrganizationIsNotOffered()
    {
        const qint64 otherOrg = m_db->insert("INSERT INTO tblOrganizations (orgShortName) VALUES ('Другая')", {});
        const qint64 foreign = m_db->division("Чужой цех", 0, otherOrg);
        CurrentPersonID = m_db->person("Орлов", "Иван", "", foreign, m_fitter);
        ScriptedMessages messages;
        TfrmPerson card;
        QCOMPARE(control<QComboBox>(&card, "cmbDivisions")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(&card, "cmbDivisions")->findText("Чужой цех"), -1);
        control<QPushButton>(&card, "btnOk")->click();
        QCOMPARE(messages.texts(),
                 QStringList{"Не заполнены следующие поля:\n\"Подразделение\"\nДанные поля необходимо заполнить."});
    }

    // In both cases the new profession is saved inside the book; the two differ just in how the
    // book is left.
    void professionsBookChoosesTheProfession_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("ОК on a new entry") << true;
        QTest::newRow("Закрыть") << false;
    }
    void professionsBookChoosesTheProfession()
    {
        QFETCH(bool, chosen);
        ScriptedDialogs dialogs;
        // The script runs while the click on btnProfessionsBook is still in progress, in place of
        // a user at the modal dialog. Its return value is what the card sees as the dialog's
        // result.
        dialogs.then([chosen](QDialog &book) {
            control<QToolButton>(&book, "tbtnNewProfession")->click();
            control<QLineEdit>(&book, "txtTitle")->setText("Электромонтёр");
            control<QPushButton>(&book, "btnSave")->click();
            control<QPushButton>(&book, chosen ? "btnOk" : "btnClose")->click();
            return book.result();
        });
        TfrmPerson card;
        QComboBox *professions = control<QComboBox>(&card, "cmbProfessions");
        // Chosen beforehand so that there is a selection to keep when the book is closed without
        // btnOk.
        chooseItem(professions, "Слесарь");
        control<QPushButton>(&card, "btnProfessionsBook")->click();

        QCOMPARE(dialogs.opened(), QStringList{"frmProfessions"});
        QCOMPARE(professions->currentText(), chosen ? QString("Электромонтёр") : QString("Слесарь"));
        // After btnClose the list still has two items, although the book has already stored a
        // third profession: the card reloads its list only on an accepted book.
        QCOMPARE(professions->count(), chosen ? 3 : 2);
    }

    void personThatCannotBeLoadedClosesTheCard()
    {
        // No person has this ID, because init creates none.
        CurrentPersonID = 999;
        ScriptedMessages messages;
        TfrmPerson card;
        card.show();
        // Lets queued events run, so that a close the card has put off until after it is shown is
        // done before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(messages.texts(), QStringList{"Ошибка базы данных!\nНе удалось загрузить запись!"});
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(!card.isVisible());
        // The ID that could not be loaded is cleared and not left for the next form.
        QCOMPARE(CurrentPersonID, qint64(0));
    }

    void closeWritesNothing()
    {
        const qint64 id = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        CurrentPersonID = id;
        TfrmPerson card;
        control<QLineEdit>(&card, "txtLastName")->setText("Орлова");
        ScriptedMessages messages;
        // "No" means close without saving; the old last name in the table confirms it.
        messages.answerWithCancel({Answer::No});
        control<QPushButton>(&card, "btnClose")->click();
        QCOMPARE(messages.texts(), QStringList{"Сохранить изменения?"});
        QCOMPARE(card.result(), int(QDialog::Rejected));
        QCOMPARE(CurrentPersonID, qint64(0));
        QCOMPARE(m_db->rows("SELECT perLastName FROM tblPersons"), QStringList{"Орлов"});
    }

    // A document without expiry is stored as day 2, not as NULL. With 30.12.1899 as day 0, day 1
    // is 31.12.1899 and day 2 is 01.01.1900. The forms turn that value back into a ticked box with
    // a blank date, and the grid into "Без срока".
    void documentWithoutExpiryIsStoredAsTheFirstDayOf1900()
    {
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        ScriptedDialogs dialogs;
        dialogs.then([](QDialog &editor) {
            // QCOMPARE and QVERIFY leave the function with a plain return on failure, which does
            // not compile in a lambda that returns int. The inner lambda returns nothing, so the
            // checks can live there.
            [&] {
                QCOMPARE(editor.windowTitle(), QString("Добавить документ"));
                QVERIFY(control<QCheckBox>(&editor, "chkValidDate")->isChecked());
                QVERIFY(!control<DateBox>(&editor, "dtpDateValid")->isEnabled());
                QCOMPARE(control<DateBox>(&editor, "dtpDateIssue")->text(), kTodayText);
            }();
            // Reached even when a check above has failed, so that the dialog is finished properly
            // and the card gets a result.
            control<QLineEdit>(&editor, "txtNumDoc")->setText("15");
            control<QLineEdit>(&editor, "txtTypeDoc")->setText("Удостоверение");
            control<QLineEdit>(&editor, "txtIssueDoc")->setText("УЦ \"Профи\"");
            control<QPushButton>(&editor, "btnOk")->click();
            return editor.result();
        });
        // Scripts are used up in order: this one serves the second opening, where the document
        // just written is edited.
        dialogs.then([](QDialog &editor) {
            [&] {
                QCOMPARE(editor.windowTitle(), QString("Изменить документ"));
                const DateBox *validUntil = control<DateBox>(&editor, "dtpDateValid");
                QVERIFY(control<QCheckBox>(&editor, "chkValidDate")->isChecked());
                QVERIFY(!validUntil->isEnabled());
                // Day 2 must not show up as 01.01.1900; the box is blank and disabled.
                QVERIFY(validUntil->isBlank());
                QCOMPARE(control<QLineEdit>(&editor, "txtIssueDoc")->text(), QString("УЦ \"Профи\""));
            }();
            control<QPushButton>(&editor, "btnClose")->click();
            return editor.result();
        });
        TfrmPerson card;
        control<QToolButton>(&card, "tbtnNewLicence")->click();
        // A failed check inside a script ends only the inner lambda. The test has to ask for the
        // failure itself and stop here.
        if (QTest::currentTestFailed())
            return;

        // The final 2 is the "no expiry" day; the other values come from the script, the open
        // card's person and the fixed day.
        QCOMPARE(m_db->rows("SELECT licOrgID, licPersID, licNumDoc, licTypeDoc, licIssuedBy, licDateIssue, "
                            "licDateValid FROM tblLicences"),
                 QStringList{QString("%1|%2|15|Удостоверение|УЦ \"Профи\"|%3|2")
                                 .arg(m_db->orgID())
                                 .arg(CurrentPersonID)
                                 .arg(Conventions::dayNumberFromDate(kToday))});
        const qint64 licence = m_db->integer("SELECT licID FROM tblLicences");
        // Column by column: the ID, the running number, type, number, issue date and term. The
        // grid was reloaded after the editor closed, without reopening the card.
        QCOMPARE(licenceGridRows(control<StringGrid>(&card, "sgdLicences")).last(),
                 QString("%1|1|Удостоверение|15|%2|Без срока").arg(licence).arg(kTodayText));

        // Column first, then row: row 1 is the first document, under the heading.
        control<StringGrid>(&card, "sgdLicences")->setCurrentCell(2, 1);
        control<QToolButton>(&card, "tbtnEditLicence")->click();
        QCOMPARE(dialogs.opened(), (QStringList{"frmLicence", "frmLicence"}));
        // The card hands the document over through this global, and it still holds the ID after
        // the editor has closed.
        QCOMPARE(CurrentLicenceID, licence);
    }

    // With "no expiry" unticked the date becomes compulsory: a blank one is refused with a
    // warning, and the same editor accepts the document once a date is given.
    void validityDateIsNeededWithoutNoExpiry()
    {
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        ScriptedMessages messages;
        TfrmLicence editor;
        DateBox *validUntil = control<DateBox>(&editor, "dtpDateValid");
        QPushButton *ok = control<QPushButton>(&editor, "btnOk");
        // The box starts ticked on a new document, so a click unticks it. That enables the date
        // and offers today.
        control<QCheckBox>(&editor, "chkValidDate")->click();
        QVERIFY(validUntil->isEnabled());
        QCOMPARE(validUntil->text(), kTodayText);
        // Removes the offered date, which leaves the one state the editor must refuse: a term is
        // wanted but none is given.
        validUntil->setText({});
        ok->click();
        QCOMPARE(messages.texts(), QStringList{"Не верно указана дата \"Действителен до\""});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        QCOMPARE(editor.result(), int(QDialog::Rejected));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblLicences"), 0);

        validUntil->setText("31.12.2026");
        ok->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->integer("SELECT licDateValid FROM tblLicences"),
                 Conventions::dayNumberFromText("31.12.2026"));
    }

    // A date that does not exist is named as the box is left, and Enter
    // then writes nothing.
    void documentDateThatIsNoneIsNamedWhenLeft()
    {
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        ScriptedMessages messages;
        TfrmLicence editor;
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        control<QLineEdit>(&editor, "txtNumDoc")->setText("15");
        QLineEdit *issued = control<DateBox>(&editor, "dtpDateIssue")->lineEdit();
        issued->setFocus();
        retype(issued, "31.02.2021");
        QTest::keyClick(issued, Qt::Key_Tab);
        QCOMPARE(messages.texts(), QStringList{"31.02.2021 — такой даты нет"});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        QVERIFY(issued->hasFocus());

        QTest::keyClick(issued, Qt::Key_Return);
        // The list holds the text twice, once from Tab and once from Enter; the counter was not
        // cleared in between.
        QCOMPARE(messages.texts(), QStringList(2, "31.02.2021 — такой даты нет"));
        QVERIFY(editor.isVisible());
        QCOMPARE(issued->text(), QString("31.02.2021"));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblLicences"), 0);

        // Enter straight after typing, without Tab, must still take the new text: 1.3.21 is read
        // as 01.03.2021 and stored as its day number.
        retype(issued, "1.3.21");
        QTest::keyClick(issued, Qt::Key_Return);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->integer("SELECT licDateIssue FROM tblLicences"), Conventions::dayNumberFromText("01.03.2021"));
    }

    void untickingNoExpiry_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("shown");
        // An existing document gets no date of its own accord, since today would be a term nobody
        // entered.
        QTest::newRow("existing document keeps its text") << true << Conventions::kBlankDateText;
        QTest::newRow("new document gets today") << false << kTodayText;
    }
    void untickingNoExpiry()
    {
        QFETCH(bool, existing);
        QFETCH(QString, shown);
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        // The 2 marks "no expiry", so both cases open with the box ticked and differ only in
        // whether the document already exists. CurrentPersonID must be set first, as the insert
        // uses it.
        CurrentLicenceID = existing ? m_db->insert("INSERT INTO tblLicences (licPersID, licDateValid) VALUES (?1, 2)",
                                                   {CurrentPersonID})
                                    : 0;
        TfrmLicence editor;
        QCheckBox *noExpiry = control<QCheckBox>(&editor, "chkValidDate");
        const DateBox *validUntil = control<DateBox>(&editor, "dtpDateValid");
        QVERIFY(noExpiry->isChecked());
        noExpiry->click();
        QVERIFY(validUntil->isEnabled());
        QCOMPARE(validUntil->text(), shown);
    }

    // A real term leaves "no expiry" unticked from the start and the date box enabled. Saving then
    // edits this row and keeps its ID.
    void existingDocumentWithADateShowsIt()
    {
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        CurrentLicenceID = m_db->insert("INSERT INTO tblLicences (licPersID, licNumDoc, licDateIssue, licDateValid) "
                                        "VALUES (?1, 'А-1', ?2, ?3)",
                                        {CurrentPersonID, Conventions::dayNumberFromText("01.06.2023"),
                                         Conventions::dayNumberFromText("01.06.2026")});
        TfrmLicence editor;
        const DateBox *validUntil = control<DateBox>(&editor, "dtpDateValid");
        QVERIFY(!control<QCheckBox>(&editor, "chkValidDate")->isChecked());
        QVERIFY(validUntil->isEnabled());
        QCOMPARE(validUntil->text(), QString("01.06.2026"));
        QCOMPARE(control<DateBox>(&editor, "dtpDateIssue")->text(), QString("01.06.2023"));
        control<QLineEdit>(&editor, "txtNumDoc")->setText("А-2");
        control<QPushButton>(&editor, "btnOk")->click();
        QCOMPARE(m_db->rows("SELECT licID, licNumDoc FROM tblLicences"),
                 QStringList{QString("%1|А-2").arg(CurrentLicenceID)});
    }

    // The counterpart of the refused person write: the editor stays open with its text, and a
    // second click succeeds once the database takes the row.
    void refusedDocumentWriteKeepsTheEditorOpen()
    {
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        // Aborts inserts alone, which is enough because the editor here adds a new document.
        m_db->exec("CREATE TRIGGER refuseLicences BEFORE INSERT ON tblLicences "
                   "BEGIN SELECT RAISE(ABORT, 'документы не принимаются'); END");
        ScriptedMessages messages;
        TfrmLicence editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QLineEdit *number = control<QLineEdit>(&editor, "txtNumDoc");
        QLineEdit *type = control<QLineEdit>(&editor, "txtTypeDoc");
        QPushButton *ok = control<QPushButton>(&editor, "btnOk");
        number->setText("15");
        type->setText("Удостоверение");
        QTest::mouseClick(ok, Qt::LeftButton);

        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.texts().first().contains("документы не принимаются"));
        QVERIFY(editor.isVisible());
        QCOMPARE(number->text(), QString("15"));
        QCOMPARE(type->text(), QString("Удостоверение"));
        QCOMPARE(m_db->integer("SELECT COUNT(*) FROM tblLicences"), 0);

        m_db->exec("DROP TRIGGER refuseLicences");
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!editor.isVisible());
        QCOMPARE(m_db->rows("SELECT licNumDoc, licTypeDoc FROM tblLicences"), QStringList{"15|Удостоверение"});
    }

    // Two engineers on one database: the document editor does not write over
    // a document someone else changed or deleted after the editor read it.
    void anotherUsersDocumentChangeIsNotOverwritten_data()
    {
        // Day numbers turned into text, because they are joined both into the SQL and into the
        // expected rows.
        const QString validUntil = QString::number(Conventions::dayNumberFromText("01.06.2026"));
        const QString extended = QString::number(Conventions::dayNumberFromText("01.06.2027"));
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::newRow("type changed") << "UPDATE tblLicences SET licTypeDoc = 'Допуск'"
                                      << QStringList{"А-1|Допуск|" + validUntil};
        // Here the other user changes nothing but the term, a column this editor did not touch;
        // that must count as a conflict too, or the extension would be lost.
        QTest::newRow("validity extended")
            << "UPDATE tblLicences SET licDateValid = " + extended << QStringList{"А-1|Удостоверение|" + extended};
        QTest::newRow("deleted") << "DELETE FROM tblLicences" << QStringList{};
    }
    void anotherUsersDocumentChangeIsNotOverwritten()
    {
        QFETCH(QString, otherUser);
        QFETCH(QStringList, rowsAfter);
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        CurrentLicenceID = m_db->insert("INSERT INTO tblLicences (licPersID, licNumDoc, licTypeDoc, licDateValid) "
                                        "VALUES (?1, 'А-1', 'Удостоверение', ?2)",
                                        {CurrentPersonID, Conventions::dayNumberFromText("01.06.2026")});
        ScriptedMessages messages;
        TfrmLicence editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        control<QLineEdit>(&editor, "txtNumDoc")->setText("А-2");
        // Changed behind the editor's back, after it has read the document and before btnOk.
        m_db->exec(otherUser);
        control<QPushButton>(&editor, "btnOk")->click();

        QVERIFY2(onlyRowChangedRefusal(messages), qPrintable(messages.texts().join('\n')));
        QVERIFY(editor.isVisible());
        QCOMPARE(control<QLineEdit>(&editor, "txtNumDoc")->text(), QString("А-2"));
        // "А-2" appears nowhere in the table: the other user's values stand, and a deleted
        // document is not written again.
        QCOMPARE(m_db->rows("SELECT licNumDoc, licTypeDoc, licDateValid FROM tblLicences"), rowsAfter);
    }

    void documentOfAPersonNotYetWrittenIsRefused()
    {
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        TfrmPerson card;
        // Calls the handler directly, because its button is disabled for an unwritten person and a
        // click on it would do nothing. The handler must hold the rule by itself.
        card.tbtnNewLicenceClick();
        QCOMPARE(messages.texts(), QStringList{"Запись о сотруднике не сохранена.\n"
                                               "Необходимо записать данные нажав кнопку \"Сохранит\"."});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        // No editor was opened; the refusal comes before the dialog.
        QVERIFY(dialogs.opened().isEmpty());
    }

    // The same document is tried twice: the first answer keeps it, the second deletes it. The
    // question names the type and number of the selected row.
    void deleteDocumentAsksFirst()
    {
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        const QString insert = "INSERT INTO tblLicences (licPersID, licTypeDoc, licNumDoc, licDateValid) "
                               "VALUES (?1, ?2, ?3, 2)";
        const qint64 first = m_db->insert(insert, {CurrentPersonID, "Удостоверение", "15"});
        m_db->insert(insert, {CurrentPersonID, "Допуск", "7-Б"});
        ScriptedMessages messages;
        // Answers in order: "no" to the first question, "yes" to the second.
        messages.answerQuestions({false, true});
        TfrmPerson card;
        StringGrid *licences = control<StringGrid>(&card, "sgdLicences");
        QToolButton *remove = control<QToolButton>(&card, "tbtnDeleteLicence");
        // Row 2 is the second document, "Допуск"; deleting the first row instead would be seen in
        // the checks below.
        licences->setCurrentCell(2, 2);

        remove->click();
        QCOMPARE(messages.texts(), QStringList{"Удалить документ \"Допуск\" № 7-Б ?"});
        // The heading and both documents, so the refused deletion left the grid as it was.
        QCOMPARE(licences->rowCount(), 3);

        remove->click();
        QCOMPARE(m_db->rows("SELECT licID FROM tblLicences"), QStringList{QString::number(first)});
        // The rest is renumbered from 1. The empty cell is the issue date, which the insert did
        // not give.
        QCOMPARE(licenceGridRows(licences).last(), QString("%1|1|Удостоверение|15||Без срока").arg(first));
    }

    // The grid has just its heading, so there is no document to delete or edit. Both buttons are
    // enabled because the person exists, which is why the handlers must cope with this case.
    void deleteWithoutDocumentsDoesNothing()
    {
        CurrentPersonID = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        ScriptedMessages messages;
        TfrmPerson card;
        control<QToolButton>(&card, "tbtnDeleteLicence")->click();
        control<QToolButton>(&card, "tbtnEditLicence")->click();
        QVERIFY(messages.shown().isEmpty());
    }

    // Five protocols are made, of which three must be listed: those carried out in which the
    // person was examined. A planned one and one where the person sat as a commission member are
    // left out.
    void protocolsPageListsDoneExaminationsNewestFirst()
    {
        const qint64 person = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        const qint64 other = m_db->person("Смирнов", "Олег", "", m_workshop1, m_fitter);
        const qint64 instruction =
            m_db->insert("INSERT INTO tblInstructions (insOrgID, insTitle) VALUES (?1, 'Охрана труда')", {m_db->orgID()});
        // The number is text, since a protocol may be called "инструктаж"; the date goes in as a
        // day number.
        auto protocol = [&](const QString &number, const QString &date, const QString &status) {
            return m_db->insert("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr) "
                                "VALUES (?1, ?2, ?3, ?4, ?5)",
                                {m_db->orgID(), number, Conventions::dayNumberFromText(date), status, instruction});
        };
        // member 1 marks a commission member and 0 an examined person; a QVariant without a value
        // stores NULL as the result.
        auto item = [&](qint64 protocolID, qint64 personID, int member, const QVariant &result) {
            m_db->insert("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprComMember, itprResult) "
                         "VALUES (?1, ?2, ?3, ?4)",
                         {protocolID, personID, member, result});
        };
        const qint64 january = protocol("1", "15.01.2020", "Исполнен");
        const qint64 february = protocol("2", "03.02.2020", "Исполнен");
        const qint64 planned = protocol("3", "01.03.2020", "Запланирован");
        const qint64 asMember = protocol("4", "10.03.2020", "Исполнен");
        // Made last but dated between the other two, so the expected order can come from the date
        // alone, not from the ID or the number.
        const qint64 quick = protocol("инструктаж", "20.01.2020", "Исполнен");
        item(january, person, 0, "Сдано");
        // A failed examination is still an examination and has to be listed.
        item(february, person, 0, "Не сдано");
        // Given a result on purpose, so that only the status "Запланирован" can keep it off the
        // list.
        item(planned, person, 0, "Сдано");
        item(asMember, person, 1, QVariant());
        // The same protocol does examine someone else, so it is the person's role in it that
        // leaves it out.
        item(asMember, other, 0, "Сдано");
        item(quick, person, 0, "Сдано");

        CurrentPersonID = person;
        TfrmPerson card;
        QStringList shown;
        DataGrid *protocols = control<DataGrid>(&card, "dbgProtocols");
        for (int row = 0; row < protocols->rowCountLoaded(); ++row)
            shown << QStringList{protocols->text(row, "fNum"), protocols->text(row, "fDate"),
                                 protocols->text(row, "fTitle"), protocols->text(row, "itprResult")}
                         .join('|');
        QCOMPARE(shown, (QStringList{"2|03.02.2020|Охрана труда|Не сдано", "инструктаж|20.01.2020|Охрана труда|Сдано",
                                     "1|15.01.2020|Охрана труда|Сдано"}));

        // A double-click opens the protocol behind the row and keeps the row.
        ScriptedDialogs dialogs;
        // Row 1 is "инструктаж". This grid counts its rows from 0 without a heading, unlike the
        // document grid.
        protocols->setCurrentRowIndex(1);
        card.dbgProtocolsDblClick();
        QCOMPARE(CurrentProtocolID, quick);
        QCOMPARE(protocols->currentRowIndex(), 1);
        QCOMPARE(protocols->rowCountLoaded(), 3);
    }

    void cardWritesItsOwnPersonAfterAChooserElsewhere_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("ОК") << "btnOk";
        QTest::newRow("Записать") << "btnSave";
    }
    // The card must save to the person it was opened for, even when a dialog started from it has
    // put another one into CurrentPersonID. Relying on the global at save time would give Смирнов
    // the name typed for Орлов.
    void cardWritesItsOwnPersonAfterAChooserElsewhere()
    {
        QFETCH(QString, button);
        const qint64 orlov = m_db->person("Орлов", "Иван", "", m_workshop1, m_fitter);
        const qint64 smirnov = m_db->person("Смирнов", "Олег", "", m_workshop1, m_fitter);
        const qint64 protocol = m_db->insert("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus) "
                                             "VALUES (?1, '1', 44000, 'Исполнен')",
                                             {m_db->orgID()});
        m_db->insert("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprComMember, itprResult) "
                     "VALUES (?1, ?2, 0, 'Сдано')",
                     {protocol, orlov});

        CurrentPersonID = orlov;
        TfrmPerson card;
        control<QLineEdit>(&card, "txtLastName")->setText("Орлов-Седов");
        // The protocol opened from the card has another person chosen for it.
        ScriptedDialogs dialogs;
        // The first script stands in the protocol editor. Its click opens the person chooser, so
        // the second script runs inside this one before it returns.
        dialogs.then([](QDialog &editor) {
            control<QToolButton>(&editor, "btnAddPerson")->click();
            return int(QDialog::Rejected);
        });
        dialogs.then([smirnov](QDialog &) {
            // Sets the globals as a chooser would, so CurrentPersonID points to the other person
            // when control returns to the card. Rejecting the protocol does not undo that.
            CurrentPersonID = smirnov;
            CurrentPersonName = "Смирнов Олег ";
            ChoicePersons = {{smirnov, "Смирнов Олег ", QString(), QString()}};
            return int(QDialog::Accepted);
        });
        control<DataGrid>(&card, "dbgProtocols")->setCurrentRowIndex(0);
        card.dbgProtocolsDblClick();
        QCOMPARE(dialogs.opened(), (QStringList{"frmProtocol", "frmChoicePerson"}));

        control<QPushButton>(&card, button)->click();
        // The typed name went to the card's own person and the other row is unchanged; btnOk and
        // btnSave must both hold to this.
        QCOMPARE(m_db->rows("SELECT perID, perLastName FROM tblPersons ORDER BY perID"),
                 (QStringList{QString("%1|Орлов-Седов").arg(orlov), QString("%1|Смирнов").arg(smirnov)}));
        QCOMPARE(control<StringGrid>(&card, "sgdLicences")->rowCount(), 1);
        // Орлов has one protocol and Смирнов none, so one row means that the list still belongs to
        // the card's person.
        QCOMPARE(control<DataGrid>(&card, "dbgProtocols")->rowCountLoaded(), 1);
    }

private:
    // A pointer, so that init can build a new database for each test and cleanup can destroy it at
    // a known moment, before the clock is released.
    std::unique_ptr<StructureDatabase> m_db;
    // IDs of the rows init creates, set anew for each test because they belong to that test's
    // database.
    qint64 m_workshop1 = 0;
    qint64 m_workshop2 = 0;
    qint64 m_fitter = 0;
    qint64 m_turner = 0;
};

ORVEN_TEST_MAIN(TestPersonCard)
#include "tst_personcard.moc"
