// The briefing journals: which protocols they list, their rows against a
// query of the test's own, the dialog of the protocols page that prints and
// exports them, and orvenctl's export of them, read back by an independent
// reader.

#include "output/mdlexcelimport.h"
#include "protocols/briefingjournal.h"
#include "protocols/briefingjournalsheet.h"
#include "protocols/pageprotocols.h"
#include "tst_control_database.h"
#include "tst_orvenctl_run.h"
#include "tst_spreadsheet_reader.h"
#include "tst_structure_fixture.h"

#include "controls.h"
#include "data/apperror.h"
#include "protocols/journaldialog.h"
#include "recordingframe.h"
#include "recordingshell.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "typing.h"
#include "ui/datebox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using Spreadsheet::FileFormat;

// Qt Test stores a data column's values by their meta-type, so both types must be declared to Qt
// before addColumn and QFETCH use them. The macro has to stand at global scope, which is why these
// lines come before the anonymous namespace.
Q_DECLARE_METATYPE(Spreadsheet::FileFormat)
Q_DECLARE_METATYPE(Orven02::JournalKind)

namespace {

// Both ends of the period belong to it, as the test's own query uses BETWEEN. The fixture puts a
// protocol on 31.12.2021, one day before the start, so an off-by-one at this end would show as an
// extra row.
const QDate kFrom(2022, 1, 1);
const QDate kTo(2022, 12, 31);

// Two divisions, the workshop with its manager; briefings of every kind,
// with kinds set and told by the reason, a quick instruction, and what no
// journal lists: a training, a planned protocol, one of the year before, a
// quick instruction of an instruction without a kind, another organization's.
class JournalDatabase : public ControlDatabase {
public:
    // The rows the tests expect depend on the dates, reasons and people entered here, so a
    // protocol added for one test changes the counts and cell positions checked in the others.
    JournalDatabase()
    {
        // The print tests put their template under this folder and read the finished report from
        // it, so the path is set before a page or dialog is made.
        AppSetings.AppPath = folder().path();
        workshop = division(QStringLiteral("Цех 1"));
        store = division(QStringLiteral("Склад"));
        const qint64 master = person("Сидоров", "Семён", "Семёнович", workshop, profession("Мастер"));
        // The store gets no manager. That leaves Кузнецова's briefings, which also have no
        // commission member, with an empty instructor cell, while workshop briefings without a
        // commission fall back to Сидоров.
        exec("UPDATE tblDivisions SET divRespPerson = ?1 WHERE divID = ?2", {master, workshop});
        ivanov = person("Иванов", "Иван", "Иванович", workshop, profession("Слесарь"));
        petrov = person("Петров", "Пётр", "Петрович", workshop, profession("Сварщик"));
        kuznetsova = person("Кузнецова", "Анна", "Сергеевна", store, profession("Кладовщик"));
        // Петров gets no birth date, so his birth year must come out empty rather than as some
        // default year.
        exec("UPDATE tblPersons SET perBirthDay = ?1 WHERE perID = ?2",
             {Conventions::dayNumberFromDate(QDate(1985, 3, 4)), ivanov});
        exec("UPDATE tblPersons SET perBirthDay = ?1 WHERE perID = ?2",
             {Conventions::dayNumberFromDate(QDate(1990, 7, 1)), kuznetsova});

        // Two of these have no kind of their own. A protocol of "Инструктаж на рабочем месте" is
        // then sorted by its reason, and one of "Пожарный минимум" gets no kind at all when its
        // reason names none.
        const qint64 intro = kinded("Вводный инструктаж", "intro");
        const qint64 workplace = kinded("Инструктаж на рабочем месте", "");
        const qint64 targeted = kinded("Целевой инструктаж", "targeted");
        const qint64 training = kinded("Обучение по охране труда", "training");
        const qint64 fire = kinded("Пожарный минимум", "");

        // One protocol with two examined people must give two journal rows. Its commission member
        // gets no row but supplies the instructor of both: "Сидоров С.С., Мастер участка", with
        // the position entered here and not his profession "Мастер".
        const qint64 introduced = briefing(intro, QDate(2022, 1, 10), "Вводный@  .  .    @");
        examined(introduced, ivanov);
        examined(introduced, petrov);
        member(introduced, master, "Мастер участка");
        // The reason "Очередная" names no briefing, so this row reaches the introductory journal
        // by the instruction's kind "intro" alone.
        examined(briefing(intro, QDate(2022, 1, 12), "Очередная", "инструктаж"), kuznetsova);
        // The profession written in the protocol differs from the person's own, "Слесарь". The
        // journal must show the protocol's, "Слесарь-ремонтник".
        examined(briefing(workplace, QDate(2022, 1, 11), "Первичный@  .  .    @"), ivanov, "Слесарь-ремонтник");
        examined(briefing(workplace, QDate(2022, 2, 20), "Внеплановый: новые правила@  .  .    @"), petrov);
        examined(briefing(targeted, QDate(2022, 3, 5), "Целевой@  .  .    @"), kuznetsova);

        // From here on each protocol misses the journals for a single cause: the kind "training"
        // although its reason says "Первичный", the planned status, the date before the period,
        // and a reason that names no briefing under an instruction without a kind.
        examined(briefing(training, QDate(2022, 4, 1), "Первичный@  .  .    @"), ivanov);
        examined(briefing(intro, QDate(2022, 4, 2), "Вводный", "9", "Запланирован"), petrov);
        examined(briefing(intro, QDate(2021, 12, 31), "Вводный"), petrov);
        examined(briefing(fire, QDate(2022, 4, 3), "Очередная", "инструктаж"), ivanov);
        // Apart from the organization this is an ordinary done introductory briefing, and its
        // person belongs to the fixture's own organization. A filter that looked at the person
        // instead of the protocol would let it in.
        exec("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtReason) "
             "VALUES (?1, '1', ?2, 'Исполнен', ?3, 'Вводный')",
             {orgID() + 1, Conventions::dayNumberFromDate(QDate(2022, 5, 1)), intro});
        // last_insert_rowid() must still mean the protocol inserted just above, so no other insert
        // may come between the two statements.
        exec("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprComMember) "
             "VALUES (last_insert_rowid(), ?1, 0)",
             {ivanov});
    }

