// The training card of one person: its rows from the one-person control
// table, the documents' validity, the printed page, the export read back by
// an independent reader, and the window opened from the person card and the
// control table's pop-up menu.

#include "control/controlsort.h"
#include "control/pagecontrol.h"
#include "control/trainingcard.h"
#include "control/trainingcardwindow.h"
#include "output/mdlexcelimport.h"
#include "structure/mdlperson.h"
#include "tst_control_database.h"
#include "tst_spreadsheet_reader.h"
#include "tst_structure_fixture.h"

#include "controls.h"
#include "data/apperror.h"
#include "kit/savednotice.h"
#include "recordingframe.h"
#include "recordingshell.h"
#include "scriptedmessages.h"
#include "system/shellservices.h"
#include "testmain.h"
#include "ui/stringgrid.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using Spreadsheet::FileFormat;

// QTest::addColumn, newRow and QFETCH carry their values through QVariant, so both enums have to
// be known to the meta-type system. The declarations stand at global scope because the macro
// specialises a Qt template and cannot be used inside the namespace below.
Q_DECLARE_METATYPE(Spreadsheet::FileFormat)
Q_DECLARE_METATYPE(Orven02::RequirementRule)

namespace {

// Counts from the fixed control day, not from the real date, so the expected texts stay valid
// whenever the tests run. A negative argument is a day in the past: dayText(-10) is ten days
// before kControlToday.
QString dayText(int daysFromToday)
{
    return Conventions::textFromDate(kControlToday.addDays(daysFromToday));
}

// Слесарь Иванов and сварщик Петров of one workshop; the profession
// "Стропальщик" is named by two instructions, then deleted from the directory.
class CardDatabase : public ControlDatabase {
public:
    // Seeds the data that the expected rows are computed from. Иванов, a fitter, gets one pass for
    // each state: no repetition, in term, overdue and due soon. "Работа на высоте" is passed by
    // Петров alone and "Пожарный минимум" by nobody. Changing a period, a day or a number here
    // changes the expected rows, the printed page and the cell addresses of the export test.
    CardDatabase()
    {
        workshop = division(QStringLiteral("Цех 1"));
        fitter = profession(QStringLiteral("Слесарь"));
        welder = profession(QStringLiteral("Сварщик"));
        const qint64 slinger = profession(QStringLiteral("Стропальщик"));
        ivanov = person(QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral("Иванович"), workshop, fitter,
                        QStringLiteral("001"));
        petrov = person(QStringLiteral("Петров"), QStringLiteral("Пётр"), QStringLiteral("Петрович"), workshop, welder,
                        QStringLiteral("002"));

        numberedPass(ivanov, instruction(QStringLiteral("Вводный"), 0), daysAgo(100), QStringLiteral("1"));
        const qint64 safety = named(instruction(QStringLiteral("Охрана труда"), 365), {fitter});
        numberedPass(ivanov, safety, daysAgo(10), QStringLiteral("2"));
        const qint64 height = named(instruction(QStringLiteral("Работа на высоте"), 365), {welder});
        numberedPass(petrov, height, daysAgo(5), QStringLiteral("3"));
        instruction(QStringLiteral("Пожарный минимум"), 365);
        const qint64 electric = named(instruction(QStringLiteral("Электробезопасность"), 365), {slinger});
        numberedPass(ivanov, electric, daysAgo(400), QStringLiteral("4"));
        const qint64 aid = named(instruction(QStringLiteral("Первая помощь"), 30), {welder, slinger});
        numberedPass(ivanov, aid, daysAgo(20), QStringLiteral("5"));
        // Comes after the links to this profession have been written. "Электробезопасность"
        // thereby loses the one profession it named, while "Первая помощь" still names the welder
        // and so stays out of a fitter's list under the profession rule.
        exec("DELETE FROM tblProfessions WHERE prfID = ?1", {slinger});
    }

