// Two engineers on one database at once, each through connections of his
// own (a thread each here, as two programs would be): saves of one protocol
// and imports of one file, round after round, both sides starting each round
// together so that their reads and writes cross. On both drivers; the
// PostgreSQL cases need the test server named by ORVEN_PG_TEST.

#include "data/apperror.h"
#include "data/database.h"
#include "data/dataset.h"
#include "historyimport.h"
#include "protocols/protocolstore.h"
#include "staffimport.h"
#include "testdatabases.h"
#include "threadedsuite.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <barrier>
#include <functional>
#include <thread>

using namespace Orven02;

namespace {

constexpr int kRounds = 200;

// Runs round(side, number) on two threads for every round number, both
// sides starting each round together (a round may meet at sync once more),
// and gives the texts of the errors the rounds threw.
QStringList runTwoSides(int rounds, const std::function<void(int side, int round, std::barrier<> &sync)> &round)
{
    std::barrier<> sync(2);
    QStringList failures[2];
    auto side = [&](int number) {
        for (int r = 0; r < rounds; ++r) {
            sync.arrive_and_wait();
            try {
                round(number, r, sync);
            } catch (const AppError &error) {
                failures[number] << error.text();
            }
        }
    };
    std::thread first(side, 0);
    std::thread second(side, 1);
    first.join();
    second.join();
    return failures[0] + failures[1];
}

void fillPersons(const QString &file)
{
    TestDatabase::execAt(file, "INSERT INTO tblOrganizations (orgShortName) VALUES ('ООО «Тест»')");
    for (const char *name : {"Иванов", "Петров"})
        TestDatabase::execAt(
            file, "INSERT INTO tblPersons (perOrgID, perTblNum, perLastName, perFirstName) VALUES (1, ?1, ?2, 'И')",
            {QString::fromUtf8(name).left(1), QString::fromUtf8(name)});
    TestDatabase::execAt(file, "INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (1, 'Вводный', 0)");
}

// A save done: the protocol number it was made over and the one it wrote.
struct Save {
    QString over;
    QString wrote;
};

} // namespace

class TestTwoEngineers : public QObject {
    Q_OBJECT

private slots:
    // Both editors read the protocol, then both save their own number over
    // it: one save of each round is refused, and every save reported done
    // is there, each made over the one before it.
    void protocolSavesAtOnceLoseNothing_data() { TestDatabase::addDriverRows(); }
    void protocolSavesAtOnceLoseNothing()
    {
        QFETCH_TEST_DATABASE(db, fillPersons);
        const QString address = db.address();
        const ProtocolRecord first{"начало", "10.01.2024", "Исполнен", 1, 0, "Очередная"};
        const QList<ProtocolItem> persons{{1, {}, {}, "Слесарь", "Сдано", {}}, {2, {}, {}, {}, "Сдано", {}}};
        const qint64 id = ProtocolStore::writeProtocol(address, 1, 0, first, persons, {});

        QList<Save> saves[2];
        int refused[2] = {0, 0};
        const QStringList failures = runTwoSides(kRounds, [&](int side, int round, std::barrier<> &sync) {
            std::optional<ProtocolContent> shown;
            try {
                shown = ProtocolStore::readContent(address, id);
            } catch (...) {
                sync.arrive_and_wait(); // the other side is not left waiting
                throw;
            }
            sync.arrive_and_wait(); // both have read before either saves
            ProtocolRecord header = shown->Header;
            header.Num = QStringLiteral("%1-%2").arg(side).arg(round);
            try {
                ProtocolStore::writeProtocol(address, 1, id, header, shown->Persons, {}, shown);
                saves[side].append({shown->Header.Num, header.Num});
            } catch (const DbRowChangedError &) {
                ++refused[side];
            }
        });
        QCOMPARE(failures, QStringList());

        QHash<QString, QString> savedOver; // what each save was made over, to what it wrote
        for (const QList<Save> &done : saves)
            for (const Save &save : done) {
                QVERIFY2(!savedOver.contains(save.over),
                         qPrintable(QStringLiteral("two saves over %1: one is lost").arg(save.over)));
                savedOver.insert(save.over, save.wrote);
            }
        QCOMPARE(saves[0].size() + saves[1].size() + refused[0] + refused[1], 2 * kRounds);
        QString last = first.Num;
        for (qsizetype i = 0; i < savedOver.size(); ++i)
            last = savedOver.value(last);
        QCOMPARE(db.rows("SELECT prtNum FROM tblProtocols"), QStringList{last});
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblItemsProtocols").toInt(), persons.size());
    }