    qint64 kinded(const QString &title, const QString &kind)
    {
        return insert("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod, insKind) VALUES (?1, ?2, 0, ?3)",
                      {orgID(), title, kind});
    }
    // The defaults make a done protocol, so a caller names a status just to keep one out of the
    // journals. The protocol's own division stays 0, which means a division filter can work
    // through the examined person's division alone.
    qint64 briefing(qint64 instruction, QDate date, const QString &reason, const QString &number = "5",
                    const QString &status = "Исполнен")
    {
        return insert("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv, prtReason) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6)",
                      {orgID(), number, Conventions::dayNumberFromDate(date), status, instruction, reason});
    }
    // An empty profession leaves the choice to the person's own. The zero in itprComMember marks
    // the person as examined, and that is what earns a journal row.
    void examined(qint64 protocol, qint64 person, const QString &profession = {})
    {
        exec("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, itprProf, "
             "itprResult) VALUES (?1, ?2, ?3, 0, ?4, 'Сдано')",
             {protocol, person, orgID(), profession});
    }
    // The same table holds commission members, told apart by itprComMember = 1. Their position
    // goes into itprProf, the column that holds the profession for an examined person.
    void member(qint64 protocol, qint64 person, const QString &position)
    {
        exec("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, itprProf) "
             "VALUES (?1, ?2, ?3, 1, ?4)",
             {protocol, person, orgID(), position});
    }