    // Writes one link row per profession and hands the instruction's ID back, so that a call can
    // wrap instruction() and its result can go straight on to numberedPass. An empty list writes
    // nothing and leaves the instruction without a profession.
    qint64 named(qint64 instructionID, const QList<qint64> &professions)
    {
        for (const qint64 profession : professions)
            exec("INSERT INTO tblInstrProff (inprOrg, inprInstrID, inprProffID) VALUES (?1, ?2, ?3)",
                 {orgID(), instructionID, profession});
        return instructionID;
    }
    // Creates a protocol with the status "Исполнен" and then adds the person to it as an item. The
    // number is given explicitly because the expected rows quote it.
    qint64 numberedPass(qint64 personID, qint64 instructionID, QDate date, const QString &number)
    {
        const qint64 id = protocol(instructionID, date, QStringLiteral("Исполнен"), number);
        item(id, personID);
        return id;
    }

    qint64 workshop = 0, fitter = 0, welder = 0, ivanov = 0, petrov = 0;
};

// Flattens each card row to one text, so a whole card is compared in a single QCOMPARE and empty
// fields stay visible as adjacent bars, as in "365||||Не проходил".
QStringList cardRows(const TrainingCard &card)
{
    QStringList rows;
    for (const TrainingCardRow &row : card.instructions)
        rows << rowTexts(row).join('|');
    return rows;
}

// The card's grid, row by row, captions first.
QStringList gridRows(const StringGrid &grid)
{
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.colCount(); ++col)
            cells << grid.cell(col, row);
        rows << cells.join('|');
    }
    return rows;
}

// A cell without a text yields an empty string, because QJsonValue::toString falls back to that
// for a missing key.
QString cellText(const QJsonObject &sheet, const QString &name)
{
    return seenCell(sheet, name)[QStringLiteral("text")].toString();
}

// The same two colours in two notations: the export reader gives hexadecimal text, the grid gives
// QColor. FF4C00 is 255, 76, 0 and 63AFD0 is 99, 175, 208, so a change to one pair must be made in
// the other too.
const QString kOverdueFill = QStringLiteral("FF4C00");
const QString kDueSoonFill = QStringLiteral("63AFD0");
const QColor kOverdueColour(255, 76, 0);
const QColor kDueSoonColour(99, 175, 208);

} // namespace

// Each test function, and each of its data rows, runs between its own init() and cleanup() and so
// has a fresh database. Qt Test calls a _data slot before init(), when m_db is still null; those
// slots therefore build their values from constants and dayText alone. The windows under test take
// no arguments: the tests set CurrentPersonID and AppSetings first and construct the window
// afterwards.
class TestTrainingCard : public QObject {
    Q_OBJECT

    std::unique_ptr<CardDatabase> m_db;

private slots:
    void init()
    {
        resetProgramState();
        m_db = std::make_unique<CardDatabase>();
        // Set last because the folder belongs to the database object just created. The print test
        // puts its template below this folder and looks for the report there.
        AppSetings.AppPath = m_db->folder().path();
    }
    void cleanup()
    {
        m_db.reset();
        // The window test switches this on for one of its rows, and the setting is global, so it
        // is put back for the tests that count on the Everyone rule.
        AppSetings.ConsiderInstructionProfessions = false;
    }

