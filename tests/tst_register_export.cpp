// The file for the register of trained persons: what it holds against the
// database, read independently; its form against the register's schema,
// checked by xmllint; the records the check holds back; the split at 5,000.

#include "data/apperror.h"
#include "data/conventions.h"
#include "filesizelimit.h"
#include "hostcommand.h"
#include "protocols/registernumbers.h"
#include "protocols/registerrecords.h"
#include "protocols/registerxml.h"
#include "testdatabases.h"
#include "tst_orvenctl_run.h"
#include "tst_register_fixture.h"
#include "windows1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Orven02;
using namespace RegisterFixture;

namespace {

// What the database holds for the complete records, read here with a
// query of its own: the protocols of organization 1 in January that are
// executed and whose instruction has a programme, of persons with a number.
QList<Fields> expectedRecords(const TestDatabase &db)
{
    // Commission members are left out by itprComMember = 0, and a profession given in the protocol
    // goes before the person's own. COALESCE turns missing values into empty strings, which the
    // loop below tests for. The date is cast so that its text is a whole number for toLongLong.
    // The order, by date and then by row key, is part of the expectation, as the lists are
    // compared in sequence.
    const QStringList rows = db.rows(
        "SELECT p.prtID, s.perID, s.perLastName, s.perFirstName, COALESCE(s.perMiddleName, ''), "
        "COALESCE(s.perSnils, ''), COALESCE(s.perForeignSnils, ''), COALESCE(s.perCitizenship, ''), "
        "COALESCE(i.itprProf, f.prfTitle), o.orgInn, o.orgLongName, i.itprResult, n.insRegisterProgram, CAST(p.prtDate "
        "AS INTEGER), "
        "p.prtNum "
        "FROM tblItemsProtocols i, tblProtocols p, tblPersons s, tblOrganizations o, tblInstructions n, "
        "tblProfessions f WHERE i.itprIDProtocol = p.prtID AND i.itprIDPerson = s.perID AND o.orgID = p.prtOrgID "
        "AND n.insID = p.prtInstr AND f.prfID = s.perProfessionID AND i.itprComMember = 0 AND p.prtOrgID = 1 "
        "AND p.prtStatus = 'Исполнен' AND n.insRegisterProgram IS NOT NULL AND o.orgInn IS NOT NULL "
        "AND (s.perSnils IS NOT NULL OR s.perForeignSnils IS NOT NULL) AND p.prtDate BETWEEN ?1 AND ?2 "
        "ORDER BY p.prtDate, i.itprID",
        {Conventions::dayNumberFromText("01.01.2024"), Conventions::dayNumberFromText("31.01.2024")});
    // Only the programmes used by the expected records are listed. A fixture with another
    // programme needs its title here, or the expected title is empty.
    const QMap<QString, QString> programTitles{
        {"1", "Оказание первой помощи пострадавшим"},
        {"3", "Общие вопросы охраны труда и функционирования системы управления охраной труда"}};
    QList<Fields> records;
    for (const QString &row : rows) {
        // A row comes as one text with its columns joined by "|", here 15 of them, v[0] to v[14]
        // in SELECT order. Changing the query moves these indexes, and no value in the fixture may
        // contain the separator.
        const QStringList v = row.split('|');
        Fields f;
        f["@outerId"] = QString("p%1-%2").arg(v[0], v[1]);
        f["Worker/LastName"] = v[2];
        f["Worker/FirstName"] = v[3];
        // The middle name is expected even when it is empty, while the numbers and the citizenship
        // below get a key only when they have a value. The records in the file are compared with
        // exactly this set of keys.
        f["Worker/MiddleName"] = v[4];
        if (!v[5].isEmpty())
            f["Worker/Snils"] = v[5];
        if (!v[6].isEmpty()) {
            f["Worker/IsForeignSnils"] = "1";
            f["Worker/ForeignSnils"] = v[6];
        }
        if (!v[7].isEmpty())
            f["Worker/Citizenship"] = v[7];
        f["Worker/Position"] = v[8];
        // Employer and training organization are the same row of tblOrganizations, so its number
        // and name are expected twice in each record.
        f["Worker/EmployerInn"] = v[9];
        f["Worker/EmployerTitle"] = v[10];
        f["Organization/Inn"] = v[9];
        f["Organization/Title"] = v[10];
        // Only the exact word "Сдано" counts as passed; any other result, an empty one included,
        // is expected as 0.
        f["Test@isPassed"] = v[11] == "Сдано" ? "1" : "0";
        f["Test@learnProgramId"] = v[12];
        f["Test/Date"] = Conventions::dateFromDayNumber(v[13].toLongLong()).toString("yyyy-MM-dd");
        f["Test/ProtocolNumber"] = v[14];
        f["Test/LearnProgramTitle"] = programTitles.value(v[12]);
        records << f;
    }
    return records;
}

// A finished run with exit code 0 gives an empty string. Otherwise the text is what xmllint wrote
// to its error stream, so that the callers can show it in their failure message. REGISTER_XSD, the
// path of the schema, is a macro set outside this file.
QString validationErrors(const QString &path)
{
    const HostCommandResult run
        = runHostCommand("xmllint", {"--noout", "--schema", hostPath(QStringLiteral(REGISTER_XSD)), hostPath(path)});
    if (run.finished && run.exitCode == 0)
        return {};
    return QString::fromUtf8(run.standardError);
}

// QVERIFY returns without a value, so this has to be a void function. A failed open marks the test
// as failed but leaves only this helper; the calling test goes on. The file is closed when it goes
// out of scope, before the caller reads it.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The register's numbers of the protocol rows of organization 1, "person|number", in key order.
QStringList registerNumbers(const TestDatabase &db)
{
    // Each row reads "protocol|person|number", such as "1|2|Р-0002". The query does not filter by
    // organization, so a number written to a row of another one would show up in the comparison as
    // well.
    return db.rows("SELECT itprIDProtocol, itprIDPerson, itprRegisterNum FROM tblItemsProtocols "
                   "WHERE itprRegisterNum IS NOT NULL ORDER BY itprID");
}

QStringList outerIds(const QList<RegisterRecord> &records)
{
    QStringList ids;
    for (const RegisterRecord &record : records)
        ids << record.outerId;
    return ids;
}

} // namespace

