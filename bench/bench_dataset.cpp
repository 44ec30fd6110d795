// Reading a large staff list through the dataset: the shape of every list
// load of the main program.

#include "data/conventions.h"
#include "data/dataset.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Row i gets the number i, a surname ending in i and the day 30000 + i % 5000, so rows 0 and 5000
// share the day 30000.
QString makeDatabase(const QTemporaryDir &dir, int persons)
{
    const QString path = dir.filePath(QStringLiteral("orven.db"));
    QFile::copy(QStringLiteral(ORVEN_BIN_DIR "/database/db.tml"), path);
    // QFile::copy carries the template's permissions over, so the owner's write right is set
    // before the inserts.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    TSqlite3Dataset ds;
    ds.setFileName(path);
    QList<SqlCommand> inserts;
    for (int i = 0; i < persons; ++i)
        inserts.append({QStringLiteral("INSERT INTO tblPersons (perOrgID, perTblNum, perLastName, perFirstName, "
                                       "perMiddleName, perBirthDay) VALUES (1, ?1, ?2, 'Иван', 'Иванович', ?3)"),
                        {QString::number(i), QStringLiteral("Фамилия%1").arg(i), 30000 + i % 5000}});
    // One transaction for the whole list: SQLite would otherwise commit each insert on its own.
    ds.execInTransaction(inserts);
    return path;
}

void BM_OpenStaffList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir, int(state.range(0)));
    TSqlite3Dataset ds;
    ds.setFileName(path);
    ds.setSQL(QStringLiteral("SELECT perID, perTblNum, ") + Conventions::kPersonFullNameSql
              + QStringLiteral(", perBirthDay FROM tblPersons WHERE perOrgID = ?1 ORDER BY perFIO"),
              {1});
    // The database and the SQL are prepared outside the loop, so only opening and reading are
    // timed.
    for (auto _ : state) {
        ds.open();
        qint64 total = 0;
        for (ds.first(); !ds.eof(); ds.next())
            total += ds.fieldByName(QStringLiteral("perBirthDay")).asString().size();
        // Keeps the compiler from dropping the sum, which nothing else uses.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_OpenStaffList)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