    void rowsFollowTheRequirementRule_data()
    {
        // Registered through Q_DECLARE_METATYPE above; the column type must match the type named
        // in QFETCH exactly, otherwise the fetch fails at run time.
        QTest::addColumn<RequirementRule>("rule");
        QTest::addColumn<QStringList>("rows");
        // The fields are title, period, day passed, protocol number, next day due and state. A
        // period of 0 shows as a dash and leaves the next day empty, since nothing is to be
        // repeated.
        const QString induction = "Вводный|—|" + dayText(-100) + "|1||Без повторения";
        // The next day due is the day passed plus the period: -10 + 365 = 355. In the same way
        // -400 + 365 = -35 is already past and gives "Просрочено", and -20 + 30 = 10 is near
        // enough to give "Скоро срок".
        const QString safety = "Охрана труда|365|" + dayText(-10) + "|2|" + dayText(355) + "|В срок";
        // Never passed, so day, number and next day are all empty and the state alone tells the
        // claim.
        const QString fire = "Пожарный минимум|365||||Не проходил";
        const QString electric = "Электробезопасность|365|" + dayText(-400) + "|4|" + dayText(-35) + "|Просрочено";
        const QString aid = "Первая помощь|30|" + dayText(-20) + "|5|" + dayText(10) + "|Скоро срок";
        // As in the control table with the professions not considered: an
        // instruction never passed is no claim (its cell there stays empty).
        QTest::newRow("every instruction for everyone")
            << RequirementRule::Everyone << QStringList{induction, safety, electric, aid};
        // The welder's instructions are not listed; one whose only profession
        // was deleted names none and applies to everyone.
        QTest::newRow("by profession") << RequirementRule::ByProfession
                                       << QStringList{induction, safety, fire, electric};
    }
    void rowsFollowTheRequirementRule()
    {
        QFETCH(RequirementRule, rule);
        QFETCH(QStringList, rows);
        const TrainingCard card = buildTrainingCard(m_db->path(), m_db->ivanov, rule, Clock::now());
        QCOMPARE(cardRows(card), rows);
        // The card lists what the person's row of the control table tells.
        const ControlTable whole = buildControlTable(
            m_db->path(), m_db->orgID(), QString::fromLatin1(sortOrder(ControlSort::NameAsc).orderBy), rule);
        QStringList told;
        for (int k = 0; k < whole.instructions().size(); ++k) {
            // Each instruction takes two columns of the control table, hence the step of 2 * k;
            // the first of them holds the date. Sorted by name, Иванов comes before Петров, so his
            // is the first person row. An empty cell or the "not required" text means that the
            // card must not list the instruction.
            const QString cell = whole.text(ControlLayout::FirstDateCol + 2 * k, ControlLayout::FirstPersonRow);
            if (!cell.isEmpty() && cell != kNotRequiredText)
                told << whole.instructions().at(k).title;
        }
        QStringList listed;
        for (const TrainingCardRow &row : card.instructions)
            listed << row.instruction;
        QCOMPARE(listed, told);
        QCOMPARE(QStringList({card.name, card.number, card.profession, card.division, card.organization}),
                 QStringList({"Иванов Иван Иванович", "001", "Слесарь", "Цех 1", "ООО \"Север\""}));
    }

    void unknownPersonIsRefused()
    {
        // The database holds just the two seeded people, so this ID belongs to nobody. The builder
        // has to throw an AppError here and not return a table without persons.
        QVERIFY_THROWS_EXCEPTION(AppError, buildPersonControlTable(m_db->path(), m_db->petrov + 100));
    }