    // Zero is also the value that asks for all divisions, so an id left unset here would widen a
    // journal instead of emptying it.
    qint64 workshop = 0, store = 0, ivanov = 0, petrov = 0, kuznetsova = 0;
};

// The journal's persons as the test finds them: the done protocols of the
// period, the kind the instruction's, else its reason's first word.
QStringList expectedRows(JournalDatabase &db, JournalKind kind, qint64 division)
{
    // A targeted briefing counts for the workplace journal. "training" is in neither list, and a
    // protocol whose kind stays NULL fails the IN test, so both drop out of the result.
    const QString kinds = kind == JournalKind::Intro ? "('intro')" : "('primary', 'repeated', 'unplanned', 'targeted')";
    // SQLite's date() takes a Julian day, hence the sum: day 44571 + 2415018.5 = 2459589.5, which
    // is 2022-01-10. The CASE on itprProf falls to the person's profession for NULL as well as for
    // an empty text. The LIKE patterns test a plain prefix, without the word and letter-case rules
    // of briefingKindOf, so they fit reasons written as the fixture writes them. Division 0
    // switches the division condition off.
    return db.rows(
        "SELECT * FROM (SELECT date(p.prtDate + 2415018.5), per.perLastName || ' ' || per.perFirstName || ' ' || "
        "per.perMiddleName, COALESCE(strftime('%Y', per.perBirthDay + 2415018.5), ''), "
        "CASE WHEN i.itprProf <> '' THEN i.itprProf ELSE prf.prfTitle END, d.divTitle, "
        "CASE WHEN ins.insKind <> '' THEN ins.insKind "
        "     WHEN p.prtReason LIKE 'Вводный%' THEN 'intro' WHEN p.prtReason LIKE 'Первичный%' THEN 'primary' "
        "     WHEN p.prtReason LIKE 'Повторный%' THEN 'repeated' WHEN p.prtReason LIKE 'Внеплановый%' THEN 'unplanned' "
        "     WHEN p.prtReason LIKE 'Целевой%' THEN 'targeted' END AS kind "
        "FROM tblItemsProtocols i JOIN tblProtocols p ON p.prtID = i.itprIDProtocol "
        "JOIN tblInstructions ins ON ins.insID = p.prtInstr JOIN tblPersons per ON per.perID = i.itprIDPerson "
        "JOIN tblDivisions d ON d.divID = per.perDivisionID JOIN tblProfessions prf ON prf.prfID = per.perProfessionID "
        "WHERE p.prtOrgID = ?1 AND p.prtStatus = 'Исполнен' AND i.itprComMember = 0 AND p.prtDate BETWEEN ?2 AND ?3 "
        "AND (?4 = 0 OR per.perDivisionID = ?4) ORDER BY p.prtDate, p.prtID, i.itprID) WHERE kind IN "
            + kinds,
        {db.orgID(), Conventions::dayNumberFromDate(kFrom), Conventions::dayNumberFromDate(kTo), division});
}

// Brings the journal into the form of the query's rows: ISO dates as date() gives them, the fields
// in the same order with a bar between, and the shown briefing name turned back into its code.
QStringList journalRows(const Journal &journal)
{
    QStringList rows;
    for (const JournalRow &row : journal.rows) {
        // A name not listed here counts as "intro". In a workplace journal such a row then differs
        // from the query, which yields no "intro" there, so the comparison fails.
        const QString kind = row.briefing == "первичный на рабочем месте" ? "primary"
            : row.briefing == "внеплановый"                               ? "unplanned"
            : row.briefing == "целевой"                                   ? "targeted"
            : row.briefing == "повторный"                                 ? "repeated"
                                                                          : "intro";
        rows << QStringList{row.date.toString(Qt::ISODate), row.name, row.birthYear, row.profession, row.division, kind}
                    .join('|');
    }
    return rows;
}

// The texts each row shows, the signature cells left out.
QStringList shownRows(const Journal &journal)
{
    QStringList rows;
    for (const JournalRow &row : journal.rows)
        rows << journalRowTexts(journal.kind, row).join('|');
    return rows;
}

// Fixes the organization and period that expectedRows also uses, so the two lists can be compared.
// Division 0 stands for all divisions.
Journal journalOfYear(JournalDatabase &db, JournalKind kind, qint64 division = 0)
{
    return buildJournal(db.path(), {kind, db.orgID(), division, kFrom, kTo});
}

// A missing "text" member reads as an empty string, so a check for an empty cell does not tell an
// empty text from an absent one.
QString cellText(const QJsonObject &sheet, const QString &name)
{
    return seenCell(sheet, name)[QStringLiteral("text")].toString();
}

// The journals dialog set to the journal and period, its export pressed,
// the format chosen; then closed with Escape.
ScriptedDialogs::Action exporting(const QString &kind, const QString &division, const QString &from, const QString &to)
{
    // The action runs later, when the page opens the dialog, so the texts are captured by value:
    // the parameters are gone by then.
    return [=](QDialog &dialog) {
        chooseItem(control<QComboBox>(&dialog, "cmbKind"), kind);
        chooseItem(control<QComboBox>(&dialog, "cmbDivision"), division);
        control<DateBox>(&dialog, "dteFrom")->setText(from);
        control<DateBox>(&dialog, "dteTo")->setText(to);
        // The format chooser opens and is answered while this click is still running, so its
        // action must already be queued, right after this one.
        control<QPushButton>(&dialog, "btnExport")->click();
        return int(QDialog::Rejected);
    };
}

ScriptedDialogs::Action choosingFormat(FileFormat format)
{
    // The OK button closes the chooser itself, so the action passes on the result that click left.
    // The journals dialog's action, by contrast, returns Rejected to end a dialog that is still
    // open.
    return [format](QDialog &chooser) {
        chooser.findChild<QRadioButton *>(exportOptionName(format))->setChecked(true);
        control<QPushButton>(&chooser, "cmdOk")->click();
        return chooser.result();
    };
}

} // namespace

