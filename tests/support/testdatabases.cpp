/*
 * Lets one test body run on SQLite and on PostgreSQL with the same rows. The constructor prepares
 * the SQLite file in either case, and for PostgreSQL then makes a schema and copies the contents
 * over. After that m_address alone decides which database stored(), exec() and rows() reach.
 */
#include "testdatabases.h"

#include "pgtestschema.h"

#include "data/databasecopy.h"
#include "data/dataset.h"

#include <QTest>

namespace {

const QString kSqlite = QStringLiteral("sqlite");
const QString kPostgreSql = QStringLiteral("postgresql");

} // namespace

TestDatabase::TestDatabase(const QString &driver, const Fill &fill)
{
    // Must come before the copy below: rows written to the file later do not reach PostgreSQL.
    // Calling an empty function would throw, hence the test.
    if (fill)
        fill(m_folder.databasePath());
    // Any name other than "postgresql" gets the SQLite file.
    if (driver != kPostgreSql) {
        m_address = m_folder.databasePath();
        return;
    }
    m_schema = std::make_unique<PgTestSchema>(QStringLiteral("orven_testdb"));
    m_address = m_schema->address();
    DatabaseCopy::copyContents(m_folder.databasePath(), m_address);
}

// Defined here because the header only declares PgTestSchema, and unique_ptr needs the complete
// type to delete it.
TestDatabase::~TestDatabase() = default;

const QStringList &TestDatabase::drivers()
{
    static const QStringList names{kSqlite, kPostgreSql};
    return names;
}

void TestDatabase::addDriverColumn()
{
    QTest::addColumn<QString>("driver");
}

void TestDatabase::addDriverRows()
{
    addDriverColumn();
    for (const QString &driver : drivers())
        QTest::newRow(qPrintable(driver)) << driver;
}

bool TestDatabase::available(const QString &driver)
{
    // SQLite needs no server, so only the PostgreSQL case depends on the environment.
    return driver != kPostgreSql || !PgTestSchema::serverAddress().isEmpty();
}

const char *TestDatabase::skipText()
{
    return PgTestSchema::skipText();
}

QVariant TestDatabase::stored(const QString &sql, const QVariantList &params) const
{
    TSqlite3Dataset probe;
    probe.setFileName(m_address);
    probe.setSQL(sql, params);
    probe.open();
    return probe.recordCount() ? probe.valueAt(0, 0) : QVariant();
}

void TestDatabase::exec(const QString &sql, const QVariantList &params) const
{
    execAt(m_address, sql, params);
}

QStringList TestDatabase::rows(const QString &sql, const QVariantList &params) const
{
    return rowsAt(m_address, sql, params);
}

void TestDatabase::execAt(const QString &address, const QString &sql, const QVariantList &params)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(address);
    dataset.execSQL(sql, params);
}

QStringList TestDatabase::rowsAt(const QString &address, const QString &sql, const QVariantList &params)
{
    TSqlite3Dataset probe;
    probe.setFileName(address);
    probe.setSQL(sql, params);
    probe.open();
    QStringList rows;
    for (int row = 0; row < probe.recordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < probe.fieldCount(); ++column)
            values << probe.textAt(row, column);
        // A row with the values 7 and Слесарь becomes "7|Слесарь"; a statement without rows gives
        // an empty list.
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