    // Later protocols not done or not passed, two passes on one day, a
    // protocol without a date, another organization's instruction: the
    // one-person table reads them as the whole table does.
    void onePersonTableEqualsItsRowInTheWholeTable_data()
    {
        // The rows name the person by surname and not by ID: no database exists yet when they are
        // built, and Сидоров is added by the test itself.
        QTest::addColumn<QString>("person");
        QTest::addColumn<RequirementRule>("rule");
        for (const char *person : {"Иванов", "Петров", "Сидоров"}) {
            QTest::addRow("%s, everyone", person) << QString::fromUtf8(person) << RequirementRule::Everyone;
            QTest::addRow("%s, by profession", person) << QString::fromUtf8(person) << RequirementRule::ByProfession;
        }
    }
    void onePersonTableEqualsItsRowInTheWholeTable()
    {
        QFETCH(QString, person);
        QFETCH(RequirementRule, rule);
        CardDatabase &db = *m_db;
        // Has no patronymic and no division, and is given no profession, which covers the empty
        // fields of a person in both tables.
        const qint64 sidorov = db.person(QStringLiteral("Сидоров"), QStringLiteral("Олег"), QString(), 0);
        const qint64 safety = db.integer("SELECT insID FROM tblInstructions WHERE insTitle = 'Охрана труда'");
        const qint64 height = db.integer("SELECT insID FROM tblInstructions WHERE insTitle = 'Работа на высоте'");
        // This draft and the failed result below are both newer than the valid pass of ten days
        // ago. A query that took the latest protocol without looking at its status or result would
        // pick another one.
        db.item(db.protocol(safety, daysAgo(1), QStringLiteral("Проект")), db.ivanov);
        db.item(db.protocol(safety, daysAgo(2)), db.ivanov, QStringLiteral("Не сдано"));
        // Two passes of one instruction on one day, both newer than the numbered one. The later
        // comparison of protocol IDs shows whether both tables settle the tie the same way.
        db.pass(db.petrov, height, daysAgo(3));
        db.pass(db.petrov, height, daysAgo(3));
        // The date column is left out of the insert, so the protocol has none. It is Сидоров's
        // sole protocol.
        db.item(db.insert("INSERT INTO tblProtocols (prtOrgID, prtNum, prtStatus, prtInstr) VALUES (?1, '9', "
                          "'Исполнен', ?2)",
                          {db.orgID(), safety}),
                sidorov);
        // The owner is the organization's ID plus one, so this instruction is foreign although
        // Иванов has passed it. Taking it into just one of the two tables would make the
        // instruction counts differ.
        const qint64 elsewhere = db.insert("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) "
                                           "VALUES (?1 + 1, 'Чужой', 365)",
                                           {db.orgID()});
        db.pass(db.ivanov, elsewhere, daysAgo(1));

        const qint64 personID = person == QLatin1String("Иванов") ? db.ivanov
            : person == QLatin1String("Петров")                   ? db.petrov
                                                                  : sidorov;
        const ControlTable whole = buildControlTable(
            db.path(), db.orgID(), QString::fromLatin1(sortOrder(ControlSort::NameAsc).orderBy), rule);
        const ControlTable one = buildPersonControlTable(db.path(), personID, rule);
        // Finds the person's index in the whole table. The person must be there, as the loop ends
        // only on a match.
        int row = 0;
        while (whole.persons().at(row).id != personID)
            ++row;
        QCOMPARE(one.persons().size(), 1);
        const ControlTable::Person &alone = one.persons().first();
        const ControlTable::Person &inWhole = whole.persons().at(row);
        QCOMPARE(QStringList({alone.number, alone.name, alone.profession, alone.division}),
                 QStringList({inWhole.number, inWhole.name, inWhole.profession, inWhole.division}));
        // Compared before the loop, because a failed QCOMPARE leaves the test and at(k) must not
        // run past the end of the shorter list.
        QCOMPARE(one.instructions().size(), whole.instructions().size());
        for (int k = 0; k < whole.instructions().size(); ++k) {
            QCOMPARE(one.instructions().at(k).id, whole.instructions().at(k).id);
            // The one-person table holds its person at index 0, the whole table at the index found
            // above. Comparing the protocol's ID as well as its day tells apart two protocols of
            // the same date.
            QCOMPARE(one.passAt(k, 0).protocolId, whole.passAt(k, row).protocolId);
            QCOMPARE(one.passAt(k, 0).day, whole.passAt(k, row).day);
            QCOMPARE(one.isRequired(k, 0), whole.isRequired(k, row));
            QCOMPARE(one.state(k, 0, Clock::now()), whole.state(k, row, Clock::now()));
        }
    }