    // One engineer deletes a protocol while the other saves a change of its
    // persons alone: the deletion is refused or takes the protocol whole;
    // no person's row is left without its protocol.
    void protocolDeletedWhileSavedLeavesNoRows_data() { TestDatabase::addDriverRows(); }
    void protocolDeletedWhileSavedLeavesNoRows()
    {
        QFETCH_TEST_DATABASE(db, fillPersons);
        const QString address = db.address();
        const ProtocolRecord header{"1", "10.01.2024", "Исполнен", 1, 0, "Очередная"};
        const QList<ProtocolItem> one{{1, {}, {}, {}, "Сдано", {}}};
        const QList<ProtocolItem> two{{1, {}, {}, {}, "Сдано", {}}, {2, {}, {}, {}, "Сдано", {}}};
        const qint64 firstID = ProtocolStore::writeProtocol(address, 1, 0, header, one, {});
        for (int round = 1; round < kRounds; ++round)
            ProtocolStore::writeProtocol(address, 1, 0, header, one, {});

        const QStringList failures = runTwoSides(kRounds, [&](int side, int round, std::barrier<> &sync) {
            const qint64 id = firstID + round;
            if (side == 0) {
                const std::optional<ProtocolContent> shown = ProtocolStore::readContent(address, id);
                sync.arrive_and_wait(); // both have read before either writes
                try {
                    ProtocolStore::writeProtocol(address, 1, id, header, two, {}, shown);
                } catch (const DbRowChangedError &) {
                } catch (const AppError &) { // deleted meanwhile
                }
                return;
            }
            TSqlite3Dataset protocol;
            protocol.setFileName(address);
            protocol.setTableName(QStringLiteral("tblProtocols"));
            protocol.setSQL(QStringLiteral("SELECT * FROM tblProtocols WHERE prtID = ?1"), {id});
            protocol.open();
            sync.arrive_and_wait();
            // The save connects first: later and later deletions meet it at
            // every step of its transaction.
            std::this_thread::sleep_for(std::chrono::microseconds(50 * round));
            protocol.deleteRecord();
            try {
                protocol.applyUpdates({ProtocolStore::deleteItemsCommand(id)});
            } catch (const DbRowChangedError &) {
            }
        });
        QCOMPARE(failures, QStringList());

        QCOMPARE(db.rows("SELECT DISTINCT itprIDProtocol FROM tblItemsProtocols "
                         "WHERE itprIDProtocol NOT IN (SELECT prtID FROM tblProtocols)"),
                 QStringList());
    }

    // Both import the same file of three protocols of two persons each: the
    // second finds what the first wrote and adds nothing.
    void historyImportsAtOnceAddOnce_data() { TestDatabase::addDriverRows(); }
    void historyImportsAtOnceAddOnce()
    {
        QFETCH_TEST_DATABASE(db, fillPersons);
        const QString address = db.address();
        int protocolsAdded[2] = {0, 0};
        int rowsAdded[2] = {0, 0};
        const QStringList failures = runTwoSides(kRounds, [&](int side, int round, std::barrier<> &) {
            BaseKeep::HistoryRows rows;
            for (const char *date : {"10.01.2024", "11.01.2024", "12.01.2024"})
                for (const char *tblNum : {"И", "П"})
                    rows.append({int(rows.size()) + 2,
                                 QString::fromUtf8(tblNum),
                                 {},
                                 "Вводный",
                                 date,
                                 "Сдано",
                                 QString::number(round),
                                 date});
            const BaseKeep::HistoryImportCounts counts = BaseKeep::importHistory(address, 1, rows, false);
            protocolsAdded[side] += counts.protocolsAdded;
            rowsAdded[side] += counts.rowsAdded;
        });
        QCOMPARE(failures, QStringList());

        QCOMPARE(protocolsAdded[0] + protocolsAdded[1], 3 * kRounds);
        QCOMPARE(rowsAdded[0] + rowsAdded[1], 6 * kRounds);
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblProtocols").toInt(), 3 * kRounds);
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblItemsProtocols").toInt(), 6 * kRounds);
        QCOMPARE(db.rows("SELECT itprIDProtocol, itprIDPerson FROM tblItemsProtocols "
                         "GROUP BY itprIDProtocol, itprIDPerson HAVING COUNT(*) > 1"),
                 QStringList());
    }

    // Both import a list naming a new division and a new profession: each
    // is added once, the persons by both.
    void staffImportsAtOnceAddTitlesOnce_data() { TestDatabase::addDriverRows(); }
    void staffImportsAtOnceAddTitlesOnce()
    {
        QFETCH_TEST_DATABASE(db, fillPersons);
        const QString address = db.address();
        const QStringList failures = runTwoSides(kRounds, [&](int, int round, std::barrier<> &) {
            const QString division = QStringLiteral("Цех %1").arg(round);
            const QString profession = QStringLiteral("Профессия %1").arg(round);
            BaseKeep::importStaff(address, 1,
                                  {{"1", "Сидоров", "С", {}, profession, division, {}},
                                   {"2", "Кузнецов", "К", {}, profession, division.toUpper(), {}}},
                                  false);
        });
        QCOMPARE(failures, QStringList());

        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblDivisions WHERE divOrgID = 1").toInt(), kRounds);
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblProfessions WHERE prfTitle LIKE 'Профессия %'").toInt(), kRounds);
        QCOMPARE(db.stored("SELECT COUNT(*) FROM tblPersons").toInt(), 2 + 2 * 2 * kRounds);
        QCOMPARE(db.stored("SELECT COUNT(DISTINCT perDivisionID) FROM tblPersons WHERE perID > 2").toInt(), kRounds);
    }
};

QTEST_GUILESS_MAIN(TestTwoEngineers)
#include "tst_two_engineers.moc"