// Each test fills a database of its own with fillOrganization, so no test sees the rows or numbers
// another has written. The tests with driver rows are repeated for each database driver; the
// others use SQLite only.
class TestRegisterExport : public QObject {
    Q_OBJECT

private slots:
    void fileValidatesAndHoldsTheDatabase_data() { TestDatabase::addDriverRows(); }
    void fileValidatesAndHoldsTheDatabase()
    {
        QFETCH_TEST_DATABASE(db, fillOrganization);
        const QList<RegisterRecord> good = RegisterRecords::complete(RegisterRecords::read(db.address(), 1, kJanuary));
        QTemporaryDir dir;
        const QString path = dir.filePath("реестр.xml");

        // Up to 5,000 records go into one file, which keeps the name it was given; the list of
        // paths returned then holds just that name.
        QCOMPARE(RegisterXml::write(path, good), QStringList{path});

        const QString errors = validationErrors(path);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        const QList<Fields> expected = expectedRecords(db);
        // The count keeps the comparison from passing on two empty lists, should the fixture or
        // the query stop matching. The four are p1-1, p1-2, p1-3 and p2-1.
        QCOMPARE(expected.size(), 4);
        QCOMPARE(recordsInFile(path), expected);
    }

    // Each incomplete record is held back with its reasons, and only those.
    void checkListsExactlyTheIncompleteRecords()
    {
        TestDatabase db("sqlite", fillOrganization);
        QMap<QString, QStringList> problems;
        // read returns complete and incomplete records alike, and only those with problems enter
        // the map. A sound record reported by mistake would thus appear as an extra key and fail
        // the comparison.
        for (const RegisterRecord &record : RegisterRecords::read(db.address(), 1, kJanuary))
            if (!record.problems().isEmpty())
                problems[record.outerId] = record.problems();
        QCOMPARE(problems,
                 (QMap<QString, QStringList>{
                     {"p1-4", {"не указаны ни СНИЛС, ни номер иностранного работника"}},
                     {"p3-1", {"у инструктажа не указана программа в реестре"}},
                     {"p4-1", {"протокол не в статусе \"Исполнен\""}},
                 }));
        // The missing number belongs to the organization, not to the person, so it needs a second
        // organization: in the first one it would make every record incomplete.
        const QList<RegisterRecord> other = RegisterRecords::read(db.address(), 2, kJanuary);
        QCOMPARE(outerIds(other), QStringList{"p5-5"});
        QCOMPARE(other.first().problems(), QStringList{"у организации не указан ИНН"});
    }