    void documentsTellTheirValidity_data()
    {
        QTest::addColumn<QVariant>("validDay");
        QTest::addColumn<QString>("validUntil");
        QTest::addColumn<QString>("validity");
        // Gives the day number in the form the database column stores, wrapped in a QVariant so
        // that the last row can pass a null instead.
        const auto day
            = [](int fromToday) { return QVariant(Conventions::dayNumberFromDate(kControlToday.addDays(fromToday))); };
        // The stored value 2 is not shown as a date: it reads as a document without expiry.
        QTest::newRow("no expiry") << QVariant(2) << "Без срока"
                                   << "бессрочно";
        QTest::newRow("expired yesterday") << day(-1) << dayText(-1) << "истёк";
        // The limits of the warning are inclusive: with 0 and with 30 days left the text counts
        // the days, with 31 it names the date, and one day past the date the document has expired.
        QTest::newRow("expires today") << day(0) << dayText(0) << "истекает через 0 дн.";
        QTest::newRow("30 days left") << day(30) << dayText(30) << "истекает через 30 дн.";
        QTest::newRow("31 days left") << day(31) << dayText(31) << "действует до " + dayText(31);
        QTest::newRow("no date") << QVariant() << ""
                                 << "";
    }
    void documentsTellTheirValidity()
    {
        QFETCH(QVariant, validDay);
        QFETCH(QString, validUntil);
        QFETCH(QString, validity);
        // Written directly and not through licence(), because this test needs a day of issue and,
        // in one row, a NULL for the valid day.
        m_db->exec("INSERT INTO tblLicences (licOrgID, licPersID, licTypeDoc, licNumDoc, licDateIssue, licDateValid) "
                   "VALUES (?1, ?2, 'Удостоверение', 'А-17', ?3, ?4)",
                   {m_db->orgID(), m_db->ivanov, Conventions::dayNumberFromDate(QDate(2021, 3, 5)), validDay});
        // Another person's document, which must stay off the card; the size check below would find
        // 2 if it were taken in.
        m_db->licence(m_db->petrov, QStringLiteral("Чужое"), QStringLiteral("Б-1"), 2);
        const TrainingCard card
            = buildTrainingCard(m_db->path(), m_db->ivanov, RequirementRule::Everyone, Clock::now());
        QCOMPARE(card.documents.size(), 1);
        QCOMPARE(documentTexts(card.documents.first()),
                 QStringList({"Удостоверение", "А-17", "05.03.2021", validUntil, validity}));
    }

    void windowShowsTheCardWithItsStatesColoured_data()
    {
        QTest::addColumn<bool>("considerProfessions");
        QTest::addColumn<int>("rows");
        // Both settings give four rows, but not the same ones: switched off, the list has "Первая
        // помощь"; switched on, it has "Пожарный минимум" instead. The exact lists are compared in
        // rowsFollowTheRequirementRule.
        QTest::newRow("switch off") << false << 4;
        QTest::newRow("switch on") << true << 4;
    }
    void windowShowsTheCardWithItsStatesColoured()
    {
        QFETCH(bool, considerProfessions);
        QFETCH(int, rows);
        AppSetings.ConsiderInstructionProfessions = considerProfessions;
        m_db->licence(m_db->ivanov, QStringLiteral("Удостоверение"), QStringLiteral("А-17"), 2);
        CurrentPersonID = m_db->ivanov;
        TfrmTrainingCard card;
        QCOMPARE(card.windowTitle(), QStringLiteral("Карточка обучения сотрудника"));
        QCOMPARE(control<QLabel>(&card, "lblPersonName")->text(), QStringLiteral("Иванов Иван Иванович"));
        QCOMPARE(control<QLabel>(&card, "lblPersonNumber")->text(), QStringLiteral("001"));
        QCOMPARE(control<QLabel>(&card, "lblProfession")->text(), QStringLiteral("Слесарь"));
        QCOMPARE(control<QLabel>(&card, "lblDivision")->text(), QStringLiteral("Цех 1"));
        QCOMPARE(control<QLabel>(&card, "lblOrganization")->text(), QStringLiteral("ООО \"Север\""));

        auto *instructions = control<StringGrid>(&card, "sgrdTrainingInstructions");
        const QStringList shown = gridRows(*instructions);
        // One more than the instructions, for the caption row at index 0.
        QCOMPARE(shown.size(), rows + 1);
        QCOMPARE(shown.first(), kTrainingCardColumns.join('|'));
        // Checks the model's consistency while it is attached and reports a breach as a failure of
        // this test.
        QAbstractItemModelTester tester(instructions->gridModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // States missing here map to a default, invalid QColor. A cell without a background also
        // reads as an invalid QColor, so the loop proves as well that the remaining states are
        // left uncoloured.
        const QHash<QString, QColor> stateColours{
            {"Просрочено", kOverdueColour}, {"Не проходил", kOverdueColour}, {"Скоро срок", kDueSoonColour}};
        for (int row = 1; row < instructions->rowCount(); ++row) {
            // Grid rows include the captions, so modelRow translates the row for the model. Column
            // 5 is the state; note that index() takes the row first while cell() takes the column
            // first.
            const QModelIndex index = instructions->gridModel()->index(instructions->gridModel()->modelRow(row), 5);
            QCOMPARE(instructions->gridModel()->data(index, Qt::BackgroundRole).value<QColor>(),
                     stateColours.value(instructions->cell(5, row)));
        }

        QCOMPARE(gridRows(*control<StringGrid>(&card, "sgrdTrainingDocuments")),
                 QStringList({kTrainingCardDocumentColumns.join('|'), "Удостоверение|А-17||Без срока|бессрочно"}));
    }

    void printedPageEscapesTheDatabaseValues()
    {
        // The template is copied into the temporary folder, and QFile::copy does not create
        // directories, so they have to exist first.
        QDir(m_db->folder().path()).mkpath("temples");
        QDir(m_db->folder().path()).mkpath("reports");
        QVERIFY(QFile::copy(ORVEN_BIN_DIR "/temples/training_card.html",
                            m_db->folder().filePath("temples/training_card.html")));
        // The title holds markup, an ampersand, a quote and a text that looks like a placeholder
        // of the template. It must reach the page escaped, with "$State" left as typed and not
        // replaced by the row's state.
        m_db->exec("UPDATE tblInstructions SET insTitle = '<b>&\"$State' WHERE insTitle = 'Охрана труда'");
        m_db->licence(m_db->ivanov, QStringLiteral("Удостоверение <i>"), QStringLiteral("А-17"), 2);
        AppSetings.Organization.ResponsPosition = QStringLiteral("Инженер по охране труда");
        AppSetings.Organization.ResponsName = QStringLiteral("Петрова А.А.");
        CurrentPersonID = m_db->ivanov;
        // Has to exist before the click: it records what the print command starts, which is
        // compared at the end of the test.
        ShellRecording shell;
        ScriptedMessages messages;
        TfrmTrainingCard card;
        control<QPushButton>(&card, "btnPrint")->click();
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));

