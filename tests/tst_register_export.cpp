// The file for the register of trained persons: what it holds against the
// database, read independently; its form against the register's schema,
// checked by xmllint; the records the check holds back; the split at 5,000.

#include "data/apperror.h"
#include "data/conventions.h"
#include "filesizelimit.h"
#include "hostcommand.h"
#include "protocols/registerrecords.h"
#include "protocols/registerxml.h"
#include "testdatabases.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Orven02;

namespace {

using Fields = QMap<QString, QString>; // "Worker/Snils" -> its text, "Test@isPassed" -> the attribute

const QString kRegisterDate = QStringLiteral("10.01.2024");

// One organization of a few persons and protocols, with every case the
// register's file tells apart: a foreign worker, a failed test, a name
// that needs escaping, and the four kinds of incomplete record.
void fillOrganization(const QString &file)
{
    auto exec = [&file](const QString &sql, const QVariantList &params = {}) {
        TestDatabase::execAt(file, sql, params);
    };
    exec("INSERT INTO tblOrganizations (orgID, orgShortName, orgLongName, orgInn, orgCurent) VALUES "
         "(1, 'Север', 'ООО \"Север & <Юг>\"', '7707083893', 1), (2, 'Без ИНН', NULL, NULL, 0)");
    exec("INSERT INTO tblProfessions (prfID, prfTitle) VALUES (1, 'Слесарь'), (2, 'Мастер участка')");
    exec("INSERT INTO tblInstructions (insID, insOrgID, insTitle, insPeriod, insKind, insRegisterProgram) VALUES "
         "(1, 1, 'Программа А', 1095, 'training', 3), (2, 1, 'Первая помощь', 1095, 'training', 1), "
         "(3, 1, 'Без программы', 365, 'training', NULL), (4, 2, 'Программа А', 1095, 'training', 3)");
    exec("INSERT INTO tblPersons (perID, perOrgID, perLastName, perFirstName, perMiddleName, perProfessionID, "
         "perSnils, perCitizenship, perForeignSnils) VALUES "
         "(1, 1, 'Иванов', 'Иван', 'Иванович', 1, '11223344595', NULL, NULL), "
         "(2, 1, 'Каримов', 'Рустам', NULL, 1, NULL, 'Республика Узбекистан', 'UZ-778899'), "
         "(3, 1, 'О''Коннор', 'Анна <Мария>', 'Петровна', 2, '05023431600', NULL, NULL), "
         "(4, 1, 'Без', 'Номера', 'Никакого', 1, NULL, NULL, NULL), "
         "(5, 2, 'Чужой', 'Пётр', 'Ильич', 1, '01610339600', NULL, NULL)");
    const auto protocol = [&](int id, int org, const char *number, const char *date, int instruction,
                              const char *status) {
        exec("INSERT INTO tblProtocols (prtID, prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)",
             {id, org, number, Conventions::dayNumberFromText(date), status, instruction});
    };
    protocol(1, 1, "12-ОТ", "10.01.2024", 1, "Исполнен");
    protocol(2, 1, "13", "11.01.2024", 2, "Исполнен");
    protocol(3, 1, "14", "12.01.2024", 3, "Исполнен");
    protocol(4, 1, "15", "13.01.2024", 1, "Запланирован");
    protocol(5, 2, "1", "10.01.2024", 4, "Исполнен");
    protocol(6, 1, "16", "01.03.2024", 1, "Исполнен"); // outside the period
    const auto item = [&](int protocolID, int person, bool member, const QVariant &profession, const char *result) {
        exec("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, itprProf, "
             "itprResult) VALUES (?1, ?2, 1, ?3, ?4, ?5)",
             {protocolID, person, member ? 1 : 0, profession, result});
    };
    item(1, 1, false, "Слесарь", "Сдано");
    item(1, 2, false, "Слесарь", "Не сдано");
    item(1, 3, false, QVariant(), "Сдано"); // the person's profession stands in
    item(1, 4, false, "Слесарь", "Сдано");
    item(1, 3, true, "Мастер", ""); // the commission sends nothing
    item(2, 1, false, "Слесарь", "Сдано");
    item(3, 1, false, "Слесарь", "Сдано");
    item(4, 1, false, "Слесарь", "Сдано");
    item(5, 5, false, "Слесарь", "Сдано");
    item(6, 1, false, "Слесарь", "Сдано");
}

const RegisterSelection kJanuary{0, QDate(2024, 1, 1), QDate(2024, 1, 31), 0};

// What the database holds for the complete records, read here with a
// query of its own: the protocols of organization 1 in January that are
// executed and whose instruction has a programme, of persons with a number.
QList<Fields> expectedRecords(const TestDatabase &db)
{
    const QStringList rows = db.rows(
        "SELECT p.prtID, s.perID, s.perLastName, s.perFirstName, IFNULL(s.perMiddleName, ''), "
        "IFNULL(s.perSnils, ''), IFNULL(s.perForeignSnils, ''), IFNULL(s.perCitizenship, ''), "
        "IFNULL(i.itprProf, f.prfTitle), o.orgInn, o.orgLongName, i.itprResult, n.insRegisterProgram, CAST(p.prtDate AS INTEGER), "
        "p.prtNum "
        "FROM tblItemsProtocols i, tblProtocols p, tblPersons s, tblOrganizations o, tblInstructions n, "
        "tblProfessions f WHERE i.itprIDProtocol = p.prtID AND i.itprIDPerson = s.perID AND o.orgID = p.prtOrgID "
        "AND n.insID = p.prtInstr AND f.prfID = s.perProfessionID AND i.itprComMember = 0 AND p.prtOrgID = 1 "
        "AND p.prtStatus = 'Исполнен' AND n.insRegisterProgram IS NOT NULL AND o.orgInn IS NOT NULL "
        "AND (s.perSnils IS NOT NULL OR s.perForeignSnils IS NOT NULL) AND p.prtDate BETWEEN ?1 AND ?2 "
        "ORDER BY p.prtDate, i.itprID",
        {Conventions::dayNumberFromText("01.01.2024"), Conventions::dayNumberFromText("31.01.2024")});
    const QMap<QString, QString> programTitles{
        {"1", "Оказание первой помощи пострадавшим"},
        {"3", "Общие вопросы охраны труда и функционирования системы управления охраной труда"}};
    QList<Fields> records;
    for (const QString &row : rows) {
        const QStringList v = row.split('|');
        Fields f;
        f["@outerId"] = QString("p%1-%2").arg(v[0], v[1]);
        f["Worker/LastName"] = v[2];
        f["Worker/FirstName"] = v[3];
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
        f["Worker/EmployerInn"] = v[9];
        f["Worker/EmployerTitle"] = v[10];
        f["Organization/Inn"] = v[9];
        f["Organization/Title"] = v[10];
        f["Test@isPassed"] = v[11] == "Сдано" ? "1" : "0";
        f["Test@learnProgramId"] = v[12];
        f["Test/Date"] = Conventions::dateFromDayNumber(v[13].toLongLong()).toString("yyyy-MM-dd");
        f["Test/ProtocolNumber"] = v[14];
        f["Test/LearnProgramTitle"] = programTitles.value(v[12]);
        records << f;
    }
    return records;
}

// The records of a written file, every element's text and attribute by its path.
QList<Fields> recordsInFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<Fields> records;
    QStringList parents;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (name == "RegistryRecord") {
                records.append(Fields());
                parents.clear();
            } else if (!records.isEmpty()) {
                parents << name;
            }
            const QString at = parents.isEmpty() ? QString() : parents.join('/');
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                records.last()[at + '@' + attribute.name().toString()] = attribute.value().toString();
            if (parents.size() == 2)
                records.last()[at] = xml.readElementText(), parents.removeLast();
        } else if (xml.isEndElement() && !parents.isEmpty()) {
            parents.removeLast();
        }
    }
    return xml.hasError() ? QList<Fields>{{{"error", xml.errorString()}}} : records;
}

