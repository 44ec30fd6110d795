/*
 * Raises a database to the newest version and compares it with the schema's description. versionOf
 * finds where to start; upgrade then runs the steps in order, writes the version and has
 * differences check the outcome. Steps hold names only: kinds and index columns come from the
 * current description. SQLite and PostgreSQL share one path, parting only where their catalogues,
 * column kinds or version storage differ.
 */
#include "schemaupgrade.h"

#include "apperror.h"
#include "database.h"
#include "pgschema.h"
#include "schemadescription.h"

#include <array>
#include <utility>

namespace SchemaUpgrade {

namespace {

// Each name must stand in the current description too, or the lookup throws and the upgrade stops.
struct Step {
    QList<std::pair<QString, QString>> columns; // table, column
    QStringList indexes;
};

// Step i brings version i + 1 to i + 2.
const std::array<Step, 1> kSteps{{
    // 2: what the register and the journals record, and the index the control
    // table's read of a protocol's results is answered from alone.
    {{{QStringLiteral("tblPersons"), QStringLiteral("perSnils")},
      {QStringLiteral("tblPersons"), QStringLiteral("perCitizenship")},
      {QStringLiteral("tblPersons"), QStringLiteral("perForeignSnils")},
      {QStringLiteral("tblOrganizations"), QStringLiteral("orgInn")},
      {QStringLiteral("tblInstructions"), QStringLiteral("insKind")},
      {QStringLiteral("tblInstructions"), QStringLiteral("insRegisterProgram")},
      {QStringLiteral("tblItemsProtocols"), QStringLiteral("itprRegisterNum")}},
     {QStringLiteral("idxItemsProtocolResults")}},
}};

bool onServer(DbConnection &db)
{
    return db.driver() == DbDriver::PostgreSql;
}

// Gives 0 when the query returns no row, which versionOf reads as "not counted".
qint64 firstValue(DbConnection &db, const QString &sql, const QVariantList &values = {})
{
    DbStatement statement(db, sql);
    statement.bindAll(values);
    return statement.step() ? statement.integer(0) : 0;
}

// The first described table stands for them all; a table that is not there shows no columns.
bool holdsProgramTables(DbConnection &db)
{
    return !db.tableColumns(SchemaDescription::current().tables().first().name).empty();
}

// to_regclass gives null for a missing table, so the count is 0. Selecting from the missing table
// directly would be an error, and PostgreSQL then refuses all further statements of the
// transaction. The name is in lower case because the server folds unquoted names.
bool serverCountsVersions(DbConnection &db)
{
    return firstValue(db,
                      QStringLiteral("SELECT COUNT(*) FROM pg_class "
                                     "WHERE oid = to_regclass('orvenschemaversion')"))
        > 0;
}

void addColumn(DbConnection &db, const QString &table, const QString &name)
{
    const SchemaColumn &column = SchemaDescription::current().column(table, name);
    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                .arg(table, column.name, onServer(db) ? pgColumnKind(column) : column.kind));
}

void writeVersion(DbConnection &db, int version)
{
    if (!onServer(db))
        db.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    else if (serverCountsVersions(db))
        db.exec(QStringLiteral("UPDATE orvenSchemaVersion SET version = %1").arg(version));
    else
        db.exec(pgVersionTableSql(version));
}

// The columns come in index order, which matters as much as their names: indkey is unnested with
// its position because a join keeps no order. A missing index gives an empty list, which
// differences then reports. Names are lowered because the server returns them folded.
QStringList indexColumns(DbConnection &db, const QString &index)
{
    const QString sql = onServer(db)
        ? QStringLiteral("SELECT a.attname FROM pg_index i CROSS JOIN LATERAL unnest(i.indkey) "
                         "WITH ORDINALITY AS k(attnum, place) JOIN pg_attribute a "
                         "ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                         "WHERE i.indexrelid = to_regclass(?1) ORDER BY k.place")
        : QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
    DbStatement statement(db, sql);
    statement.bindAll({onServer(db) ? index.toLower() : index});
    QStringList columns;
    while (statement.step())
        columns << statement.value(0).toString().toLower();
    return columns;
}

// Puts name, kind and key into one text, so that a column differing in any of them shows up in a
// plain list comparison.
QString columnText(const QString &name, const QString &kind, bool key)
{
    return QStringLiteral("%1 %2%3").arg(name.toLower(), kind, key ? QStringLiteral(" key") : QString());
}

} // namespace

int versionOf(DbConnection &db)
{
    const qint64 counted = onServer(db)
        ? (serverCountsVersions(db) ? firstValue(db, QStringLiteral("SELECT version FROM orvenSchemaVersion")) : 0)
        : firstValue(db, QStringLiteral("PRAGMA user_version"));
    // A new SQLite file has user_version 0, so 0 cannot tell an empty database from one made
    // before versions were counted; the tables decide.
    if (counted > 0)
        return int(counted);
    return holdsProgramTables(db) ? 1 : 0;
}

void upgrade(DbConnection &db, int from)
{
    const int newest = SchemaDescription::current().version();
    // With one step, from = 1 reaches version 2 at most; were the description at 3, 1 + 1 < 3
    // would throw here before anything is altered. Version 0 is refused as well, having no tables
    // to alter.
    if (from < 1 || from + int(kSteps.size()) < newest)
        throw AppError(QStringLiteral("Для версии %1 нет шагов обновления.").arg(from));
    for (int version = from; version < newest; ++version) {
        // The step for version 1 is at index 0.
        const Step &step = kSteps.at(std::size_t(version - 1));
        for (const auto &[table, column] : step.columns)
            addColumn(db, table, column);
        // Indexes come after the step's columns, since one may cover a column just added.
        for (const QString &index : step.indexes)
            db.exec(createIndexStatement(SchemaDescription::current().index(index)));
    }
    writeVersion(db, newest);
    // The version is already written here, so the caller must roll back when this throws.
    const QStringList drift = differences(db);
    if (!drift.isEmpty())
        throw AppError(QStringLiteral("После обновления таблицы не совпадают с описанием: %1")
                           .arg(drift.join(QLatin1String("; "))));
}

// The order of columns counts. ADD COLUMN appends, so the description has to list added columns at
// the end of their table, in the order of the steps. A column the description lacks is a
// difference; an extra table or index is not looked for.
QStringList differences(DbConnection &db)
{
    QStringList drift;
    for (const SchemaTable &table : SchemaDescription::current().tables()) {
        QStringList expected;
        for (const SchemaColumn &column : table.columns)
            expected << columnText(column.name, column.kind, column.key);
        QStringList found;
        for (const DbTableColumn &column : db.tableColumns(table.name))
            found << columnText(column.name, column.declaredType, column.key);
        if (found != expected)
            drift << QStringLiteral("таблица %1: столбцы %2 вместо %3")
                         .arg(table.name, found.join(QLatin1String(", ")), expected.join(QLatin1String(", ")));
    }
    for (const SchemaIndex &index : SchemaDescription::current().indexes()) {
        QStringList expected;
        for (const QString &column : index.columns)
            expected << column.toLower();
        const QStringList found = indexColumns(db, index.name);
        if (found != expected)
            drift << QStringLiteral("индекс %1: (%2) вместо (%3)")
                         .arg(index.name, found.join(QLatin1String(", ")), expected.join(QLatin1String(", ")));
    }
    return drift;
}

} // namespace SchemaUpgrade