    void selectionChoosesTheProtocols_data()
    {
        QTest::addColumn<qint64>("protocol");
        QTest::addColumn<qint64>("instruction");
        QTest::addColumn<QStringList>("ids");
        // Zero means no choice by that field. The selection does not judge completeness: p1-4,
        // p3-1 and p4-1 are returned although the check holds them back later.
        QTest::newRow("one protocol") << qint64(2) << qint64(0) << QStringList{"p2-1"};
        QTest::newRow("a briefing's protocol") << qint64(8) << qint64(0) << QStringList{};
        QTest::newRow("period, one instruction")
            << qint64(0) << qint64(1) << QStringList{"p1-1", "p1-2", "p1-3", "p1-4", "p4-1"};
        QTest::newRow("period, all") << qint64(0) << qint64(0)
                                     << QStringList{"p1-1", "p1-2", "p1-3", "p1-4", "p2-1", "p3-1", "p4-1"};
    }
    void selectionChoosesTheProtocols()
    {
        QFETCH(qint64, protocol);
        QFETCH(qint64, instruction);
        QFETCH(QStringList, ids);
        TestDatabase db("sqlite", fillOrganization);
        const RegisterSelection selection{protocol, kJanuary.from, kJanuary.to, instruction};
        QCOMPARE(outerIds(RegisterRecords::read(db.address(), 1, selection)), ids);
    }

    // 5,001 persons take two files of 5,000 and 1, each valid.
    void moreThanFiveThousandMakeTwoFiles()
    {
        TestDatabase db("sqlite", [](const QString &file) {
            fillOrganization(file);
            // The recursive query counts i from 1 to 5001 and gives the persons the keys 101 to
            // 5101. The second statement finds them again by perID > 100, so the persons of the
            // fixture must keep keys up to 100. The foreign number makes each record complete
            // without a СНИЛС.
            TestDatabase::execAt(file,
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5001) "
                                 "INSERT INTO tblPersons (perID, perOrgID, perLastName, perFirstName, perProfessionID, "
                                 "perForeignSnils) SELECT 100 + i, 1, 'Работник', 'Номер' || i, 1, 'F-' || i FROM n");
            TestDatabase::execAt(file,
                                 "INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, "
                                 "itprComMember, itprProf, itprResult) "
                                 "SELECT 2, perID, 1, 0, 'Слесарь', 'Сдано' FROM tblPersons WHERE perID > 100");
        });
        // With a protocol given, the dates can stay empty: the protocol alone decides which rows
        // are read.
        const RegisterSelection secondProtocol{2, {}, {}, 0};
        const QList<RegisterRecord> records = RegisterRecords::read(db.address(), 1, secondProtocol);
        QCOMPARE(records.size(), 5002); // Иванов and the 5,001
        QTemporaryDir dir;

        // mid(1) drops Иванов, whose row is older and therefore comes first, and leaves 5,001
        // records, one more than a file takes. When there are several files, a number goes before
        // the extension of each name.
        const QStringList files = RegisterXml::write(dir.filePath("реестр.xml"), records.mid(1));

        QCOMPARE(files, (QStringList{dir.filePath("реестр-1.xml"), dir.filePath("реестр-2.xml")}));
        QCOMPARE(recordsInFile(files.at(0)).size(), 5000);
        const QList<Fields> last = recordsInFile(files.at(1));
        QCOMPARE(last.size(), 1);
        // The last person inserted is the single record of the second file, so the split keeps the
        // order and loses nobody at the boundary.
        QCOMPARE(last.first().value("Worker/ForeignSnils"), QString("F-5001"));
        for (const QString &file : files) {
            const QString errors = validationErrors(file);
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
    }

