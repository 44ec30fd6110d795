// orvenctl run as a script would: its exit codes and one-line refusals, the
// messages in each format, the exports read back by an independent reader,
// backup, restore, compact and check on real files, the staff import
// with and without a trial run, and the database copied between a file and
// a PostgreSQL server (the server's part against ORVEN_PG_TEST).

#include "damageddatabase.h"
#include "tst_control_database.h"
#include "tst_import_fixtures.h"
#include "tst_orvenctl_run.h"
#include "tst_server_schema.h"
#include "tst_spreadsheet_reader.h"

#include "control/controlsheet.h"
#include "control/controltable.h"
#include "control/messagelist.h"
#include "controldata.h"
#include "data/conventions.h"
#include "data/sqlitehandle.h"
#include "filesizelimit.h"
#include "olddatabases.h"
#include "testdatabases.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using Spreadsheet::FileFormat;

namespace {

// A database with an overdue pass, one due in 10 days and a document
// expiring in 20 days.
struct SmallPlant : ControlDatabase {
    // The ids the database gave the two persons, set by the constructor. The CSV and JSON tests
    // compare them with the person in each message.
    qint64 ivanov;
    qint64 petrov;
    // Counted from 15.06.2022. Иванов passed on 14.06.2021 with a period of 365 days, so he was
    // due on 14.06.2022 and is one day late. Петров passed 20 days ago with a period of 30, so he
    // has 10 days left. The document ends on 05.07.2022. kSmallPlantMessages and the plan test
    // depend on these figures.
    SmallPlant()
    {
        ivanov = person("Иванов", "Иван", "Иванович", division("Цех 1"), profession("Слесарь"), "001");
        // Петров has no division, profession or personnel number, so the exports must cope with
        // empty columns for him.
        petrov = person("Петров", "Пётр", "Петрович", 0);
        pass(ivanov, instruction("Вводный инструктаж", 365), daysAgo(366));
        pass(petrov, instruction("Пожарный минимум", 30), daysAgo(20));
        // A negative count of days ago is a day in the future, here 20 days ahead.
        licence(ivanov, "Удостоверение", "17", Conventions::dayNumberFromDate(daysAgo(-20)));
    }
    // Takes the list by value and appends to that copy, so the caller's list can be used again
    // with other options, as planInEachFormat does.
    QStringList withDb(QStringList arguments) const { return arguments << "--db" << path(); }
    QString org() const { return QString::number(orgID()); }
};

// In the order the program prints them: the overdue one first, then the two notices. The double
// space before "просрочена" belongs to the expected text.
const QStringList kSmallPlantMessages{
    "Иванов Иван Иванович, проверка знаний по \"Вводный инструктаж\"  просрочена!",
    "Петров Пётр Петрович, проверка знаний по \"Пожарный минимум\" через 10 дн.",
    "Иванов Иван Иванович, удостоверение \"Удостоверение\" № 17, истекает срок 05.07.2022"};

// A host that starts with a slash is taken by libpq as a folder holding a Unix socket. The folder
// does not exist, so connecting fails without any network, and the timeout is a limit in case it
// does not fail at once.
const QString kUnreachable = QStringLiteral("host=/nonexistent-orven-folder port=5432 dbname=orven connect_timeout=2");

// What copy prints: each table with its rows, then the total.
QString copyReport(const QMap<QString, QStringList> &tables)
{
    // Goes by the program's own list of tables, so the order is the one copy must print. A table
    // missing from the map counts as 0 and still gets its line: SmallPlant gives "tblPersons 2"
    // among the others.
    QString report;
    for (const QString &table : DatabaseCopy::programTables())
        report += QStringLiteral("%1 %2\n").arg(table).arg(tables.value(table).size());
    return report + QStringLiteral("Всего %1\n").arg(rowTotal(tables));
}

// The bytes up to the first line end (LF, or CR LF as on Windows).
QByteArray firstLine(const QByteArray &bytes)
{
    // Takes the text before the line feed and then drops a carriage return left at its end:
    // "abc\r\n" gives "abc\r" and then "abc". Empty output gives an empty line, which the rows
    // with nothing on a stream expect.
    QByteArray line = bytes.left(bytes.indexOf('\n'));
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Makes the folder work on a server by writing the connection into its orven.ini. Call it before
// running the command. A failed QVERIFY here marks the test as failed but returns from this helper
// alone, and the test itself goes on.
void writeServerSetting(const ProgramFolder &folder, const QString &server)
{
    QVERIFY(ImportFixtures::writeBytes(folder.filePath("orven.ini"),
                                       QStringLiteral("[DataBase]\nServerConnection=%1\n").arg(server).toUtf8()));
}

} // namespace

// Runs orvenctl's commands through the orvenctl helper, which gives back the exit code and the
// text of stdout and stderr, and checks these together with the files and rows left behind. Exit
// code 0 is success, 1 is work refused or failed, 2 is wrong usage. Refusals go to stderr, and
// results go to stdout, where a script can read them. Tests that need a PostgreSQL server skip
// themselves when none is configured. The last test starts the real executable.
class TestOrvenctl : public QObject {
    Q_OBJECT

private slots:
    void init() { resetProgramState(); }
    // Gives back the real time after each test, because some tests fix the clock and a fixed time
    // would otherwise carry over into the next one.
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    // Code 2 goes with arguments that cannot be understood or combined, code 1 with arguments that
    // are well formed but name something that is not there, such as organization 999 or a missing
    // file.
    void badUsageAndRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error"); // a part of the one line on stderr
        QTest::newRow("no command") << QStringList{} << 2 << "не указана команда";
        QTest::newRow("unknown command") << QStringList{"frob"} << 2 << "неизвестная команда \"frob\"";
        QTest::newRow("unknown option") << QStringList{"messages", "--frob"} << 2 << "frob";
        QTest::newRow("unknown format") << QStringList{"messages", "--format", "xml"} << 2 << "--format";
        QTest::newRow("organization not a number") << QStringList{"messages", "--org", "abc"} << 2 << "--org";
        QTest::newRow("export without a file") << QStringList{"export", "control", "--format", "xls"} << 2 << "-o";
        // A programme can be exported, and csv is a known format, but the two do not go together,
        // so this is a usage error and not a failed export.
        QTest::newRow("programme as csv")
            << QStringList{"export", "programme", "--instruction", "1", "--format", "csv", "-o", "x.csv"} << 2 << "csv";
        // The message must name "staff", the word the command expects in place of "persons".
        QTest::newRow("import of what") << QStringList{"import", "persons", "x.csv", "--org", "1"} << 2 << "staff";
        QTest::newRow("extra argument") << QStringList{"compact", "now"} << 2 << "compact";
        QTest::newRow("no such organization") << QStringList{"messages", "--org", "999"} << 1 << "Нет организации";
        QTest::newRow("no such protocol")
            << QStringList{"export", "protocol", "--protocol", "999", "--format", "xls", "-o", "x.xls"} << 1
            << "Нет протокола";
        QTest::newRow("missing backup") << QStringList{"restore", "/nonexistent/copy.arh"} << 1 << "Нет файла копии";
        QTest::newRow("missing staff list")
            << QStringList{"import", "staff", "/nonexistent/staff.csv", "--org", "1"} << 1 << "не найден";
    }
    // Each refusal must print one line on stderr, nothing on stdout, and leave the persons as they
    // were.
    void badUsageAndRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, error);
        SmallPlant db;
        const QByteArray before = db.folder().stored("SELECT count(*) FROM tblPersons").toByteArray();
        // The row without a command is run with no arguments at all. Adding --db would turn it
        // into a different case, an option without a command.
        const Outcome outcome = orvenctl(arguments.isEmpty() ? arguments : db.withDb(arguments), db.folder().path());
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.err.contains(error), qPrintable(outcome.err));
        // Exactly one line end, so the refusal is one complete line and a script can log it as it
        // stands.
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY(outcome.out.isEmpty());
        QCOMPARE(db.folder().stored("SELECT count(*) FROM tblPersons").toByteArray(), before);
    }

    // Compares the overview with a fixed list of commands and then asks each one for its own help.
    // "copy" is not in the list: copyIntoANewFile checks its help.
    void helpListsEveryCommand()
    {
        ProgramFolder folder;
        const Outcome overview = orvenctl({"--help"}, folder.path());
        QCOMPARE(overview.code, 0);
        for (const char *command :
             {"messages", "plan", "export", "backup", "restore", "compact", "check", "import", "upgrade"}) {
            // The two leading spaces and the trailing one tie the match to an entry of the command
            // list, so that a command's name inside a sentence, or as part of a longer word, does
            // not count.
            QVERIFY2(overview.out.contains(QString("  %1 ").arg(command)), command);
            const Outcome help = orvenctl({command, "--help"}, folder.path());
            QCOMPARE(help.code, 0);
            // The first line of a command's help must name the command, and --db must be described
            // for each of these.
            QVERIFY2(help.out.section('\n', 0, 0).contains(QString(" %1 ").arg(command)), qPrintable(help.out));
            QVERIFY(help.out.contains("--db"));
        }
    }

    // The program folder's database is the default; a missing or damaged
    // one is refused, and no command creates one.
    void databaseByDefaultAndDamaged()
    {
        ProgramFolder folder;
        // Without --db the command takes the database of the program folder, which ProgramFolder
        // has just made.
        QCOMPARE(orvenctl({"check"}, folder.path()).code, 0);
        QFile::remove(folder.databasePath());
        const Outcome missing = orvenctl({"messages", "--org", "1"}, folder.path());
        QCOMPARE(missing.code, 1);
        QVERIFY(missing.err.contains("Нет файла базы данных"));
        // SQLite creates a missing file when it opens one in its usual mode, so the test makes
        // sure that the refused command left none behind.
        QVERIFY(!QFile::exists(folder.databasePath()));

        // 4096 bytes of "x" lack the header of a SQLite file. The check reports the file as
        // damaged, and messages must refuse it as well.
        QVERIFY(ImportFixtures::writeBytes(folder.databasePath(), QByteArray(4096, 'x')));
        const Outcome damaged = orvenctl({"check"}, folder.path());
        QCOMPARE(damaged.code, 1);
        QVERIFY(damaged.err.contains("повреждена"));
        QCOMPARE(orvenctl({"messages", "--org", "1"}, folder.path()).code, 1);
    }

    // The same three messages in text, CSV and JSON. The text format is the default, and the other
    // two add the kind of message and the id of the person.
    void messagesInEachFormat()
    {
        SmallPlant db;
        const Outcome text = orvenctl(db.withDb({"messages", "--org", db.org()}), db.folder().path());
        QCOMPARE(text.code, 0);
        QCOMPARE(text.out.split('\n', Qt::SkipEmptyParts), kSmallPlantMessages);

        const Outcome csv = orvenctl(db.withDb({"messages", "--org", db.org(), "--format", "csv"}), db.folder().path());
        // Every text holds a quote: each is quoted, its quotes doubled.
        const auto quoted = [](QString text) { return '"' + text.replace("\"", "\"\"") + '"'; };
        // Lines end in CR LF and fields are separated by semicolons. The message is the one quoted
        // field, as it holds quotes itself: "Вводный инструктаж" in it is written with two quotes
        // on each side. The kind, the subject and the id stay bare.
        QCOMPARE(
            csv.out.split("\r\n", Qt::SkipEmptyParts),
            (QStringList{"Вид;Тема;Сообщение;Сотрудник",
                         "alarm;Просрочено;" + quoted(kSmallPlantMessages[0]) + ';' + QString::number(db.ivanov),
                         "notice;Скоро срок;" + quoted(kSmallPlantMessages[1]) + ';' + QString::number(db.petrov),
                         "notice;Документы;" + quoted(kSmallPlantMessages[2]) + ';' + QString::number(db.ivanov)}));

        const Outcome json
            = orvenctl(db.withDb({"messages", "--org", db.org(), "--format", "json"}), db.folder().path());
        // Anything that is not valid JSON parses to an empty array, so the size check that follows
        // catches a malformed document too.
        const QJsonArray messages = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages[0]["text"].toString(), kSmallPlantMessages[0]);
        QCOMPARE(messages[0]["kind"].toString(), "alarm");
        QCOMPARE(messages[2]["personId"].toInteger(), db.ivanov);
    }

    // The persons due by the period's end in each format, read back; the
    // .xlsx schedule by an independent reader; bad dates refused.
    void planInEachFormat()
    {
        SmallPlant db;
        // The director is set because the .xlsx schedule prints the name beside a line for the
        // signature, which is looked for in cell C3 below.
        db.exec("UPDATE tblOrganizations SET orgDirectorName = 'Сидоров С.С.' WHERE orgID = ?1", {db.orgID()});
        // The two dates are written in different ways on purpose: dd.mm.yyyy and yyyy-mm-dd must
        // both be accepted, even in one command.
        const QStringList june{"plan", "--org", db.org(), "--from", "01.06.2022", "--to", "2022-06-30"};
        const Outcome csv = orvenctl(db.withDb(june), db.folder().path());
        QCOMPARE(csv.code, 0);
        // Both persons fall due in June: Иванов on 14.06, already past, and Петров on 25.06.
        // Петров's missing number, division and profession come out as empty fields, and the last
        // column is empty because nothing is planned yet.
        QCOMPARE(csv.out.split("\r\n", Qt::SkipEmptyParts),
                 (QStringList{"Инструктаж;Таб.номер;ФИО;Подразделение;Профессия;Срок;Запланирован",
                              "Вводный инструктаж;001;Иванов Иван Иванович;Цех 1;Слесарь;14.06.2022;",
                              "Пожарный минимум;;Петров Пётр Петрович;;;25.06.2022;"}));

        // With the end moved to 20.06 Петров, due on 25.06, drops out and one entry is left. It is
        // marked overdue, as 14.06 lies before the test's day, 15.06.
        const Outcome json
            = orvenctl(db.withDb({"plan", "--org", db.org(), "--from", "01.06.2022", "--to", "20.06.2022", "--format",
                                  "json"}),
                       db.folder().path());
        const QJsonArray entries = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0]["personId"].toInteger(), db.ivanov);
        QCOMPARE(entries[0]["due"].toString(), "2022-06-14");
        QVERIFY(entries[0]["overdue"].toBool());

        const QString file = db.folder().filePath("план.xlsx");
        QCOMPARE(orvenctl(db.withDb(june + QStringList{"--format", "xlsx", "-o", file}), db.folder().path()).code, 0);
        const QJsonObject seen = readSpreadsheet(FileFormat::Xlsx, file);
        // Cells are addressed as a spreadsheet user would see them. C7 must be a number and not a
        // text that looks like one, so it is read through the "number" value.
        QCOMPARE(seenCell(seen, "C3").value("text").toString(), "____________ Сидоров С.С.");
        QCOMPARE(seenCell(seen, "A7").value("text").toString(), "Вводный инструктаж");
        QCOMPARE(seenCell(seen, "C7").value("number").toDouble(), 1.0);

        // 31.02.2022 has the right form but is not a day of the calendar. It is refused as wrong
        // usage, and the message names the option it was given to.
        const Outcome badDate = orvenctl(db.withDb({"plan", "--from", "31.02.2022", "--to", "01.03.2022"}),
                                         db.folder().path());
        QCOMPARE(badDate.code, 2);
        QVERIFY(badDate.err.contains("--from"));
        // Two valid dates in the wrong order, the start after the end, are wrong usage as well.
        QCOMPARE(orvenctl(db.withDb({"plan", "--from", "01.03.2022", "--to", "01.02.2022"}), db.folder().path()).code,
                 2);
    }

    // Without --org: the organization flagged current, none told as a
    // message; with the switch in
    // orven.ini, the never-passed messages too.
    void messagesFollowTheProgramsSettings()
    {
        SmallPlant db;
        // The plant's organization is not flagged as current. That is not an error: the code is 0,
        // the notice is on stdout and stderr stays empty.
        const Outcome none = orvenctl(db.withDb({"messages"}), db.folder().path());
        QCOMPARE(none.code, 0);
        QCOMPARE(none.out, "Не выбрана текущая организация.\n");
        QCOMPARE(none.err, QString());
        db.exec("UPDATE tblOrganizations SET orgCurent = 1 WHERE orgID = ?1", {db.orgID()});
        QCOMPARE(orvenctl(db.withDb({"messages"}), db.folder().path()).out.split('\n', Qt::SkipEmptyParts),
                 kSmallPlantMessages);
        // The switch is written to orven.ini in the program folder and applies to the next run,
        // which reads the settings afresh.
        QVERIFY(ImportFixtures::writeBytes(db.folder().filePath("orven.ini"),
                                           "[View]\nConsiderInstructionProfessions=1\n"));
        const QStringList lines
            = orvenctl(db.withDb({"messages"}), db.folder().path()).out.split('\n', Qt::SkipEmptyParts);
        // Each person has passed one of the two instructions, so each now gets a message about the
        // other one. The lines are looked up singly, as the three usual messages are printed
        // beside them.
        QVERIFY(lines.contains("Иванов Иван Иванович, не проходил(а) \"Пожарный минимум\""));
        QVERIFY(lines.contains("Петров Пётр Петрович, не проходил(а) \"Вводный инструктаж\""));
    }

    // The control table of the generated organization, as the program's
    // export writes it, read back cell by cell.
    void exportControlReadBack_data()
    {
        QTest::addColumn<FileFormat>("format");
        QTest::newRow("xls") << FileFormat::Xls;
        QTest::newRow("xlsx") << FileFormat::Xlsx;
        QTest::newRow("ods") << FileFormat::Ods;
        QTest::newRow("csv") << FileFormat::Csv;
    }
    // Exports a generated organization to a file, reads the file back with a separate reader and
    // compares it with a sheet built directly in the test. An error in the writer of one format
    // shows as a difference in that row of the data.
    void exportControlReadBack()
    {
        QFETCH(FileFormat, format);
        ControlDatabase db;
        const qint64 org = generateControlOrganization(db.path(), kControlSmall, kControlToday);
        QTemporaryDir out;
        const QString file = out.filePath("control." + formatName(format));
        const Outcome outcome = orvenctl({"export", "control", "--db", db.path(), "--org", QString::number(org),
                                          "--order", "division", "--format", formatName(format), "-o", file},
                                         db.folder().path());
        QCOMPARE(outcome.code, 0);
        QVERIFY(outcome.err.isEmpty());

        // The expected table is sorted by division and then by name, the order that "--order
        // division" must produce. If the two orders drift apart, the rows compared below belong to
        // different persons.
        auto table = std::make_shared<const ControlTable>(
            buildControlTable(db.path(), org, " ORDER BY fDivision ASC, perFIO ASC"));
        const Spreadsheet::Sheet expected
            = buildControlSheet(TextGrid{table->cols(), table->rows(), {}, table}, Clock::now());
        const QJsonObject seen = readSpreadsheet(format, file);
        QVERIFY(!seen.isEmpty());
        // Row 0 is the heading and person n is in row n, so kControlSmall.persons is the last row.
        // The first, one in the middle and the last are enough to notice a shift or a missing row.
        for (const int row : {0, 1, 57, kControlSmall.persons}) {
            // Four fixed columns are followed by one for each instruction.
            for (int col = 0; col < 4 + kControlSmall.instructions; ++col) {
                // A date cell as shown: its day as dd.mm.yyyy.
                const Spreadsheet::Cell &cell = expected.cell(row, col);
                // The writer keeps a date as a day number with a date style, so both must hold
                // before the number is turned into text for the comparison.
                const bool date = cell.isNumber && expected.styles().at(cell.style).date;
                const QString text = date ? Conventions::textFromDayNumber(qint64(cell.number)) : cell.text;
                // Makes the cell's name from its position: column 0 in row 0 is "A1", column 27 is
                // "AB1", from the prefix "A" and the letter 'A' + 1. The prefix does not change,
                // so this works up to column AZ, 52 columns in all.
                const QJsonObject shown = seenCell(
                    seen, QString(QChar('A' + col % 26)).prepend(col >= 26 ? "A" : "") + QString::number(row + 1));
                // CSV has no cell names or types, so its fields are found by position and compared
                // as they stand. In the other formats a date is read as an ISO day and put into
                // the same dd.mm.yyyy form as the expected text.
                const QString found = format == FileFormat::Csv
                    ? seen["rows"].toArray()[row].toArray()[col].toString()
                    : date ? Conventions::textFromDate(QDate::fromString(shown["date"].toString(), Qt::ISODate))
                           : shown["text"].toString();
                QCOMPARE(found, text);
            }
        }
    }

    void exportProgrammeAndProtocol()
    {
        SmallPlant db;
        const qint64 instruction = db.instruction("Работы на высоте", 365);
        // The programme's content comes from its themes, so the instruction gets one with a title
        // that occurs nowhere else.
        db.exec("INSERT INTO tblThemes (thmOrgID, thmInsID, thmTitle, thmDescribe, thmDuration, thmOrder) "
                "VALUES (?1, ?2, 'Страховочные системы', '', 90, 1)",
                {db.orgID(), instruction});
        // Three days before 15.06.2022 is 12.06.2022, which the printed protocol must show as «12»
        // июня 2022.
        const qint64 protocol = db.protocol(instruction, daysAgo(3), "Исполнен", "7-В");
        db.item(protocol, db.ivanov);
        QTemporaryDir out;
        const Outcome programme
            = orvenctl(db.withDb({"export", "programme", "--instruction", QString::number(instruction), "--format",
                                  "xlsx", "-o", out.filePath("programme.xlsx")}),
                       db.folder().path());
        QCOMPARE(programme.code, 0);
        const QJsonObject programmeSeen = readSpreadsheet(FileFormat::Xlsx, out.filePath("programme.xlsx"));
        // The whole sheet is searched as text, so this checks that the title was printed and not
        // in which cell. The protocol below is checked in the same way.
        QVERIFY(QJsonDocument(programmeSeen).toJson().contains("Страховочные системы"));

        const Outcome printed = orvenctl(db.withDb({"export", "protocol", "--protocol", QString::number(protocol),
                                                    "--format", "ods", "-o", out.filePath("protocol.ods")}),
                                         db.folder().path());
        QCOMPARE(printed.code, 0);
        const QByteArray seen = QJsonDocument(readSpreadsheet(FileFormat::Ods, out.filePath("protocol.ods"))).toJson();
        for (const char *text : {"7-В", "Работы на высоте", "Иванов Иван Иванович", "Сдано", "«12» июня 2022"})
            QVERIFY2(seen.contains(text), text);
    }

    // A backup restores; a damaged file is refused with the database as it
    // was; compacting keeps every row.
    void backupRestoreCompactCheck()
    {
        SmallPlant db;
        QTemporaryDir out;
        const QString copy = out.filePath("copy.arh");
        QCOMPARE(orvenctl(db.withDb({"backup", "-o", copy}), db.folder().path()).code, 0);
        QCOMPARE(orvenctl({"check", "--db", copy}, db.folder().path()).code, 0);
        // Emptying the table makes the restore visible: 0 persons means the database was left
        // alone, 2 means the copy is in place.
        db.exec("DELETE FROM tblPersons");

        // Refused before anything is replaced: the count after it must still be 0.
        QVERIFY(ImportFixtures::writeBytes(out.filePath("bad.arh"), QByteArray(4096, 'x')));
        const Outcome refused = orvenctl(db.withDb({"restore", out.filePath("bad.arh")}), db.folder().path());
        QCOMPARE(refused.code, 1);
        QVERIFY(refused.err.contains("повреждён"));
        QCOMPARE(db.folder().stored("SELECT count(*) FROM tblPersons").toInt(), 0);

        const Outcome restored = orvenctl(db.withDb({"restore", copy}), db.folder().path());
        QCOMPARE(restored.code, 0);
        // Restore prints the path of the safety copy it made of the database it replaced, and that
        // file must exist.
        QVERIFY(QFile::exists(restored.out.trimmed()));
        QCOMPARE(db.folder().stored("SELECT count(*) FROM tblPersons").toInt(), 2);
        const Outcome again = orvenctl(db.withDb({"restore", copy}), db.folder().path());
        QCOMPARE(again.code, 0);
        // The clock stands still, so the second safety copy would get the same dated name. A
        // number is put before the extension instead of overwriting: a name ending in ".bak"
        // becomes one ending in "-1.bak".
        QCOMPARE(again.out.trimmed(), restored.out.trimmed().replace(".bak", "-1.bak"));
        QVERIFY(QFile::exists(again.out.trimmed()));

        QCOMPARE(orvenctl(db.withDb({"compact"}), db.folder().path()).code, 0);
        QCOMPARE(db.folder().stored("SELECT count(*) FROM tblPersons").toInt(), 2);
        // Without -o the copy goes into the backups folder under a name made from the date and
        // time, here 15.06.2022 at 10:00:00. The path is printed so that a script can pick it up.
        const Outcome dated = orvenctl(db.withDb({"backup"}), db.folder().path());
        QCOMPARE(dated.code, 0);
        QVERIFY(dated.out.trimmed().endsWith(QDir::toNativeSeparators("backups/orven-20220615-100000.arh")));
        QVERIFY(QFile::exists(dated.out.trimmed()));
    }

    // check names a first version's file's version and touches nothing;
    // upgrade upgrades it after a copy equal to it, once.
    void checkAndUpgradeAnOlderFile()
    {
        // The names of the copies below contain the date and time, so the clock has to be fixed
        // before the command runs.
        Clock::setFixedNow(QDateTime(kControlToday, QTime(10, 0)));
        // The folder gets the template but no database, leaving the place free for the file of
        // version 1 made next.
        ProgramFolder folder(ProgramFolder::Database::TemplateOnly);
        OldDatabases::makeVersionOneFile(folder.databasePath());
        folder.exec("INSERT INTO tblTasks (tskDescription) VALUES ('Проверить журнал')");
        // Taken after the task is added. These bytes serve twice: check must leave the file equal
        // to them, and the copy made by upgrade must equal them too.
        const QByteArray before = ImportFixtures::readBytes(folder.databasePath());
        const QString path = QDir::toNativeSeparators(folder.databasePath());

        const Outcome checked = orvenctl({"check"}, folder.path());
        QCOMPARE(checked.code, 0);
        QCOMPARE(checked.out,
                 "База данных в порядке: " + path
                     + "\nВерсия базы данных 1; программа обновит её до версии 2 (orvenctl upgrade).\n");
        QCOMPARE(ImportFixtures::readBytes(folder.databasePath()), before);

        const Outcome upgraded = orvenctl({"upgrade"}, folder.path());
        const QString copy = folder.filePath("database/backups/orven.db.20220615-100000.bak");
        QCOMPARE(upgraded.code, 0);
        QCOMPARE(upgraded.err, QString());
        QCOMPARE(upgraded.out,
                 "База данных обновлена до версии 2; копия прежней: " + QDir::toNativeSeparators(copy) + "\n");
        // The copy is made before the first change of the upgrade, so it is the old file byte for
        // byte and not just row for row.
        QCOMPARE(ImportFixtures::readBytes(copy), before);
        QCOMPARE(orvenctl({"check"}, folder.path()).out,
                 "База данных в порядке: " + path + "\nВерсия базы данных 2.\n");
        QCOMPARE(folder.stored("SELECT tskDescription FROM tblTasks").toString(), QString("Проверить журнал"));

        // A database already at version 2 is left alone with code 0, so a script may run upgrade
        // every time. No second copy is made, as the listing of the folder shows.
        const Outcome again = orvenctl({"upgrade"}, folder.path());
        QCOMPARE(again.code, 0);
        QCOMPARE(again.out, QString("База данных уже версии 2.\n"));
        QCOMPARE(QDir(folder.filePath("database/backups")).entryList(QDir::Files),
                 QStringList{QFileInfo(copy).fileName()});
    }

    // On a server upgrade makes no copy: the server's own tools do.
    void upgradeAnOlderServer()
    {
        // Tells the absence of a server as a skip, not a failure. The check comes first because
        // ServerSchema needs a server to make its schema on.
        if (PgTestSchema::serverAddress().isEmpty())
            QSKIP(kNoTestServer);
        ServerSchema schema;
        OldDatabases::makeVersionOneServer(schema.address());
        ProgramFolder folder;
        const Outcome upgraded = orvenctl({"upgrade", "--db", schema.address()}, folder.path());
        QCOMPARE(upgraded.code, 0);
        QCOMPARE(upgraded.out, QString("База данных обновлена до версии 2; копия прежней не делается: базу данных на "
                                       "сервере PostgreSQL сохраняют средства самого сервера (pg_dump).\n"));
        // Compares the structure of the upgraded server with that of the template file the program
        // is built with. A column added to one and forgotten in the other would show here.
        QCOMPARE(OldDatabases::catalogueOf(schema.address()),
                 OldDatabases::catalogueOf(ProgramFolder::buildTemplatePath()));
        QVERIFY(!QDir(folder.filePath("database/backups")).exists());
    }

    // A command that works on the database upgrades an older one first and
    // says so on the error stream; a newer one is read and never upgraded.
    void commandsOnOtherVersions()
    {
        Clock::setFixedNow(QDateTime(kControlToday, QTime(10, 0)));
        ProgramFolder oldFolder(ProgramFolder::Database::TemplateOnly);
        OldDatabases::makeVersionOneFile(oldFolder.databasePath());
        oldFolder.exec("INSERT INTO tblOrganizations (orgID, orgShortName) VALUES (1, 'Старая')");
        const Outcome messages = orvenctl({"messages", "--org", "1"}, oldFolder.path());
        QCOMPARE(messages.code, 0);
        // The note about the upgrade goes to stderr, so a script that reads the messages from
        // stdout does not find it among them.
        QCOMPARE(messages.err,
                 "orvenctl: База данных обновлена до версии 2; копия прежней: "
                     + QDir::toNativeSeparators(oldFolder.filePath("database/backups/orven.db.20220615-100000.bak"))
                     + "\n");
        QCOMPARE(oldFolder.stored("PRAGMA user_version").toInt(), 2);

        SmallPlant newer;
        // The version is kept in SQLite's user_version. Raising the number alone is enough to make
        // the file count as newer, while its tables stay readable.
        newer.exec("PRAGMA user_version = 3");
        const QByteArray before = ImportFixtures::readBytes(newer.path());
        const QString newerText = "База данных версии 3 сделана более новой программой, эта программа знает версии "
                                  "до 2. База данных открыта только для просмотра: изменения не сохраняются.";
        const Outcome read = orvenctl(newer.withDb({"messages", "--org", newer.org()}), newer.folder().path());
        QCOMPARE(read.code, 0);
        QCOMPARE(read.out.split('\n', Qt::SkipEmptyParts), kSmallPlantMessages);
        QCOMPARE(read.err, "orvenctl: " + newerText + "\n");
        // The same notice that messages gives as a warning with code 0 is here the refusal with
        // code 1, since upgrading is the one thing the command was asked to do.
        const Outcome refused = orvenctl(newer.withDb({"upgrade"}), newer.folder().path());
        QCOMPARE(refused.code, 1);
        QCOMPARE(refused.err, "orvenctl: " + newerText + "\n");
        const Outcome checked = orvenctl(newer.withDb({"check"}), newer.folder().path());
        QVERIFY2(checked.out.endsWith("\nВерсия базы данных 3 новее версии 2, которую знает программа: она открывает "
                                      "её только для просмотра.\n"),
                 qPrintable(checked.out));
        QCOMPARE(ImportFixtures::readBytes(newer.path()), before);
    }

    // A copy of the first version restores and is then upgraded.
    void restoreOfAnOlderCopy()
    {
        Clock::setFixedNow(QDateTime(kControlToday, QTime(10, 0)));
        ProgramFolder folder;
        QTemporaryDir out;
        const QString copy = out.filePath("old.arh");
        OldDatabases::makeVersionOneFile(copy);
        TestDatabase::execAt(copy, "INSERT INTO tblTasks (tskDescription) VALUES ('Из старой копии')");

        const Outcome restored = orvenctl({"restore", copy}, folder.path());
        QCOMPARE(restored.code, 0);
        const QString backups = folder.filePath("database/backups/");
        // Two safety copies are made within the same second. The first, of the replaced database,
        // is told on stdout. The second, of the restored file before its upgrade, gets "-1" in its
        // name and is told on stderr with the upgrade.
        QCOMPARE(restored.out, QDir::toNativeSeparators(backups + "orven.db.20220615-100000.bak") + "\n");
        QCOMPARE(restored.err,
                 "orvenctl: База данных обновлена до версии 2; копия прежней: "
                     + QDir::toNativeSeparators(backups + "orven.db.20220615-100000-1.bak") + "\n");
        // The version comes from the upgrade and the task from the copy, so both steps have
        // reached the same file.
        QCOMPARE(folder.stored("PRAGMA user_version").toInt(), 2);
        QCOMPARE(folder.stored("SELECT tskDescription FROM tblTasks").toString(), QString("Из старой копии"));
    }

    // copy takes a first version's database into a new file or onto a server
    // of the program's version, every row with the newer columns empty, and
    // refuses a newer one.
    void copyAcrossVersions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("older file to a file") << "file"
                                              << "file";
        QTest::newRow("older file to a server") << "file"
                                                << "server";
        QTest::newRow("older server to a file") << "server"
                                                << "file";
    }
    void copyAcrossVersions()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const bool needsServer = from == "server" || to == "server";
        if (needsServer && PgTestSchema::serverAddress().isEmpty())
            QSKIP(kNoTestServer);
        ProgramFolder folder(ProgramFolder::Database::TemplateOnly);
        // Optional, so that the row from file to file runs without a server. The schema is made
        // when one side needs it and goes away at the end of the test.
        std::optional<ServerSchema> schema;
        if (needsServer)
            schema.emplace();
        const QString target = to == "server" ? schema->address() : folder.filePath("copy.db");
        QString source = folder.databasePath();
        if (from == "server") {
            source = schema->address();
            OldDatabases::makeVersionOneServer(source);
        } else {
            OldDatabases::makeVersionOneFile(source);
        }
        // One row in each of two tables, both of which have a column that version 1 lacks.
        // Together they make the total of 2 that is expected below.
        TestDatabase::execAt(source, "INSERT INTO tblOrganizations (orgShortName) VALUES ('Старая')");
        TestDatabase::execAt(source, "INSERT INTO tblItemsProtocols (itprResult) VALUES ('Сдано')");

        const Outcome copied = orvenctl({"copy", "--from", source, "--to", target}, folder.path());
        QCOMPARE(copied.code, 0);
        QVERIFY2(copied.err.isEmpty(), qPrintable(copied.err));
        QVERIFY(copied.out.endsWith("Всего 2\n"));
        // The target has the structure of the program's version even though the source was older.
        QCOMPARE(OldDatabases::catalogueOf(target), OldDatabases::catalogueOf(ProgramFolder::buildTemplatePath()));
        // Nothing follows the bar: the ИНН column is new to the row, and copy leaves it empty
        // rather than making up a value. The register number below is checked in the same way.
        QCOMPARE(TestDatabase::rowsAt(target, "SELECT orgShortName, orgInn FROM tblOrganizations"),
                 QStringList{"Старая|"});
        QCOMPARE(TestDatabase::rowsAt(target, "SELECT itprResult, itprRegisterNum FROM tblItemsProtocols"),
                 QStringList{"Сдано|"});
    }

    // A newer source may hold data this program does not know, so nothing is copied. The listing
    // includes hidden files because copy works under a name that starts with a dot before the
    // target gets its own.
    void copyOfANewerDatabaseRefused()
    {
        ProgramFolder folder;
        folder.exec("PRAGMA user_version = 3");
        QTemporaryDir out;
        const Outcome refused
            = orvenctl({"copy", "--from", folder.databasePath(), "--to", out.filePath("copy.db")}, folder.path());
        QCOMPARE(refused.code, 1);
        QCOMPARE(refused.err,
                 QString("orvenctl: База данных-источник версии 3 сделана более новой программой, эта "
                         "программа знает версии до 2. Данные не перенесены.\n"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A restore that finds the disk full puts no short file in place of the
    // database (here a damaged one, which is replaced whole) and says why.
    void restoreOnAFullDiskKeepsTheDatabase()
    {
        // Skips the test where the size of a file cannot be limited, since the limit stands in for
        // the full disk.
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        SmallPlant db;
        QTemporaryDir out;
        const QString copy = out.filePath("copy.arh");
        QCOMPARE(orvenctl(db.withDb({"backup", "-o", copy}), db.folder().path()).code, 0);
        // The database is damaged beforehand and its bytes are known, so any part of the copy
        // written over it would show.
        const QByteArray damaged(4096, 'x');
        QVERIFY(ImportFixtures::writeBytes(db.path(), damaged));

        // Declared outside the block so that the limit ends with the command, and the checks below
        // run without it.
        Outcome restored;
        {
            // The limit is 4096 bytes short of the copy's size, so the restore gets nearly to the
            // end before the write fails. That is the moment when a short file might be left in
            // place.
            FileSizeLimit limit(QFileInfo(copy).size() - 4096);
            restored = orvenctl(db.withDb({"restore", copy}), db.folder().path());
        }

        QCOMPARE(restored.code, 1);
        QCOMPARE(restored.err,
                 QStringLiteral("orvenctl: При восстановлении произошла ошибка, база данных не изменена: "
                                "Ошибка записи файла %1: диск заполнен\n")
                     .arg(db.path()));
        QFile database(db.path());
        QVERIFY(database.open(QIODevice::ReadOnly));
        QCOMPARE(database.readAll(), damaged);
        // A failed restore leaves no safety copy behind, since the database was not replaced.
        QCOMPARE(QDir(QFileInfo(db.path()).dir().filePath("backups")).entryList(QDir::Files), QStringList());
    }

    // A copy SQLite reads as shorter than its file (bytes past its last
    // page) restores to a file that fails the check: the previous database
    // is put back, and only then is it called unchanged.
    void restoreThatFailsItsCheckPutsTheDatabaseBack()
    {
        SmallPlant db;
        QTemporaryDir out;
        const QString copy = out.filePath("copy.arh");
        QCOMPARE(orvenctl(db.withDb({"backup", "-o", copy}), db.folder().path()).code, 0);
        // SQLite counts pages by the file's header, so the 4096 zero bytes added after the last
        // page are not part of the database. The restored file is smaller than the copy by that
        // much, and the comparison of sizes fails.
        QFile padded(copy);
        QVERIFY(padded.open(QIODevice::Append));
        padded.write(QByteArray(4096, '\0'));
        padded.close();
        // Makes the database differ from the copy. If the restored file stayed in place, Петров
        // would be back and the rows would not equal those read here.
        db.exec("DELETE FROM tblPersons WHERE perID = ?1", {db.petrov});
        const QMap<QString, QStringList> before = tableRows(db.path());

        const Outcome restored = orvenctl(db.withDb({"restore", copy}), db.folder().path());

        QCOMPARE(restored.code, 1);
        QVERIFY2(restored.err
                     == QStringLiteral("orvenctl: При восстановлении произошла ошибка, база данных не изменена: "
                                       "размер восстановленной базы данных не совпадает с размером копии\n"),
                 qPrintable(restored.err));
        QCOMPARE(tableRows(db.path()), before);
        // The safety copy made for the attempt is gone again once the database has been put back.
        QCOMPARE(QDir(QFileInfo(db.path()).dir().filePath("backups")).entryList(QDir::Files), QStringList());
    }

    // A restore brings back a missing database, with no safety copy to
    // keep, and leaves the rollback journal even from a copy in WAL mode.
    void restoreOfMissingDatabaseOrWalCopy_data()
    {
        QTest::addColumn<bool>("databaseMissing");
        QTest::addColumn<bool>("walCopy");
        QTest::newRow("missing database") << true << false;
        QTest::newRow("copy in WAL mode") << false << true;
    }

    // The profession is in the copy but deleted from the database, so finding it afterwards proves
    // that the data came from the copy.
    void restoreOfMissingDatabaseOrWalCopy()
    {
        QFETCH(bool, databaseMissing);
        QFETCH(bool, walCopy);
        ProgramFolder folder;
        folder.exec("INSERT INTO tblProfessions (prfTitle) VALUES ('Слесарь')");
        QTemporaryDir out;
        const QString copy = out.filePath("copy.arh");
        QVERIFY(QFile::copy(folder.databasePath(), copy));
        // WAL mode is stored in the file itself, so it stays with the copy after this connection
        // is closed at the end of the statement. The restored database must be in "delete" mode
        // all the same.
        if (walCopy)
            SqliteConnection(copy).exec("PRAGMA journal_mode = WAL");
        folder.exec("DELETE FROM tblProfessions");
        if (databaseMissing)
            QVERIFY(QFile::remove(folder.databasePath()));

        const Outcome restored = orvenctl({"restore", copy}, folder.path());

        QCOMPARE(restored.code, 0);
        QCOMPARE(restored.err, QString());
        QCOMPARE(folder.stored("SELECT count(*) FROM tblProfessions WHERE prfTitle = 'Слесарь'").toInt(), 1);
        QCOMPARE(folder.stored("PRAGMA journal_mode").toString(), "delete");
        const QStringList kept = QDir(folder.filePath("database/backups")).entryList(QDir::Files);
        // A database that was there is kept as one safety copy and its path is printed. A missing
        // one has nothing to keep, so the folder has no file and the output is empty.
        QCOMPARE(kept.size(), databaseMissing ? 0 : 1);
        QCOMPARE(restored.out.trimmed().isEmpty(), databaseMissing);
    }

    // A damaged database is copied on demand with a refusal's exit code and
    // never compacted; a locked one is in use, not damaged.
    void damagedAndLockedDatabase()
    {
        ProgramFolder folder;
        failIntegrityCheck(folder.databasePath());
        QTemporaryDir out;
        const QString copy = out.filePath("copy.arh");
        const Outcome backup = orvenctl({"backup", "-o", copy}, folder.path());
        // Code 1 although the file was written: a script must notice the damage, while the user
        // still has a copy of what is there. The message says both.
        QCOMPARE(backup.code, 1);
        QCOMPARE(backup.err, "orvenctl: База данных повреждена, копия всё же сохранена: " + QDir::toNativeSeparators(copy) + '\n');
        QVERIFY(QFileInfo(copy).size() > 0);

        // Read before the compacting is tried. Compacting rewrites a file completely, so a damaged
        // one must be refused with its bytes untouched.
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        const Outcome compact = orvenctl({"compact"}, folder.path());
        QCOMPARE(compact.code, 1);
        QCOMPARE(compact.err, "orvenctl: База данных повреждена, сжатие отменено: "
                                  + QDir::toNativeSeparators(folder.databasePath()) + '\n');
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();

        ProgramFolder lockedFolder;
        // A second connection takes the exclusive lock and holds it until the end of the test.
        // With the rollback journal this keeps other connections from reading, so check cannot get
        // at the content.
        SqliteConnection other(lockedFolder.databasePath());
        other.exec("BEGIN EXCLUSIVE");
        const Outcome locked = orvenctl({"check"}, lockedFolder.path());
        QCOMPARE(locked.code, 1);
        QVERIFY2(locked.err.contains("занята: другая программа держит блокировку записи"), qPrintable(locked.err));
        // "Busy" and "damaged" call for different actions, so the word for damage must not appear
        // in any of its forms.
        QVERIFY(!locked.err.contains("поврежд"));
    }

    // A trial run tells what would be added and writes nothing; the import
    // then adds exactly that; empty required cells refuse the whole list.
    void importStaffWithATrialFirst()
    {
        SmallPlant db;
        QTemporaryDir out;
        const QString list = out.filePath("staff.csv");
        // The division "Цех 1" and the profession "Слесарь" already exist in the plant, "Склад"
        // and "Кладовщик" do not. Two persons therefore bring one new division and one new
        // profession. Кузнецов's missing date is allowed.
        QVERIFY(ImportFixtures::writeCsv(
            list,
            {ImportFixtures::csvLine("01.02.2020", "Сидоров Сидор Сидорович", "Склад", "Кладовщик"),
             ImportFixtures::csvLine("", "Кузнецов Олег Ильич", "Цех 1", "Слесарь")}));
        const QStringList import = db.withDb({"import", "staff", list, "--org", db.org(), "--prefix", "К-"});
        // The option is appended to a copy of the list, as the same arguments are used twice more
        // without it.
        const Outcome trial = orvenctl(QStringList(import) << "--dry-run", db.folder().path());
        QCOMPARE(trial.code, 0);
        QCOMPARE(trial.out, "Будет добавлено: сотрудников 2, подразделений 1, профессий 1, инструктажей 0\n");
        // Still the plant's own two persons, so the trial stored none of those it counted.
        QCOMPARE(db.folder().stored("SELECT count(*) FROM tblPersons").toInt(), 2);

        const Outcome done = orvenctl(import, db.folder().path());
        QCOMPARE(done.code, 0);
        QCOMPARE(done.out, "Добавлено: сотрудников 2, подразделений 1, профессий 1, инструктажей 0\n");
        // Numbers are made from the prefix and a counter: Кузнецов is second in the list and gets
        // "К-2".
        QCOMPARE(db.folder().stored("SELECT perTblNum FROM tblPersons WHERE perLastName = 'Кузнецов'").toString(),
                 "К-2");

        // The empty cell that matters is the division, the third one. The persons stay at 4, the
        // plant's two and the two imported before.
        QVERIFY(ImportFixtures::writeCsv(list, {ImportFixtures::csvLine("", "Орлов", "", "Слесарь")}));
        const Outcome refused = orvenctl(import, db.folder().path());
        QCOMPARE(refused.code, 1);
        QVERIFY(refused.err.startsWith("orvenctl: Пустых ячеек"));
        QCOMPARE(db.folder().stored("SELECT count(*) FROM tblPersons").toInt(), 4);
    }

    // A trial on a server tells the same figures as on a file, and leaves
    // every row of the server as it was; the import then adds them.
    void importStaffTrialOnAServer()
    {
        if (PgTestSchema::serverAddress().isEmpty())
            QSKIP(kNoTestServer);
        SmallPlant db;
        ServerSchema schema;
        // Puts the plant on the server with its ids, so the organization's id from the file is
        // good for the server as well.
        DatabaseCopy::copyContents(db.path(), schema.address());
        QTemporaryDir out;
        const QString list = out.filePath("staff.csv");
        QVERIFY(ImportFixtures::writeCsv(
            list,
            {ImportFixtures::csvLine("01.02.2020", "Сидоров Сидор Сидорович", "Склад", "Кладовщик"),
             ImportFixtures::csvLine("", "Кузнецов Олег Ильич", "Цех 1", "Слесарь")}));
        const QStringList import{"import", "staff", list, "--org", db.org(), "--db", schema.address()};
        const QMap<QString, QStringList> before = tableRows(schema.address());

        // The trial also asks for the default instructions, and 9 are announced. The real import
        // further down is run without that option and adds none.
        const Outcome trial = orvenctl(QStringList(import) << "--dry-run"
                                                           << "--default-instructions",
                                       db.folder().path());
        QCOMPARE(trial.err, QString());
        QCOMPARE(trial.code, 0);
        QCOMPARE(trial.out, "Будет добавлено: сотрудников 2, подразделений 1, профессий 1, инструктажей 9\n");
        // Compares every row of every table and not just the number of persons, so a division or
        // an instruction left behind by the trial would show too.
        QCOMPARE(tableRows(schema.address()), before);

        const Outcome done = orvenctl(import, db.folder().path());
        QCOMPARE(done.code, 0);
        QCOMPARE(done.out, "Добавлено: сотрудников 2, подразделений 1, профессий 1, инструктажей 0\n");
        QCOMPARE(tableRows(schema.address()).value("tblPersons").size(), before.value("tblPersons").size() + 2);
    }

    // A list imported again adds its persons and default instructions again,
    // as BaseKeep's "Добавить ещё раз"; --skip-existing adds only what the
    // organization does not have.
    void importStaffAgainAddsOrSkips()
    {
        SmallPlant db;
        QTemporaryDir out;
        const QString list = out.filePath("staff.csv");
        QVERIFY(ImportFixtures::writeCsv(
            list, {ImportFixtures::csvLine("01.02.2020", "Сидорова Анна Петровна", "Склад", "Кладовщик")}));
        const QStringList import
            = db.withDb({"import", "staff", list, "--org", db.org(), "--prefix", "К-", "--default-instructions"});
        // The first import adds Сидорова, her division and profession, and the default
        // instructions. The two runs after it are measured against this state.
        QCOMPARE(orvenctl(import, db.folder().path()).code, 0);

        const Outcome again = orvenctl(import, db.folder().path());
        // The person and the 9 instructions are added a second time, but the division and
        // profession are found by name and used again.
        QCOMPARE(again.out, "Добавлено: сотрудников 1, подразделений 0, профессий 0, инструктажей 9\n");
        QVERIFY(ImportFixtures::writeCsv(
            list,
            {ImportFixtures::csvLine("01.02.2020", "Сидорова Анна Петровна", "Склад", "Кладовщик"),
             ImportFixtures::csvLine("", "Алиев Рашид Гасан оглы", "Цех 9", "Слесарь")}));
        // Сидорова is passed over and Алиев is added. His division "Цех 9" is new, the profession
        // "Слесарь" is the plant's, and the default instructions are there already, hence 1, 1, 0
        // and 0.
        const Outcome skipped = orvenctl(QStringList(import) << "--skip-existing", db.folder().path());
        QCOMPARE(skipped.code, 0);
        QCOMPARE(skipped.out, "Добавлено: сотрудников 1, подразделений 1, профессий 0, инструктажей 0\n");
        // Two persons carry "К-1": the second import started its numbers from 1 again and added
        // Сидорова under the same one.
        QCOMPARE(db.folder().stored("SELECT count(*) FROM tblPersons WHERE perTblNum = 'К-1'").toInt(), 2);
        // A name of four words: what follows the surname and first name is kept whole as the
        // middle name, "Гасан оглы".
        QCOMPARE(db.folder()
                     .stored("SELECT perMiddleName || '|' || perSex FROM tblPersons WHERE perTblNum = 'К-2'")
                     .toString(),
                 "Гасан оглы|0");
    }

    // The commands one after another on the generated organization, as a
    // nightly job would run them.
    void everyCommandOnTheGeneratedOrganization()
    {
        ControlDatabase db;
        const QString org = QString::number(generateControlOrganization(db.path(), kControlSmall, kControlToday));
        const QString folder = db.folder().path();
        const Outcome text = orvenctl({"messages", "--db", db.path(), "--org", org}, folder);
        const Outcome json = orvenctl({"messages", "--db", db.path(), "--org", org, "--format", "json"}, folder);
        QCOMPARE(text.code, 0);
        const QStringList lines = text.out.split('\n', Qt::SkipEmptyParts);
        // The generated organization must give enough messages to make the comparison worth
        // something. It also guarantees that index 50 below exists.
        QVERIFY(lines.size() > 100);
        const QJsonArray messages = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(messages.size(), lines.size());
        for (const int i : {0, 50, int(lines.size()) - 1})
            QCOMPARE(messages[i]["text"].toString(), lines[i]);

        QTemporaryDir out;
        QCOMPARE(orvenctl({"backup", "--db", db.path(), "-o", out.filePath("night.arh")}, folder).code, 0);
        QCOMPARE(orvenctl({"compact", "--db", db.path()}, folder).code, 0);
        QCOMPARE(orvenctl({"check", "--db", db.path()}, folder).code, 0);
        QCOMPARE(orvenctl({"check", "--db", out.filePath("night.arh")}, folder).code, 0);
        // The messages read from the backup are the same text as those from the database, and the
        // last line asks again after compacting and restoring. Any row lost on the way that
        // affects a message would show.
        QCOMPARE(orvenctl({"messages", "--db", out.filePath("night.arh"), "--org", org}, folder).out, text.out);
        const Outcome restored = orvenctl({"restore", out.filePath("night.arh"), "--db", db.path()}, folder);
        QCOMPARE(restored.code, 0);
        QCOMPARE(orvenctl({"messages", "--db", db.path(), "--org", org}, folder).out, text.out);
    }

    // copy refuses, writing nothing, what it cannot do; {db} is the
    // database, {new} a file that does not exist.
    void copyRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        // Used in both directions below. The address cannot be reached either, so the message
        // about the password has to come before any attempt to connect.
        const QString withPassword = "host=/nonexistent-orven-folder dbname=orven password=secret";
        QTest::newRow("no target") << QStringList{"copy", "--from", "{db}"} << 2 << "--to";
        // A source of one space counts as empty and is wrong usage, not a file with an odd name.
        QTest::newRow("empty source") << QStringList{"copy", "--from", " ", "--to", "{new}"} << 2 << "--from";
        QTest::newRow("extra argument") << QStringList{"copy", "--from", "{db}", "--to", "{new}", "now"} << 2 << "copy";
        QTest::newRow("--db is not copy's") << QStringList{"copy", "--db", "{db}", "--to", "{new}"} << 2 << "db";
        QTest::newRow("missing source") << QStringList{"copy", "--from", "/nonexistent/orven.db", "--to", "{new}"} << 1
                                        << "Нет файла базы данных";
        QTest::newRow("existing target") << QStringList{"copy", "--from", "{db}", "--to", "{db}"} << 1
                                         << "уже существует";
        QTest::newRow("password in the target")
            << QStringList{"copy", "--from", "{db}", "--to", withPassword} << 1 << "содержит пароль";
        QTest::newRow("password in the source")
            << QStringList{"copy", "--from", withPassword, "--to", "{new}"} << 1 << "содержит пароль";
        // A space in an unquoted value breaks the connection string, so it cannot be parsed into
        // its parts. The refusal must still recognize that a password is in it and must not repeat
        // the text.
        QTest::newRow("malformed target with a password")
            << QStringList{"copy", "--from", "{db}", "--to", "host=/tmp dbname=orven password=not secret"} << 1
            << "есть пароль";
        QTest::newRow("unreachable target")
            << QStringList{"copy", "--from", "{db}", "--to", kUnreachable} << 1 << "Не удаётся подключиться";
        QTest::newRow("unreachable source")
            << QStringList{"copy", "--from", kUnreachable, "--to", "{new}"} << 1 << "Не удаётся подключиться";
    }
    void copyRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, error);
        SmallPlant db;
        QTemporaryDir out;
        const QString target = out.filePath("copy.db");
        // Puts the paths, which are known only now, in place of the marks in the data. The list is
        // changed in place, and arguments without a mark stay as they are.
        arguments.replaceInStrings("{db}", db.path()).replaceInStrings("{new}", target);
        const QByteArray before = ImportFixtures::readBytes(db.path());

        const Outcome outcome = orvenctl(arguments, db.folder().path());

        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.err.contains(error), qPrintable(outcome.err));
        // No message may show the password, not even the one about a string that could not be
        // parsed.
        QVERIFY(!outcome.err.contains("secret"));
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY(outcome.out.isEmpty());
        QCOMPARE(ImportFixtures::readBytes(db.path()), before);
        // Hidden files are listed too, because the unfinished target has a name that starts with a
        // dot.
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Into a new file made from the template: every row, counts printed.
    void copyIntoANewFile()
    {
        SmallPlant db;
        QTemporaryDir out;
        const QString target = out.filePath("copy.db");
        // What a killed copy left behind: its file under a temporary name and the journal.
        for (const QString leftover : {".copy.db.Ab12Cd", ".copy.db.Ab12Cd-journal"})
            QVERIFY(ImportFixtures::writeBytes(out.filePath(leftover), QByteArray(512, 'x')));

        const Outcome outcome = orvenctl({"copy", "--from", db.path(), "--to", target}, db.folder().path());

        QCOMPARE(outcome.code, 0);
        QVERIFY(outcome.err.isEmpty());
        const QMap<QString, QStringList> tables = tableRows(db.path());
        QCOMPARE(outcome.out, copyReport(tables));
        QVERIFY(outcome.out.contains("tblPersons 2\n"));
        QCOMPARE(tableRows(target), tables);
        // A single file is left: the new copy has its final name, and the two leftovers of an
        // earlier copy to the same target have been cleared away.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"copy.db"});

        const Outcome overview = orvenctl({"--help"}, db.folder().path());
        QVERIFY(overview.out.contains("  copy "));
        const Outcome help = orvenctl({"copy", "--help"}, db.folder().path());
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains("--from") && help.out.contains("--to"));
    }

    // A folder whose orven.ini names a server works on the server; the work
    // only a file allows is refused, naming the server's tool for it.
    void folderOnAServer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("tool");
        QTest::newRow("backup") << QStringList{"backup"} << "pg_dump -Fc";
        QTest::newRow("backup with --db") << QStringList{"backup", "--db", kUnreachable} << "pg_dump -Fc";
        QTest::newRow("compact") << QStringList{"compact"} << "vacuumdb --analyze";
        QTest::newRow("restore") << QStringList{"restore", "{copy}"} << "pg_restore";
        QTest::newRow("check") << QStringList{"check"} << "pg_amcheck";
    }
    // Every row is refused with code 1, and the message names the server's own tool. The folder
    // also holds a good database file, which must be neither used in the server's place nor
    // changed.
    void folderOnAServer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, tool);
        ProgramFolder folder;
        // The address leads nowhere, so a command that tried to connect first would report that
        // instead of naming the tool.
        writeServerSetting(folder, kUnreachable);
        const QString copy = folder.filePath("copy.arh");
        // The file to restore is a real database, so the refusal cannot be blamed on a missing or
        // damaged copy.
        QVERIFY(QFile::copy(folder.databasePath(), copy));
        const QByteArray before = ImportFixtures::readBytes(folder.databasePath());

        const Outcome outcome = orvenctl(arguments.replaceInStrings("{copy}", copy), folder.path());

        QCOMPARE(outcome.code, 1);
        QVERIFY2(outcome.err.contains(tool) && outcome.err.contains("сервере PostgreSQL"), qPrintable(outcome.err));
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY(outcome.out.isEmpty());
        QCOMPARE(ImportFixtures::readBytes(folder.databasePath()), before);
        QVERIFY(!QDir(folder.filePath("database/backups")).exists());
    }

    // File to server to file with every row; a server holding rows is
    // refused as a target; a folder set to the server works on it.
    void copyThroughAServer()
    {
        if (PgTestSchema::serverAddress().isEmpty())
            QSKIP(kNoTestServer);
        SmallPlant db;
        ServerSchema schema;
        QTemporaryDir out;
        const QString back = out.filePath("back.db");
        // Read once from the source. The rows on the server and those in the file made from it are
        // compared with this, so a value changed by either step is noticed.
        const QMap<QString, QStringList> tables = tableRows(db.path());

        const Outcome there = orvenctl({"copy", "--from", db.path(), "--to", schema.address()}, db.folder().path());
        QCOMPARE(there.code, 0);
        QCOMPARE(there.out, copyReport(tables));
        QCOMPARE(tableRows(schema.address()), tables);
        // The server now holds rows, so the same copy is refused, and the rows there are neither
        // doubled nor replaced.
        const Outcome again = orvenctl({"copy", "--from", db.path(), "--to", schema.address()}, db.folder().path());
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.contains("не пуста"), qPrintable(again.err));
        QCOMPARE(tableRows(schema.address()), tables);
        const Outcome home = orvenctl({"copy", "--from", schema.address(), "--to", back}, db.folder().path());
        QCOMPARE(home.code, 0);
        QCOMPARE(home.out, copyReport(tables));
        QCOMPARE(tableRows(back), tables);

        // A folder without a file, set to the server, works on the server:
        // the same messages and control table as the file gives.
        ProgramFolder serverFolder(ProgramFolder::Database::TemplateOnly);
        writeServerSetting(serverFolder, schema.address());
        // "No such organization" is an answer from the data, so it shows that the command reached
        // the server and did not stop at the missing file.
        const Outcome missing = orvenctl({"messages", "--org", "999"}, serverFolder.path());
        QCOMPARE(missing.code, 1);
        QVERIFY2(missing.err.contains("Нет организации"), qPrintable(missing.err));
        const Outcome messages = orvenctl({"messages", "--org", db.org()}, serverFolder.path());
        QCOMPARE(messages.code, 0);
        QCOMPARE(messages.out.split('\n', Qt::SkipEmptyParts), kSmallPlantMessages);
        const QString fromFile = out.filePath("file.csv");
        const QString fromServer = out.filePath("server.csv");
        QCOMPARE(orvenctl(db.withDb({"export", "control", "--org", db.org(), "--format", "csv", "-o", fromFile}),
                          db.folder().path())
                     .code,
                 0);
        QCOMPARE(orvenctl({"export", "control", "--org", db.org(), "--format", "csv", "-o", fromServer},
                          serverFolder.path())
                     .code,
                 0);
        // The order of the rows, the dates and the quoting have to be the same from either kind of
        // database, so the two files are compared as bytes.
        QCOMPARE(ImportFixtures::readBytes(fromServer), ImportFixtures::readBytes(fromFile));
    }

    // The program itself: its exit code reaches the shell, and redirected
    // stdout and stderr get UTF-8 whatever the system's code page; an
    // argument the ANSI code page lacks ("✓") arrives whole. (On a Windows
    // console it writes through WriteConsoleW instead, which needs a console
    // that a test does not have.)
    void theExecutableEndsWithTheCodeAndWritesUtf8_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("out"); // the first line on stdout
        QTest::addColumn<QByteArray>("err"); // the first line on stderr
        QTest::newRow("help") << QStringList{"--help"} << 0
                              << QString("Использование: orvenctl КОМАНДА [ПАРАМЕТРЫ]").toUtf8() << QByteArray();
        QTest::newRow("unknown command")
            << QStringList{"Ёлка✓"} << 2 << QByteArray()
            << QString("orvenctl: неизвестная команда \"Ёлка✓\" (orvenctl --help)").toUtf8();
    }
    // Starts the built program as a separate process, which the other tests do not do, and reads
    // what it writes as raw bytes, so that the encoding is checked as well as the text.
    void theExecutableEndsWithTheCodeAndWritesUtf8()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        ProgramFolder folder;
        QProcess process;
        // The path of the program comes from the build as a macro. The database is named
        // explicitly, so the program does not depend on the folder it lies in.
        process.start(QStringLiteral(ORVENCTL_PROGRAM), arguments << "--db" << folder.databasePath());
        // Also false when the program could not be started, so the exit code below is read from a
        // process that did run. The limit is 30 seconds.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), code);
        // One line of each stream is compared, as the help goes on for many more. Where a row
        // expects an empty array, nothing may come before the first line end.
        QCOMPARE(firstLine(process.readAllStandardOutput()), out);
        QCOMPARE(firstLine(process.readAllStandardError()), err);
    }
};

// Runs without a graphical application object, since a command line program and its test need no
// display.
QTEST_GUILESS_MAIN(TestOrvenctl)
#include "tst_orvenctl.moc"
