// The import of past training passes: 20,000 rows of a Windows-1251 .csv
// (5,000 persons, each with four passes of ten instructions) into an
// organization holding those persons and instructions, one line:
//   BENCH history_csv rows=.. read_ms=.. match_ms=.. write_ms=.. again_ms=.. peak_mb=..
// read_ms: reading the file; match_ms: matching the rows for the preview;
// write_ms: the import into a database without protocols; again_ms: the
// same file imported a second time, which adds nothing. Each the median of
// 3 runs, every run on a fresh database.

#include "benchclock.h"
#include "benchdatabase.h"
#include "data/sqlitehandle.h"
#include "historyimport.h"
#include "text/windows1251.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace BaseKeep;
using namespace BenchClock;

namespace {

constexpr int kPersons = 5000;
constexpr int kInstructions = 10;
constexpr int kPassesPerPerson = 4;

QString instructionOf(int pass)
{
    return QStringLiteral("Инструктаж %1").arg(pass % kInstructions + 1);
}
QString fullNameOf(int person)
{
    return QStringLiteral("Фамилия%1 Имя%1 Отчество%1").arg(person);
}
// Passes fall on a hundred protocol dates, so protocols hold many persons.
QDate passDayOf(int pass)
{
    return QDate(2020, 1, 1).addDays(pass % 100 * 7);
}

bool writeCsv(const QString &path)
{
    QString text = QStringLiteral("Таб.номер;ФИО;Инструктаж;Дата;Результат;Номер протокола;Дата протокола\r\n");
    for (int person = 0; person < kPersons; ++person) {
        for (int k = 0; k < kPassesPerPerson; ++k) {
            const int pass = person * kPassesPerPerson + k;
            text += QStringList{QString::number(1000 + person),
                                fullNameOf(person),
                                instructionOf(pass),
                                passDayOf(pass).toString(QStringLiteral("dd.MM.yyyy")),
                                QStringLiteral("Сдано"),
                                QString::number(pass % 100 + 1),
                                QString()}
                        .join(QLatin1Char(';'))
                + QStringLiteral("\r\n");
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(Windows1251::encode(text)) > 0;
}

QString freshDatabase(const QTemporaryDir &dir, int run)
{
    const QString path = dir.filePath(QStringLiteral("orven%1.db").arg(run));
    copyTemplateDatabase(path);
    SqliteConnection db(path);
    TransactionGuard transaction(db);
    db.exec(QStringLiteral("INSERT INTO tblOrganizations (orgShortName) VALUES ('Завод')"));
    SqliteStatement person(db,
                           QStringLiteral("INSERT INTO tblPersons (perOrgID, perTblNum, perLastName, "
                                          "perFirstName, perMiddleName) VALUES (1, ?, ?, ?, ?)"));
    for (int p = 0; p < kPersons; ++p) {
        const QStringList words = fullNameOf(p).split(QLatin1Char(' '));
        person.bindAll({QString::number(1000 + p), words.at(0), words.at(1), words.at(2)});
        person.run();
        person.reset();
    }
    SqliteStatement instruction(
        db, QStringLiteral("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (1, ?, 365)"));
    for (int i = 0; i < kInstructions; ++i) {
        instruction.bindAll({instructionOf(i)});
        instruction.run();
        instruction.reset();
    }
    transaction.commit();
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("history.csv"));
    if (!writeCsv(csv)) {
        std::fprintf(stderr, "history bench: the file could not be written\n");
        return 1;
    }
    resetPeakMemory();
    std::vector<double> readTimes, matchTimes, writeTimes, againTimes;
    qsizetype rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        const QString database = freshDatabase(dir, run);
        HistoryRows history;
        readTimes.push_back(millisecondsOf([&] { history = readHistoryFile(csv); }));
        matchTimes.push_back(millisecondsOf([&] { matchHistory(database, 1, history); }));
        writeTimes.push_back(millisecondsOf([&] { importHistory(database, 1, history, false); }));
        againTimes.push_back(millisecondsOf([&] { importHistory(database, 1, history, false); }));
        rows = history.size();
    }
    std::printf("BENCH history_csv rows=%lld read_ms=%.0f match_ms=%.0f write_ms=%.0f again_ms=%.0f peak_mb=%.0f\n",
                qlonglong(rows), median(readTimes), median(matchTimes), median(writeTimes), median(againTimes),
                peakMegabytes());
    return 0;
}