        QFile page(m_db->folder().filePath("reports/report.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        for (const QString &expected :
             {QStringLiteral("<td>&lt;b&gt;&amp;&quot;$State</td>"), QStringLiteral("Иванов Иван Иванович"),
              QStringLiteral("ООО &quot;Север&quot;"), QStringLiteral("Удостоверение &lt;i&gt;"),
              QStringLiteral("<td class=\"date\">Просрочено</td>"),
              QStringLiteral("<td class=\"date\" align=\"center\">") + dayText(355),
              QStringLiteral("На ") + dayText(0),
              QStringLiteral("Инженер по охране труда _______________ Петрова А.А.")})
            QVERIFY2(html.contains(expected), qPrintable(expected));
        // Four instruction rows under the Everyone rule and one document row. The count depends on
        // how the template opens its rows.
        QCOMPARE(html.count(QStringLiteral("<tr><td class=\"date\" align=\"center\">")), 4 + 1);
        // None of these may be left over: raw markup, unfilled placeholders or the template's row
        // marker. "$State" is missing from the list because the instruction's title rightly
        // contains it.
        for (const char *left : {"<b>&", "$Instruction", "$Row", "$DocType", "$PersonName", "<!--instruction"})
            QVERIFY2(!html.contains(QLatin1String(left)), left);
        // The list has a single entry, so printing must start one program and no more, with the
        // database's folder as given here.
        QCOMPARE(shell->started,
                 QStringList{executablePath(m_db->folder().path(), "Typeset") + "|" + m_db->folder().path() + "|wait"});
    }

