/*
 * Builds databases with the version one schema, as a file or on a server, and reads the structure
 * of either kind into a catalogue. The catalogue maps "table.column" to a type, "table:index" to
 * the indexed columns and "version" to the schema's version. catalogueOf picks the reader by the
 * address; readFile translates SQLite's types to the server's and puts names in lower case, so
 * that catalogues of both kinds can be compared.
 */
#include "olddatabases.h"

#include "data/database.h"
#include "data/pgschema.h"
#include "data/schemadescription.h"
#include "data/schemaupgrade.h"
#include "data/sqlitehandle.h"
#include "schemaversionone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace OldDatabases {

namespace {

QString postgresKind(const QString &sqliteType, bool key)
{
    if (key)
        return QStringLiteral("bigint identity");
    // A type missing from this table gives a text that no server type equals, so it shows up as a
    // difference.
    static const QMap<QString, QString> kinds{
        {"INTEGER", "bigint"}, {"TEXT", "text"}, {"DATE", "daynumber"}, {"REAL", "double precision"}};
    return kinds.value(sqliteType, QStringLiteral("unknown SQLite type ") + sqliteType);
}

void readFile(const QString &path, Catalogue &catalogue)
{
    SqliteConnection db(path, SqliteConnection::Access::ReadOnly);
    // pk is a column's place in the primary key counted from 1, and 0 outside it. SQLite's
    // internal tables are left out by name.
    SqliteStatement columns(
        db,
        QStringLiteral("SELECT m.name, c.name, c.type, c.pk FROM sqlite_master m, "
                       "pragma_table_info(m.name) c WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%'"));
    // An INTEGER key perID in tblPersons would be entered as "tblpersons.perid" with "bigint
    // identity".
    while (columns.step())
        catalogue.insert(
            QStringLiteral("%1.%2").arg(columns.value(0).toString(), columns.value(1).toString()).toLower(),
            postgresKind(columns.value(2).toString(), columns.value(3).toInt() == 1));
    // Indexes that SQLite makes by itself for UNIQUE and PRIMARY KEY have no SQL text and are
    // skipped.
    SqliteStatement indexes(db,
                            QStringLiteral("SELECT m.tbl_name, m.name, group_concat(i.name, ',') FROM sqlite_master m, "
                                           "pragma_index_info(m.name) i WHERE m.type = 'index' AND m.sql IS NOT NULL "
                                           "GROUP BY m.name"));
    while (indexes.step())
        catalogue.insert(
            QStringLiteral("%1:%2").arg(indexes.value(0).toString(), indexes.value(1).toString()).toLower(),
            indexes.value(2).toString().toLower());
}

void readServer(DbConnection &db, Catalogue &catalogue)
{
    // A column declared with a domain is listed under the domain's name, such as daynumber, not
    // under the type beneath it.
    DbStatement columns(db,
                        QStringLiteral("SELECT table_name, column_name, COALESCE(domain_name, data_type), "
                                       "is_identity FROM information_schema.columns "
                                       "WHERE table_schema = current_schema() "
                                       "AND table_name NOT IN ('orvenchangecounter', 'orvenschemaversion')"));
    while (columns.step())
        catalogue.insert(columns.value(0).toString() + '.' + columns.value(1).toString(),
                         columns.value(2).toString() + (columns.value(3).toString() == "YES" ? " identity" : ""));
    // The ordinality keeps the columns in index order, on which the comparison of the joined names
    // depends.
    DbStatement indexes(
        db,
        QStringLiteral("SELECT t.relname, i.relname, string_agg(a.attname, ',' ORDER BY k.ord) FROM pg_index x "
                       "JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
                       "CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY AS k(attnum, ord) "
                       "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
                       "WHERE t.relnamespace = current_schema()::regnamespace "
                       "AND NOT x.indisprimary GROUP BY t.relname, i.relname"));
    while (indexes.step())
        catalogue.insert(indexes.value(0).toString() + ':' + indexes.value(1).toString(), indexes.value(2).toString());
}

} // namespace

QString versionOneSql()
{
    return QString::fromUtf8(kSchemaVersionOneSql);
}

void makeVersionOneFile(const QString &path, int userVersion)
{
    // An earlier file would already hold the tables, and creating them again would fail.
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3 *db = nullptr;
    const QByteArray sql = (versionOneSql() + QStringLiteral("\nPRAGMA user_version = %1;").arg(userVersion)).toUtf8();
    const bool made = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Read before the close, which frees the handle the message belongs to. The handle is closed
    // after a failed open too, and only then is the error thrown.
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    if (!made)
        throw AppError(why);
}

void makeVersionOneServer(const QString &address)
{
    DbConnection db(address);
    // The server's schema is derived from the same SQL that makes the file, so both start from one
    // description.
    db.exec(pgSchemaSql(SchemaDescription(versionOneSql())));
}

Catalogue catalogueOf(const QString &address)
{
    Catalogue catalogue;
    if (DbConnection::isServerAddress(address)) {
        DbConnection db(address, DbConnection::Access::ReadOnly);
        readServer(db, catalogue);
    } else {
        readFile(address, catalogue);
    }
    // The version is read through DbConnection for files and servers alike.
    DbConnection db(address, DbConnection::Access::ReadOnly);
    catalogue.insert(QStringLiteral("version"), QString::number(SchemaUpgrade::versionOf(db)));
    return catalogue;
}

} // namespace OldDatabases