// Each test gets its own database, frame and page. The tests climb from the kind rule through the
// built journal to the files and pages made from it, so a failure in a lower one usually explains
// those above it.
class TestJournals : public QObject {
    Q_OBJECT

    std::unique_ptr<JournalDatabase> m_db;
    std::unique_ptr<RecordingFrame> m_frame;
    std::unique_ptr<PageProtocols> m_page;

private slots:
    // Qt Test calls this before every test and every data row, so no row sees files or records
    // left by another. The database comes first because its constructor sets the program's folder
    // and the page needs its path.
    void init()
    {
        m_db = std::make_unique<JournalDatabase>();
        m_frame = std::make_unique<RecordingFrame>();
        m_page = std::make_unique<PageProtocols>(*m_frame);
        m_page->setDatabase(m_db->path());
    }
    // The page was given a reference to the frame and reports to it, so it goes first, and the
    // database it reads goes last.
    void cleanup()
    {
        m_page.reset();
        m_frame.reset();
        m_db.reset();
    }

    // An empty expected briefing means that no journal lists the protocol.
    void briefingIsToldByTheKindElseByTheReason_data()
    {
        QTest::addColumn<QString>("instructionKind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("briefing");
        QTest::newRow("introductory by reason") << ""
                                                << "Вводный@01.01.2022@5"
                                                << "intro";
        QTest::newRow("primary by reason") << ""
                                           << "Первичный"
                                           << "primary";
        QTest::newRow("letter case aside") << ""
                                           << "повторный@  .  .    @"
                                           << "repeated";
        // A colon ends the word too, which lets a reason carry an explanation: "Внеплановый: новые
        // правила" still gives "unplanned".
        QTest::newRow("first word of a longer reason") << ""
                                                       << "Внеплановый: новые правила@@"
                                                       << "unplanned";
        QTest::newRow("targeted by reason") << ""
                                            << " Целевой"
                                            << "targeted";
        QTest::newRow("quick instruction's reason") << ""
                                                    << "Очередная"
                                                    << "";
        QTest::newRow("no reason") << ""
                                   << ""
                                   << "";
        // Only the part before the first @ counts. It is empty here, and the "Вводный" after it
        // must not be taken instead.
        QTest::newRow("reason part empty") << ""
                                           << "@Вводный@"
                                           << "";
        QTest::newRow("not the whole word") << ""
                                            << "Вводныйкурс"
                                            << "";
        QTest::newRow("kind over reason") << "repeated"
                                          << "Вводный"
                                          << "repeated";
        QTest::newRow("kind of a quick instruction") << "intro"
                                                     << "Очередная"
                                                     << "intro";
        // A kind that is set decides even when it is no briefing. "training" gives an empty result
        // and does not fall back to the reason "Первичный".
        QTest::newRow("training is no briefing") << "training"
                                                 << "Первичный"
                                                 << "";
        QTest::newRow("other is no briefing") << "other"
                                              << "Вводный"
                                              << "";
    }
    void briefingIsToldByTheKindElseByTheReason()
    {
        QFETCH(QString, instructionKind);
        QFETCH(QString, reason);
        QFETCH(QString, briefing);
        QCOMPARE(briefingKindOf(instructionKind, reason), briefing);
    }

    void rowsEqualTheTestsQuery_data()
    {
        QTest::addColumn<JournalKind>("kind");
        QTest::addColumn<bool>("workshopOnly");
        QTest::newRow("introductory") << JournalKind::Intro << false;
        QTest::newRow("introductory, workshop") << JournalKind::Intro << true;
        QTest::newRow("workplace") << JournalKind::Workplace << false;
        QTest::newRow("workplace, workshop") << JournalKind::Workplace << true;
    }
    // Compares the program's rows with the test's SQL, order included, for both journals with and
    // without a division.
    void rowsEqualTheTestsQuery()
    {
        QFETCH(JournalKind, kind);
        QFETCH(bool, workshopOnly);
        const qint64 division = workshopOnly ? m_db->workshop : 0;
        const QStringList expected = expectedRows(*m_db, kind, division);
        // Guards against two empty lists passing as equal. The fixture yields three rows for each
        // journal of the whole organization and two for each journal of the workshop.
        QVERIFY(expected.size() >= 2);
        QCOMPARE(journalRows(journalOfYear(*m_db, kind, division)), expected);
    }

    // The instructor: the commission's first member, else the division's
    // manager, else left for handwriting; the reason for unplanned and
    // targeted briefings only, when it says more than the kind.
    void rowsShowInstructorAndReason_data()
    {
        QTest::addColumn<JournalKind>("kind");
        QTest::addColumn<QStringList>("rows");
        // An introductory row has eight cells: date, name, birth year, profession, division,
        // instructor and two empty ones for signatures. Кузнецова's row ends in three bars because
        // her instructor is empty as well.
        QTest::newRow("introductory") << JournalKind::Intro
                                      << QStringList{"10.01.2022|Иванов Иван Иванович|1985|Слесарь|Цех 1|"
                                                     "Сидоров С.С., Мастер участка||",
                                                     "10.01.2022|Петров Пётр Петрович||Сварщик|Цех 1|"
                                                     "Сидоров С.С., Мастер участка||",
                                                     "12.01.2022|Кузнецова Анна Сергеевна|1990|Кладовщик|Склад|||"};
        // A workplace row has twelve cells, the columns A to L of the exported sheet: the briefing
        // fifth, the reason sixth, the instructor seventh, then five empty ones. "Целевой" alone
        // repeats the kind, so the reason in the last row stays empty.
        QTest::newRow("workplace") << JournalKind::Workplace
                                   << QStringList{"11.01.2022|Иванов Иван Иванович|1985|Слесарь-ремонтник|"
                                                  "первичный на рабочем месте||Сидоров С.С., Мастер|||||",
                                                  "20.02.2022|Петров Пётр Петрович||Сварщик|внеплановый|"
                                                  "Внеплановый: новые правила|Сидоров С.С., Мастер|||||",
                                                  "05.03.2022|Кузнецова Анна Сергеевна|1990|Кладовщик|целевой|||||||"};
    }
    void rowsShowInstructorAndReason()
    {
        QFETCH(JournalKind, kind);
        QFETCH(QStringList, rows);
        const Journal journal = journalOfYear(*m_db, kind);
        QCOMPARE(shownRows(journal), rows);
        QCOMPARE(journal.organization, QString("ООО \"Север\""));
        // The journal carries the title of the division it was asked for, which the export later
        // shows in its heading.
        QCOMPARE(journalOfYear(*m_db, kind, m_db->store).division, QString("Склад"));
    }

    void periodEndingBeforeItStartsIsRefused()
    {
        // The last two members are the start and the end, given here in reverse. The refusal comes
        // from buildJournal itself, so it does not depend on the dialog's own check.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 buildJournal(m_db->path(), {JournalKind::Intro, m_db->orgID(), 0, kTo, kFrom}));
    }

    // From the protocols page: the workshop's workplace journal, in every
    // format, the date a date cell, the signature cells framed and empty.
    void exportedFromTheProtocolsPage_data()
    {
        QTest::addColumn<FileFormat>("format");
        QTest::newRow("xls") << FileFormat::Xls;
        QTest::newRow("xlsx") << FileFormat::Xlsx;
        QTest::newRow("ods") << FileFormat::Ods;
        QTest::newRow("csv") << FileFormat::Csv;
    }
    // The file name and both dialog actions are queued before the click, because the click returns
    // only after the dialogs have closed. The file is then read back and checked by cell.
    void exportedFromTheProtocolsPage()
    {
        QFETCH(FileFormat, format);
        QTemporaryDir out;
        const QString path = out.filePath("journal." + formatName(format));
        ScriptedMessages messages;
        messages.answerFileNames({path});
        ScriptedDialogs dialogs;
        dialogs.then(exporting("Журнал регистрации инструктажа на рабочем месте", "Цех 1", "01.01.2022", "31.12.2022"));
        dialogs.then(choosingFormat(format));
        m_page->tbtnJournals->click();
        // The order matters: the format chooser must open from the journals dialog, and nothing
        // else may open.
        QCOMPARE(dialogs.opened(), (QStringList{"frmJournals", "frmExcelImport"}));
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));
        QCOMPARE(m_frame->statuses.first(), QString("Журналы инструктажей..."));