    void exportIsReadBack_data()
    {
        QTest::addColumn<FileFormat>("format");
        QTest::newRow("xls") << FileFormat::Xls;
        QTest::newRow("xlsx") << FileFormat::Xlsx;
        QTest::newRow("ods") << FileFormat::Ods;
    }
    void exportIsReadBack()
    {
        QFETCH(FileFormat, format);
        m_db->licence(m_db->ivanov, QStringLiteral("Удостоверение"), QStringLiteral("А-17"),
                      Conventions::dayNumberFromDate(kControlToday.addDays(10)));
        CurrentPersonID = m_db->ivanov;
        const QString path = m_db->folder().filePath("карточка." + formatName(format));
        ScriptedMessages messages;
        messages.answerFileNames({path});
        // Stands in for the user in the export dialog: picks the format, presses OK and returns
        // the dialog's own result. It must be in place before btnExport is clicked.
        DialogRunner::setHandler([format](QDialog &dialog) {
            dialog.findChild<QRadioButton *>(exportOptionName(format))->setChecked(true);
            control<QPushButton>(&dialog, "cmdOk")->click();
            return dialog.result();
        });
        TfrmTrainingCard card;
        control<QPushButton>(&card, "btnExport")->click();
        // The handler is shared by the whole program, so it is taken away before the first check;
        // a failing check leaves the function at once and would otherwise pass the handler on to
        // later tests.
        DialogRunner::setHandler({});
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));

        const QJsonObject sheet = readSpreadsheet(format, path);
        QCOMPARE(sheet[QStringLiteral("name")].toString(), QStringLiteral("Карточка обучения"));
        // The addresses follow from the layout: title in row 1, the person in rows 2 to 6, the
        // instructions with heading and captions in 8 and 9 and data in 10 to 13, the documents in
        // 15 to 17. One more seeded instruction on this card would move the documents block down
        // by a row.
        const QList<std::pair<const char *, QString>> cells{{"A1", "Карточка обучения сотрудника"},
                                                            {"A2", "ФИО"},
                                                            {"B2", "Иванов Иван Иванович"},
                                                            {"B3", "001"},
                                                            {"B4", "Слесарь"},
                                                            {"B5", "Цех 1"},
                                                            {"B6", "ООО \"Север\""},
                                                            {"A8", "Инструктажи и обучение"},
                                                            {"A9", "Инструктаж, обучение"},
                                                            {"F9", "Состояние"},
                                                            {"A10", "Вводный"},
                                                            {"F10", "Без повторения"},
                                                            {"A11", "Охрана труда"},
                                                            {"D11", "2"},
                                                            {"A12", "Электробезопасность"},
                                                            {"A13", "Первая помощь"},
                                                            {"F13", "Скоро срок"},
                                                            {"A15", "Удостоверения"},
                                                            {"A16", "Тип документа"},
                                                            {"A17", "Удостоверение"},
                                                            {"B17", "А-17"},
                                                            {"E17", "истекает через 10 дн."}};
        for (const auto &[cell, text] : cells)
            QCOMPARE(cellText(sheet, QLatin1String(cell)), text);
        // The dates are date cells, sorted as dates and shown as on the card.
        for (const auto &[cell, days] : {std::pair{"C10", -100}, {"E11", 355}, {"D17", 10}}) {
            // The three cells are a day passed, a next day due (-10 + 365 = 355) and a document's
            // valid day. The stored date and its display format are checked apart, since a date
            // written as plain text could look the same.
            const QJsonObject seen = seenCell(sheet, QLatin1String(cell));
            QCOMPARE(seen[QStringLiteral("date")].toString(), kControlToday.addDays(days).toString(Qt::ISODate));
            QCOMPARE(seen[QStringLiteral("format")].toString(), QStringLiteral("dd.mm.yyyy"));
        }
        // An empty string means that the cell has no fill: neither "Без повторения" nor "В срок"
        // is coloured.
        const QList<std::pair<const char *, QString>> fills{
            {"F10", ""}, {"F11", ""}, {"F12", kOverdueFill}, {"F13", kDueSoonFill}};
        for (const auto &[cell, fill] : fills)
            QCOMPARE(seenCell(sheet, QLatin1String(cell))[QStringLiteral("fill")].toString(), fill);
    }

    void personCardOpensTheCardOfAWrittenPerson()
    {
        ScriptedDialogs dialogs;
        QString shownName;
        // Answers the card window in place of a user. The label is read inside the callback, while
        // the dialog still exists.
        dialogs.then([&shownName](QDialog &dialog) {
            shownName = control<QLabel>(&dialog, "lblPersonName")->text();
            return int(QDialog::Rejected);
        });
        CurrentPersonID = 0;
        TfrmPerson person;
        auto *open = control<QPushButton>(&person, "btnTrainingCard");
        QCOMPARE(open->text(), QStringLiteral("Карточка обучения"));
        // A new person has no record yet that a card could be built from, so the button stays
        // disabled until the save below.
        QVERIFY(!open->isEnabled());
        control<QLineEdit>(&person, "txtLastName")->setText("Кузнецов");
        control<QLineEdit>(&person, "txtFirstName")->setText("Пётр");
        chooseItem(control<QComboBox>(&person, "cmbDivisions"), "Цех 1");
        chooseItem(control<QComboBox>(&person, "cmbProfessions"), "Сварщик");
        control<QPushButton>(&person, "btnSave")->click();
        QVERIFY(open->isEnabled());
        // Cleared after the save so that the click cannot rely on the value left there: the person
        // card itself has to supply the ID of the person just written.
        CurrentPersonID = 0;
        open->click();
        QCOMPARE(dialogs.opened(), QStringList{"frmTrainingCard"});
        // The trailing blank belongs to the expected text: the patronymic is empty, but the
        // separator before it remains.
        QCOMPARE(shownName, QStringLiteral("Кузнецов Пётр "));
    }

    void personCardOfAStoredPersonOffersTheCard()
    {
        // With a stored person chosen beforehand, the button must be enabled from the start,
        // without a save.
        CurrentPersonID = m_db->petrov;
        TfrmPerson person;
        QVERIFY(control<QPushButton>(&person, "btnTrainingCard")->isEnabled());
    }

    void controlMenuOpensTheCardOfTheRowsPerson()
    {
        ScriptedDialogs dialogs;
        QString shownName;
        dialogs.then([&shownName](QDialog &dialog) {
            shownName = control<QLabel>(&dialog, "lblPersonName")->text();
            return int(QDialog::Rejected);
        });
        RecordingFrame frame;
        PageControl page(frame);
        page.BuildControlTable();
        // Selects a cell of Петров's row. He is not the first person of the table, so a menu item
        // that ignored the selection would show the wrong name.
        page.sgrdControl->setCurrentCell(6, 3);
        QAction *item = control<QAction>(page.pmnControl, "mnuTrainingCard");
        QCOMPARE(item->text(), QStringLiteral("Карточка обучения"));
        item->trigger();
        QCOMPARE(dialogs.opened(), QStringList{"frmTrainingCard"});
        // The menu item hands the person over through the global CurrentPersonID, which the card
        // window reads.
        QCOMPARE(CurrentPersonID, m_db->petrov);
        QCOMPARE(shownName, QStringLiteral("Петров Пётр Петрович"));
    }

    void windowCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close box";
        // The value is the button's object name, which the last branch of the test passes to
        // control().
        QTest::newRow("Закрыть") << "btnClose";
    }
    void windowCloses()
    {
        QFETCH(QString, how);
        CurrentPersonID = m_db->ivanov;
        TfrmTrainingCard card;
        card.show();
        // The window has to be on screen before it is sent a key, and before isVisible() can tell
        // that it was closed.
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        if (how == QLatin1String("Escape"))
            QTest::keyClick(&card, Qt::Key_Escape);
        else if (how == QLatin1String("close box"))
            card.close();
        else
            control<QPushButton>(&card, how)->click();
        QVERIFY(!card.isVisible());
        // All three ways must end as Rejected, so a caller sees no difference between them.
        QCOMPARE(card.result(), int(QDialog::Rejected));
    }
};

ORVEN_TEST_MAIN(TestTrainingCard)
#include "tst_training_card.moc"
