#pragma once

// A database of either kind for one test, chosen by the "driver" column of
// the test's _data table: "sqlite", a fresh copy of the template in a
// temporary program folder, or "postgresql", a private schema in the
// database named by ORVEN_PG_TEST (a libpq connection string), dropped when
// the test ends. Both start from the SQLite file: a test fills that with
// what it needs, and the PostgreSQL case gets the same rows copied over.
//
//     QFETCH_TEST_DATABASE(db, [](const QString &file) { ... fill the file ... });
//     buildSomething(db.address());

#include "programfolder.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class PgTestSchema;

class TestDatabase {
public:
    // Fills the SQLite file before the PostgreSQL case gets its copy.
    using Fill = std::function<void(const QString &sqliteFile)>;

    // The PostgreSQL case needs ORVEN_PG_TEST; without it a test skips it
    // with skipText().
    TestDatabase(const QString &driver, const Fill &fill = {});
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    static const QStringList &drivers(); // "sqlite", "postgresql"
    // Adds the column "driver" to the current _data table.
    static void addDriverColumn();
    // One row per driver, named after it, for a test with no other column.
    static void addDriverRows();
    static bool available(const QString &driver);
    static const char *skipText();

    // The address the program opens: the file's path, or the connection
    // string that lands in the private schema.
    QString address() const { return m_address; }
    // The temporary program folder, whose file the SQLite case uses.
    const ProgramFolder &folder() const { return m_folder; }

    // The first value of a statement's first row; invalid when there is none.
    QVariant stored(const QString &sql, const QVariantList &params = {}) const;
    void exec(const QString &sql, const QVariantList &params = {}) const;
    // Every row of a statement, values joined by "|", rows in the given order.
    QStringList rows(const QString &sql, const QVariantList &params = {}) const;

    // The same on any database, such as the SQLite file while it is filled.
    static void execAt(const QString &address, const QString &sql, const QVariantList &params = {});
    static QStringList rowsAt(const QString &address, const QString &sql, const QVariantList &params = {});

private:
    ProgramFolder m_folder;
    std::unique_ptr<PgTestSchema> m_schema; // none for SQLite
    QString m_address;
};

// Fetches the driver column and makes the database, or skips the
// PostgreSQL case where there is no test server.
#define QFETCH_TEST_DATABASE(name, ...)                                                                                \
    QFETCH(QString, driver);                                                                                           \
    if (!TestDatabase::available(driver))                                                                              \
        QSKIP(TestDatabase::skipText());                                                                               \
    TestDatabase name(driver __VA_OPT__(, ) __VA_ARGS__)