        const QJsonObject sheet = readSpreadsheet(format, path);
        QVERIFY(!sheet.isEmpty());
        // For CSV the reader gives the rows themselves, counted from 0, so rows[7] is sheet row 8
        // and rows[8][5] is cell F9. Seven lines of heading and two briefings make nine. The other
        // formats give a row count and named cells, hence the early return.
        if (format == FileFormat::Csv) {
            const QJsonArray rows = sheet["rows"].toArray();
            QCOMPARE(rows[7].toArray()[0].toString(), QString("11.01.2022"));
            QCOMPARE(rows[8].toArray()[5].toString(), QString("Внеплановый: новые правила"));
            QCOMPARE(rows.size(), 9);
            return;
        }
        const QList<std::pair<const char *, QString>> cells{
            {"A1", "Журнал регистрации инструктажа на рабочем месте"},
            {"B2", "ООО \"Север\""},
            {"B3", "Цех 1"},
            {"A7", "Дата"},
            {"E7", "Вид инструктажа (первичный на рабочем месте, повторный, внеплановый, целевой)"},
            {"L7", "Знания проверил, допуск к работе произвёл (подпись, дата)"},
            {"B8", "Иванов Иван Иванович"},
            {"E8", "первичный на рабочем месте"},
            {"G8", "Сидоров С.С., Мастер"},
            {"B9", "Петров Пётр Петрович"},
            {"F9", "Внеплановый: новые правила"}};
        for (const auto &[cell, text] : cells)
            QCOMPARE(cellText(sheet, QLatin1String(cell)), text);
        // Compared through the date the reader reports and not the shown text. B4 and B5 hold the
        // period, A8 the date of the first briefing.
        for (const auto &[cell, date] : {std::pair{"B4", kFrom}, {"B5", kTo}, {"A8", QDate(2022, 1, 11)}}) {
            const QJsonObject seen = seenCell(sheet, QLatin1String(cell));
            QCOMPARE(seen["date"].toString(), date.toString(Qt::ISODate));
        }
        QCOMPARE(sheet["rows"].toInt(), 9);
        // H is the first column after the instructor in G, so this is the first signature cell of
        // the first briefing.
        QVERIFY(cellText(sheet, "H8").isEmpty());
        QVERIFY(sheet["heights"].toObject()["8"].toDouble() >= 30);
    }

    // Printed from the dialog: the page the print program is given holds
    // the title page and the rows.
    void printedFromTheDialog()
    {
        // Printing needs the template below the program's folder, which the fixture has moved to
        // its own. QFile::copy does not overwrite, so the copy succeeds only while the folder has
        // no template of that name.
        QDir(m_db->folder().path()).mkpath("temples");
        QDir(m_db->folder().path()).mkpath("reports");
        QVERIFY(QFile::copy(ORVEN_BIN_DIR "/temples/journal_intro.html",
                            m_db->folder().filePath("temples/journal_intro.html")));
        ScriptedMessages messages;
        ShellRecording shell;
        ScriptedDialogs dialogs;
        // Neither the journal nor the division is chosen. The checks below therefore also hold the
        // dialog to its opening state: the introductory journal, and a person of the store among
        // the rows.
        dialogs.then([](QDialog &dialog) {
            control<DateBox>(&dialog, "dteFrom")->setText("01.01.2022");
            control<DateBox>(&dialog, "dteTo")->setText("31.12.2022");
            control<QPushButton>(&dialog, "btnPrint")->click();
            return int(QDialog::Rejected);
        });
        m_page->tbtnJournals->click();
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));
        QCOMPARE(shell->started.size(), 1);
        QFile page(m_db->folder().filePath("reports/report.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // The organization's quotation marks are expected as &quot;, so values must be escaped on
        // their way into the page.
        for (const char *text : {"регистрации вводного инструктажа", "ООО &quot;Север&quot;", "Начат 01.01.2022",
                                 "Окончен 31.12.2022", "Кузнецова Анна Сергеевна", "Сидоров С.С., Мастер участка"})
            QVERIFY2(html.contains(QString::fromUtf8(text)), text);
        // No $Name marker may be left unfilled in the finished page.
        QVERIFY(!html.contains("$Name"));
    }

    // A hurried user retypes the start and presses Enter: the journal from
    // that day prints, the dialog stays with the date; Escape then closes it.
    void enterPrintsTheTypedPeriodAndEscapeCloses()
    {
        QDir(m_db->folder().path()).mkpath("temples");
        QDir(m_db->folder().path()).mkpath("reports");
        QVERIFY(QFile::copy(ORVEN_BIN_DIR "/temples/journal_intro.html",
                            m_db->folder().filePath("temples/journal_intro.html")));
        ScriptedMessages messages;
        ShellRecording shell;
        // The dialog is made directly and shown without exec(), so the test keeps control and can
        // send real keys to it.
        TfrmJournals dialog;
        dialog.show();
        // Key focus depends on an active window, so the typing waits for it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *from = control<DateBox>(&dialog, "dteFrom")->lineEdit();
        from->setFocus();
        retype(from, "11.1.22");
        QTest::keyClick(from, Qt::Key_Return);

        QVERIFY(dialog.isVisible());
        // The short entry must be turned into the full date: "11.1.22" becomes "11.01.2022".
        QCOMPARE(control<DateBox>(&dialog, "dteFrom")->text(), QString("11.01.2022"));
        QVERIFY(!shell->started.isEmpty());
        QFile page(m_db->folder().filePath("reports/report.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // The new start shuts out the briefing of 10 January with Иванов and keeps Кузнецова's of
        // 12 January. The end of the period is left as the dialog set it.
        QVERIFY(html.contains("Начат 11.01.2022"));
        QVERIFY(html.contains("Кузнецова Анна Сергеевна"));
        QVERIFY(!html.contains("Иванов Иван Иванович"));
        QTest::keyClick(from, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));
    }

    // A period that is no period: a warning, the dialog stays with what was
    // typed, nothing printed or written.
    void wrongPeriodKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("warning");
        QTest::newRow("reversed") << "31.12.2022"
                                  << "01.01.2022"
                                  << "Дата конца периода раньше даты его начала.";
        QTest::newRow("blank end") << "01.01.2022"
                                   << ""
                                   << "Не верно заданы даты начала (конца) периода.";
    }
    // Presses both buttons on the same wrong period, so the same warning must come twice, once
    // from printing and once from exporting.
    void wrongPeriodKeepsTheDialogOpen()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, warning);
        ShellRecording shell;
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        QString kept;
        bool stillOpen = false;
        // The locals are captured by reference, which works because the action runs inside the
        // click below, before this function returns. The kept date is read in here, while the
        // dialog still exists.
        dialogs.then([&](QDialog &dialog) {
            control<DateBox>(&dialog, "dteFrom")->setText(from);
            control<DateBox>(&dialog, "dteTo")->setText(to);
            control<QPushButton>(&dialog, "btnPrint")->click();
            control<QPushButton>(&dialog, "btnExport")->click();
            kept = control<DateBox>(&dialog, "dteFrom")->text();
            stillOpen = dialog.result() == 0;
            return int(QDialog::Rejected);
        });
        m_page->tbtnJournals->click();
        QCOMPARE(messages.texts(), (QStringList{warning, warning}));
        QCOMPARE(kept, from);
        QVERIFY(stillOpen);
        QVERIFY(shell->started.isEmpty());
        // The format chooser must not appear, so the period has to be checked before the export
        // asks for anything.
        QCOMPARE(dialogs.opened(), QStringList{"frmJournals"});
    }

    // orvenctl writes the file the program's export writes.
    void orvenctlExportsTheJournal_data()
    {
        QTest::addColumn<FileFormat>("format");
        QTest::newRow("xlsx") << FileFormat::Xlsx;
        QTest::newRow("csv") << FileFormat::Csv;
    }
    // Takes the journal built in this process as the measure for the file the command writes, so
    // the two paths cannot drift apart unnoticed.
    void orvenctlExportsTheJournal()
    {
        QFETCH(FileFormat, format);
        QTemporaryDir out;
        const QString file = out.filePath("journal." + formatName(format));
        const Outcome outcome
            = orvenctl({"export", "journal", "--db", m_db->path(), "--org", QString::number(m_db->orgID()), "--kind",
                        "intro", "--division", QString::number(m_db->workshop), "--from", "01.01.2022", "--to",
                        "31.12.2022", "--format", formatName(format), "-o", file},
                       m_db->folder().path());
        QVERIFY2(outcome.code == 0, qPrintable(outcome.err));
        const QJsonObject seen = readSpreadsheet(format, file);
        const Journal journal = journalOfYear(*m_db, JournalKind::Intro, m_db->workshop);
        QCOMPARE(journal.rows.size(), 2);
        const QStringList first = journalRowTexts(journal.kind, journal.rows.first());
        if (format == FileFormat::Csv) {
            // The briefings follow seven heading lines, so index 7 is the first one. Every cell is
            // compared, the empty signature cells included.
            const QJsonArray row = seen["rows"].toArray()[7].toArray();
            for (int col = 0; col < first.size(); ++col)
                QCOMPARE(row[col].toString(), first.at(col));
            QCOMPARE(seen["rows"].toArray().size(), 9);
        } else {
            // The introductory journal has the division in E, so the instructor stands in F here
            // and not in G as in the workplace journal.
            QCOMPARE(seenCell(seen, "A8")["date"].toString(), QString("2022-01-10"));
            QCOMPARE(cellText(seen, "B9"), QString("Петров Пётр Петрович"));
            QCOMPARE(cellText(seen, "F8"), QString("Сидоров С.С., Мастер участка"));
            QCOMPARE(seen["rows"].toInt(), 9);
        }
    }

    // The expected codes differ by cause: 2 for an option that is missing or cannot be read, 1 for
    // readable options whose request is refused, such as a reversed period or an unknown division.
    void orvenctlRefusesABadJournalRequest_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        const QStringList period{"--from", "01.01.2022", "--to", "31.12.2022"};
        QTest::newRow("no kind") << period << 2 << "--kind";
        QTest::newRow("unknown kind") << (QStringList{"--kind", "fire"} + period) << 2
                                      << "--kind: одно из intro, workplace";
        QTest::newRow("no end") << QStringList{"--kind", "intro", "--from", "01.01.2022"} << 2 << "--to";
        QTest::newRow("not a date") << QStringList{"--kind", "intro", "--from", "1 января", "--to", "31.12.2022"} << 2
                                    << "--from";
        QTest::newRow("reversed") << QStringList{"--kind", "intro", "--from", "31.12.2022", "--to", "01.01.2022"} << 1
                                  << "раньше";
        // The fixture creates no division 999. The request must fail with an error and not produce
        // an empty journal.
        QTest::newRow("another organization's division")
            << (QStringList{"--kind", "intro", "--division", "999"} + period) << 1 << "Нет подразделения с номером 999";
    }
    // Puts the row's arguments between the fixed ones, so the database, organization, format and
    // output file are good in each case and the fault lies in the row alone.
    void orvenctlRefusesABadJournalRequest()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, error);
        QTemporaryDir out;
        const QString file = out.filePath("journal.xlsx");
        const Outcome outcome
            = orvenctl(QStringList{"export", "journal", "--db", m_db->path(), "--org", QString::number(m_db->orgID())}
                           + arguments + QStringList{"--format", "xlsx", "-o", file},
                       m_db->folder().path());
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.err.contains(error), qPrintable(outcome.err));
        // A refused request must leave no file behind, not even an empty one.
        QVERIFY(!QFile::exists(file));
    }
};

// The test class is declared with Q_OBJECT in a source file, so its moc output has to be included
// here, after the class.
ORVEN_TEST_MAIN(TestJournals)
#include "tst_journals.moc"