QString validationErrors(const QString &path)
{
    const HostCommandResult run = runHostCommand(
        "xmllint", {"--noout", "--schema", hostPath(QStringLiteral(REGISTER_XSD)), hostPath(path)});
    if (run.finished && run.exitCode == 0)
        return {};
    return QString::fromUtf8(run.standardError);
}

QStringList outerIds(const QList<RegisterRecord> &records)
{
    QStringList ids;
    for (const RegisterRecord &record : records)
        ids << record.outerId;
    return ids;
}

} // namespace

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

        QCOMPARE(RegisterXml::write(path, good), QStringList{path});

        const QString errors = validationErrors(path);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        const QList<Fields> expected = expectedRecords(db);
        QCOMPARE(expected.size(), 4);
        QCOMPARE(recordsInFile(path), expected);
    }

    // Each incomplete record is held back with its reasons, and only those.
    void checkListsExactlyTheIncompleteRecords()
    {
        TestDatabase db("sqlite", fillOrganization);
        QMap<QString, QStringList> problems;
        for (const RegisterRecord &record : RegisterRecords::read(db.address(), 1, kJanuary))
            if (!record.problems().isEmpty())
                problems[record.outerId] = record.problems();
        QCOMPARE(problems,
                 (QMap<QString, QStringList>{
                     {"p1-4", {"не указаны ни СНИЛС, ни номер иностранного работника"}},
                     {"p3-1", {"у инструктажа не указана программа в реестре"}},
                     {"p4-1", {"протокол не в статусе \"Исполнен\""}},
                 }));
        const QList<RegisterRecord> other = RegisterRecords::read(db.address(), 2, kJanuary);
        QCOMPARE(outerIds(other), QStringList{"p5-5"});
        QCOMPARE(other.first().problems(), QStringList{"у организации не указан ИНН"});
    }

    void selectionChoosesTheProtocols_data()
    {
        QTest::addColumn<qint64>("protocol");
        QTest::addColumn<qint64>("instruction");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("one protocol") << qint64(2) << qint64(0) << QStringList{"p2-1"};
        QTest::newRow("period, one instruction") << qint64(0) << qint64(1)
                                                 << QStringList{"p1-1", "p1-2", "p1-3", "p1-4", "p4-1"};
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
            TestDatabase::execAt(file,
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5001) "
                                 "INSERT INTO tblPersons (perID, perOrgID, perLastName, perFirstName, perProfessionID, "
                                 "perForeignSnils) SELECT 100 + i, 1, 'Работник', 'Номер' || i, 1, 'F-' || i FROM n");
            TestDatabase::execAt(file, "INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, "
                                       "itprComMember, itprProf, itprResult) "
                                       "SELECT 2, perID, 1, 0, 'Слесарь', 'Сдано' FROM tblPersons WHERE perID > 100");
        });
        const RegisterSelection secondProtocol{2, {}, {}, 0};
        const QList<RegisterRecord> records = RegisterRecords::read(db.address(), 1, secondProtocol);
        QCOMPARE(records.size(), 5002); // Иванов and the 5,001
        QTemporaryDir dir;

        const QStringList files = RegisterXml::write(dir.filePath("реестр.xml"), records.mid(1));

        QCOMPARE(files, (QStringList{dir.filePath("реестр-1.xml"), dir.filePath("реестр-2.xml")}));
        QCOMPARE(recordsInFile(files.at(0)).size(), 5000);
        const QList<Fields> last = recordsInFile(files.at(1));
        QCOMPARE(last.size(), 1);
        QCOMPARE(last.first().value("Worker/ForeignSnils"), QString("F-5001"));
        for (const QString &file : files) {
            const QString errors = validationErrors(file);
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
    }

    // A file that cannot be written (the disk full) leaves the one there as
    // it was, and the error names it.
    void failedWriteKeepsThePreviousFile()
    {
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
            const FileSizeLimit fullDisk(100);
            RegisterXml::write(path, good);
        } catch (const AppError &refused) {
            error = refused.text();
        }

        QVERIFY2(error.startsWith(QString("Не удалось записать файл \"%1\": ").arg(path)), qPrintable(error));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(TestRegisterExport)
#include "tst_register_export.moc"