    // The numbers land on the rows of the right person, protocol and date,
    // by СНИЛС or foreign number, from a CSV in either encoding or from the
    // register's XML listing; what matches no row, or several, is listed.
    void numbersReadBackLandOnTheirRows_data()
    {
        TestDatabase::addDriverColumn();
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        const QString csv = "СНИЛС;Дата;Протокол;Номер\r\n"
                            "112-233-445 95;10.01.2024;12-ОТ;Р-0001\r\n"
                            "UZ-778899;2024-01-10;12-ОТ;Р-0002\r\n"
                            "112-233-445 95;11.01.2024;13;Р-0003\r\n"
                            "112-233-445 95;11.01.2024;12-ОТ;Р-0004\r\n" // wrong date
                            "01610339600;10.01.2024;1;Р-0005\r\n"; // another organization's
        // The first date carries a time and the first СНИЛС has no separators, while the second
        // record has it the other way round; both must match. The third names a person who has no
        // row in protocol 13.
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfRegistryRecord>"
                               "<RegistryRecord><baseNo>Р-0001</baseNo><Worker><Snils>11223344595</Snils></Worker>"
                               "<Test><Date>2024-01-10T00:00:00</Date><ProtocolNumber>12-ОТ</ProtocolNumber></Test>"
                               "</RegistryRecord>"
                               "<RegistryRecord><baseNo>Р-0003</baseNo><Worker><Snils>112-233-445 95</Snils></Worker>"
                               "<Test><Date>2024-01-11</Date><ProtocolNumber>13</ProtocolNumber></Test>"
                               "</RegistryRecord>"
                               "<RegistryRecord><baseNo>Р-0009</baseNo><Worker><Snils>05023431600</Snils></Worker>"
                               "<Test><Date>2024-01-11</Date><ProtocolNumber>13</ProtocolNumber></Test>"
                               "</RegistryRecord></ArrayOfRegistryRecord>";
        for (const QString &driver : TestDatabase::drivers()) {
            QTest::addRow("%s, CSV in UTF-8", qPrintable(driver)) << driver << "n.csv" << csv.toUtf8();
            // The same text in both encodings has to give the same result, so the reader must tell
            // them apart from the bytes alone: the file name is n.csv in both rows.
            QTest::addRow("%s, CSV in Windows-1251", qPrintable(driver)) << driver << "n.csv" << toWindows1251(csv);
            QTest::addRow("%s, XML", qPrintable(driver)) << driver << "n.xml" << xml;
        }
    }
    void numbersReadBackLandOnTheirRows()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH_TEST_DATABASE(db, fillOrganization);
        QTemporaryDir dir;
        writeBytes(dir.filePath(fileName), bytes);

        // Reading the file and writing to the database are separate steps. The organization is
        // passed only to the second, which is why a number for another organization's person is
        // read without complaint and then listed as unmatched.
        const RegisterNumbersResult result
            = RegisterNumbers::apply(db.address(), 1, RegisterNumbers::read(dir.filePath(fileName)));

