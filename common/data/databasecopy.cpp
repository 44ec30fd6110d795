/*
 * Copies the program's tables from one database to another, in batches and inside one transaction
 * on the target. The source's version is checked first, then the target is upgraded or given its
 * tables, and after that each table goes through the same steps: the target is found empty, the
 * columns are matched by name, the rows are copied and counted, and the key sequence is moved on.
 * Every refusal is an AppError thrown before the commit, so the transaction's destructor takes
 * back the rows already sent, those of earlier tables included.
 */
#include "databasecopy.h"

#include "apperror.h"
#include "database.h"
#include "databaseupgrade.h"
#include "keyhighwater.h"
#include "pgschema.h"
#include "schemadescription.h"
#include "schemaupgrade.h"
#include "system/clock.h"

#include <memory>

namespace DatabaseCopy {

namespace {

// Rows sent in one INSERT: a round trip to the server per row would make
// moving a large database take minutes.
constexpr int kMostValuesPerInsert = 30000;
// The second limit, which decides for narrow tables; copyTable() takes the smaller of the two.
constexpr int kMostRowsPerInsert = 200;

qint64 rowCount(DbConnection &db, const QString &table)
{
    DbStatement count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return count.step() ? count.integer(0) : 0;
}

// Parameters are numbered on through all the tuples, row by row, to match the flat list of values
// that copyTable() binds. Two rows of two columns give (?1, ?2), (?3, ?4).
QString insertText(const QString &table, const QStringList &columns, int rows)
{
    QStringList tuples;
    int parameter = 0;
    for (int r = 0; r < rows; ++r) {
        QStringList placeholders;
        for (qsizetype c = 0; c < columns.size(); ++c)
            placeholders << QStringLiteral("?%1").arg(++parameter);
        tuples << QLatin1Char('(') + placeholders.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QLatin1String(", ")), tuples.join(QLatin1String(", ")));
}

// A table's columns in the source's order, as each database names them.
struct CopiedColumns {
    // The two lists run in parallel: the same index is the same column, though the letter case of
    // the names may differ.
    QStringList source;
    QStringList target;
    // Stays -1 for a table without a key column, which then gets no key bookkeeping.
    int key = -1; // the key's place among them
};

// The two databases must hold the same columns, but for the ones a later
// version added when the source is of an older one: they stay empty, as an
// upgrade leaves them.
CopiedColumns sharedColumns(DbConnection &source, DbConnection &target, const QString &table, bool sourceOlder)
{
    // Each source column must be found in the target, whatever the versions; only extra columns in
    // the target can be accepted.
    const std::vector<DbTableColumn> from = source.tableColumns(table);
    const std::vector<DbTableColumn> to = target.tableColumns(table);
    CopiedColumns columns;
    for (const DbTableColumn &column : from) {
        const auto match = std::find_if(to.cbegin(), to.cend(), [&column](const DbTableColumn &other) {
            return other.name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (match == to.cend())
            throw AppError(QStringLiteral("В базе назначения нет столбца %1 таблицы %2.").arg(column.name, table));
        // Taken before the name is appended, so the size of the list is the index this column is
        // about to get.
        if (column.key)
            columns.key = int(columns.target.size());
        columns.source << column.name;
        columns.target << match->name;
    }
    // Every source column has a match by now, so a differing size means extra columns in the
    // target. They are let through for an older source only and are then not named in the INSERT.
    // Refusing an empty list also keeps copyTable() from dividing by a width of zero.
    if (columns.target.isEmpty() || (!sourceOlder && columns.target.size() != qsizetype(to.size())))
        throw AppError(QStringLiteral("Таблица %1 в двух базах устроена по-разному.").arg(table));
    return columns;
}

// PostgreSQL's text cannot hold the character NUL: the server would keep
// the text only up to it.
bool holdsNul(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && value.toString().contains(QChar(0));
}

void copyTable(DbConnection &source, DbConnection &target, const QString &table, const CopiedColumns &columns)
{
    const bool toServer = target.driver() == DbDriver::PostgreSql;
    const int width = int(columns.source.size());
    // A table of 10 columns could take 3000 rows by the value limit and gets 200; one of 200
    // columns gets 150. The lower bound of 1 keeps a very wide table moving row by row.
    const int rowsPerInsert = std::max(1, std::min(kMostRowsPerInsert, kMostValuesPerInsert / width));
    DbStatement read(source, QStringLiteral("SELECT %1 FROM %2").arg(columns.source.join(QLatin1String(", ")), table));
    // Prepared once for a full batch and run again for each one; its text fits exactly
    // rowsPerInsert rows.
    DbStatement fullInsert(target, insertText(table, columns.target, rowsPerInsert));
    QVariantList values;
    int rows = 0;
    while (read.step()) {
        // Values of all the rows in a batch follow one another in one list, in the order
        // insertText() numbered them.
        for (int c = 0; c < width; ++c) {
            values << read.value(c);
            if (toServer && holdsNul(values.last()))
                throw AppError(QStringLiteral("Таблица %1, запись с ключом %2, столбец %3: текст содержит нулевой "
                                              "символ, которого сервер PostgreSQL не хранит. Данные не перенесены.")
                                   .arg(table, columns.key < 0 ? QString() : read.value(columns.key).toString(),
                                        columns.source.at(c)));
        }
        // Both the list and the row count must start afresh here, or the next batch would bind
        // more values than the statement has parameters.
        if (++rows == rowsPerInsert) {
            fullInsert.bindAll(values);
            fullInsert.run();
            fullInsert.reset();
            values.clear();
            rows = 0;
        }
    }
    // The rest is smaller than a full batch and needs a statement with fewer tuples: 450 rows at
    // 200 per insert go as 200, 200 and 50.
    if (rows > 0) {
        DbStatement lastInsert(target, insertText(table, columns.target, rows));
        lastInsert.bindAll(values);
        lastInsert.run();
    }
}

} // namespace

const QStringList &programTables()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const QStringList tables = SchemaDescription::current().tableNames();
    return tables;
}

QList<TableRowCount> copyContents(const QString &sourceAddress, const QString &targetAddress, const Progress &progress)
{
    // Opened read-only, since nothing here may change the source, not even to upgrade it; an older
    // one is read as it is.
    DbConnection source(sourceAddress, DbConnection::Access::ReadOnly);
    const int sourceVersion = SchemaUpgrade::versionOf(source);
    if (sourceVersion > DatabaseUpgrade::currentVersion())
        throw AppError(QStringLiteral("База данных-источник версии %1 сделана более новой программой, эта программа "
                                      "знает версии до %2. Данные не перенесены.")
                           .arg(sourceVersion)
                           .arg(DatabaseUpgrade::currentVersion()));
    DbConnection target(targetAddress);
    // A target with tables is brought to this program's version first; an
    // empty server gets the newest tables in the copy's own transaction.
    if (!target.tableColumns(programTables().first()).empty()) {
        // This runs in a transaction of its own, before the copy's: if the copy fails later, the
        // target keeps its upgrade.
        const DatabaseUpgrade::Result upgrade = DatabaseUpgrade::bringToCurrentVersion(targetAddress, Clock::now());
        if (upgrade.readOnly())
            throw AppError(upgrade.message() + QStringLiteral(" Данные не перенесены."));
    }
    // From here to the commit everything on the target stands or falls together, the tables made
    // below included, as PostgreSQL rolls back CREATE TABLE too.
    DbTransaction transaction(target);
    if (target.tableColumns(programTables().first()).empty()) {
        if (target.driver() != DbDriver::PostgreSql)
            throw AppError(QStringLiteral("В файле назначения нет таблиц программы."));
        target.exec(pgSchemaSql());
    }
    // Read after the tables are made or upgraded, so that the comparison is with the target's
    // final version.
    const bool sourceOlder = sourceVersion < SchemaUpgrade::versionOf(target);

    QList<TableRowCount> counts;
    for (const QString &table : programTables()) {
        // Checked inside the transaction and table by table; rows found in a later table undo the
        // tables copied before it.
        const qint64 there = rowCount(target, table);
        if (there > 0)
            throw AppError(QStringLiteral("База назначения не пуста: в таблице %1 записей: %2. "
                                          "Переносить данные можно только в пустую базу.")
                               .arg(table)
                               .arg(there));
        const qint64 rows = rowCount(source, table);
        if (progress)
            progress(table, rows);
        const CopiedColumns columns = sharedColumns(source, target, table, sourceOlder);
        const QString key = columns.key < 0 ? QString() : columns.target.at(columns.key);
        // Asked of the source by the target's spelling of the key, which differs from the source's
        // at most in letter case. An empty key name stands for a table without one.
        const qint64 keysGiven = key.isEmpty() ? 0 : KeyHighWater::given(source, table, key);
        copyTable(source, target, table, columns);
        const qint64 copied = rowCount(target, table);
        // Counted in the target again instead of adding up the batches, so the check rests on what
        // the database really holds.
        if (copied != rows)
            throw AppError(QStringLiteral("Таблица %1: в источнике записей %2, перенесено %3. Данные не перенесены.")
                               .arg(table)
                               .arg(rows)
                               .arg(copied));
        // Rows arrive with their keys already set, so the target's own numbering has to be moved
        // on. If the source had given keys up to 120 and row 120 was deleted, the next key must
        // still be above 120.
        if (!key.isEmpty())
            KeyHighWater::continueAbove(target, table, key, keysGiven);
        counts.append({table, rows});
    }
    transaction.commit();
    return counts;
}

} // namespace DatabaseCopy