        // The XML holds no record with a foreign number, so it fills two rows where the CSV fills
        // three. It also has no lines to point at: its messages count records ("запись 3")
        // instead.
        if (fileName.endsWith(".xml")) {
            QCOMPARE(registerNumbers(db), (QStringList{"1|1|Р-0001", "2|1|Р-0003"}));
            QCOMPARE(result.filled, 2);
            QCOMPARE(result.unmatched,
                     QStringList{"запись 3: 05023431600, протокол № 13 от 11.01.2024, номер Р-0009 - не найдена"});
        } else {
            QCOMPARE(registerNumbers(db), (QStringList{"1|1|Р-0001", "1|2|Р-0002", "2|1|Р-0003"}));
            QCOMPARE(result.filled, 3);
            // The messages give the СНИЛС as bare digits and the date as day, month and year,
            // whatever form the file used. An unmatched line does not stop the others: three
            // numbers are still filled in.
            QCOMPARE(result.unmatched,
                     (QStringList{"строка 5: 11223344595, протокол № 12-ОТ от 11.01.2024, номер Р-0004 - не найдена",
                                  "строка 6: 01610339600, протокол № 1 от 10.01.2024, номер Р-0005 - не найдена"}));
        }
    }

    // orvenctl writes the period's complete records, names the file on
    // stdout and the records held back on stderr.
    void orvenctlExportsThePeriod()
    {
        TestDatabase db("sqlite", fillOrganization);
        QTemporaryDir dir;
        const QString path = dir.filePath("реестр.xml");

        // The two dates are written in different forms on purpose, as the command accepts both.
        const Outcome outcome = orvenctl({"export", "register", "--db", db.address(), "--org", "1", "--from",
                                          "2024-01-01", "--to", "31.01.2024", "-o", path},
                                         db.folder().path());

        // Records held back do not make the run fail: the code is 0 and the complete ones are
        // written. stdout must hold the path and nothing else, so that a script can use it.
        QCOMPARE(outcome.code, 0);
        QCOMPARE(outcome.out, QDir::toNativeSeparators(path) + "\n");
        QVERIFY2(outcome.err.startsWith("Неполных записей: 3 из 7.\n"), qPrintable(outcome.err));
        QStringList ids;
        for (const Fields &record : recordsInFile(path))
            ids << record.value("@outerId");
        QCOMPARE(ids, (QStringList{"p1-1", "p1-2", "p1-3", "p2-1"}));

        // The second run writes to the same path. A single record afterwards shows that the file
        // was replaced, not added to. Instruction 2 has no incomplete records in the period, so
        // stderr stays empty.
        const Outcome firstAid = orvenctl({"export", "register", "--db", db.address(), "--org", "1", "--from",
                                           "2024-01-01", "--to", "2024-01-31", "--instruction", "2", "-o", path},
                                          db.folder().path());
        QCOMPARE(firstAid.code, 0);
        QCOMPARE(firstAid.err, QString());
        QCOMPARE(recordsInFile(path).size(), 1);
    }

    // However many are held back, stderr names every one.
    void orvenctlNamesEveryIncompleteRecord()
    {
        TestDatabase db("sqlite", fillOrganization);
        // The crowd brings 40 more incomplete records to the 3 of the fixture, which makes 43. The
        // total rises from 7 to 48, so one of the added records is complete.
        addCrowdProtocol(db, 40);
        QTemporaryDir dir;

        const Outcome outcome = orvenctl({"export", "register", "--db", db.address(), "--org", "1", "--from",
                                          "2024-01-01", "--to", "2024-01-31", "-o", dir.filePath("реестр.xml")},
                                         db.folder().path());

        QCOMPARE(outcome.code, 0);
        // The trailing line break is trimmed first; otherwise split would add an empty last line
        // and the count would be 45 instead of 44.
        const QStringList lines = outcome.err.trimmed().split('\n');
        QCOMPARE(lines.size(), 1 + 43);
        QCOMPARE(lines.first(), QString("Неполных записей: 43 из 48."));
        QCOMPARE(lines.last(),
                 QString("Работник 40 Тестович, протокол № 17 от 20.01.2024: "
                         "не указаны ни СНИЛС, ни номер иностранного работника"));
    }

    void orvenctlRefusesWhatItCannotWrite_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("told");
        // Code 2 stands for arguments that cannot be used, code 1 for a valid request that yields
        // nothing to write. The last two rows differ in the reason: on 12 and 13 January there are
        // records but none is complete, and in 2025 there are none at all.
        QTest::newRow("no period") << QStringList{"--to", "2024-01-31"} << 2 << "нужны --from и --to";
        QTest::newRow("not a date") << QStringList{"--from", "32.01.2024", "--to", "2024-01-31"} << 2
                                    << "--from: дата ГГГГ-ММ-ДД или ДД.ММ.ГГГГ, а не \"32.01.2024\"";
        QTest::newRow("nothing complete") << QStringList{"--from", "2024-01-12", "--to", "2024-01-13"} << 1
                                          << "Полных записей нет: файл не записан.";
        QTest::newRow("no protocols") << QStringList{"--from", "2025-01-01", "--to", "2025-01-31"} << 1
                                      << "Нет проверяемых в протоколах периода.";
    }
    void orvenctlRefusesWhatItCannotWrite()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, told);
        TestDatabase db("sqlite", fillOrganization);
        QTemporaryDir dir;
        // The arguments of the row are added to a common start that already names the database,
        // the organization and the output file, so only what the row says about the period can be
        // the cause of the refusal.
        const Outcome outcome = orvenctl(
            QStringList{"export", "register", "--db", db.address(), "--org", "1", "-o", dir.filePath("r.xml")}
                << arguments,
            db.folder().path());
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.err.contains(told), qPrintable(outcome.err));
        // A refusal must not leave an empty or partial file behind, whichever of the two codes it
        // ends with.
        QVERIFY(!QFile::exists(dir.filePath("r.xml")));
    }

    // A file that cannot be written (the disk full) leaves the one there as
    // it was, and the error names it.
    void failedWriteKeepsThePreviousFile()
    {
        // The full disk is imitated by a limit on file size, so the test is skipped where the
        // platform offers none.
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        TestDatabase db("sqlite", fillOrganization);
        QTemporaryDir dir;
        const QString path = dir.filePath("реестр.xml");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const QList<RegisterRecord> good = RegisterRecords::complete(RegisterRecords::read(db.address(), 1, kJanuary));

        QString error;
        try {
            // The limit of 100 bytes is below the size of the export, so the write breaks off
            // partway. It is declared inside the try block to keep it away from the checks after
            // it.
            const FileSizeLimit fullDisk(100);
            RegisterXml::write(path, good);
        } catch (const AppError &refused) {
            error = refused.text();
        }

        // If write raised nothing, the error would still be empty and this check would fail, so no
        // separate test for the exception is needed.
        QVERIFY2(error.startsWith(QString("Не удалось записать файл \"%1\": ").arg(path)), qPrintable(error));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The old content must be there in full. That holds only if the target is not opened for
        // writing before the new content is complete.
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
};

// The application object is created without a window system, so the export tests need no display.
QTEST_GUILESS_MAIN(TestRegisterExport)
#include "tst_register_export.moc"
