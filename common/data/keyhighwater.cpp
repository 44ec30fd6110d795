#include "keyhighwater.h"

#include "database.h"

namespace KeyHighWater {

namespace {

// The key's identity sequence as the server names it, quoted where needed.
QString sequenceName(DbConnection &db, const QString &table, const QString &key)
{
    DbStatement sequence(db, QStringLiteral("SELECT pg_get_serial_sequence(?1, ?2)"));
    sequence.bindAll({table.toLower(), key.toLower()});
    return sequence.step() ? sequence.value(0).toString() : QString();
}

qint64 givenOnServer(DbConnection &db, const QString &table, const QString &key)
{
    const QString sequence = sequenceName(db, table, key);
    if (sequence.isEmpty())
        return 0;
    // A sequence set to give last_value next (is_called false) has given
    // the key before it.
    DbStatement last(
        db, QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE last_value - 1 END FROM %1").arg(sequence));
    return last.step() ? last.integer(0) : 0;
}

qint64 givenInFile(DbConnection &db, const QString &table)
{
    DbStatement seq(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1 COLLATE NOCASE"));
    seq.bindAll({table});
    return seq.step() ? seq.integer(0) : 0;
}

void continueOnServer(DbConnection &db, const QString &table, const QString &key, qint64 mark)
{
    DbStatement next(db,
                     QStringLiteral("SELECT setval(pg_get_serial_sequence(?1, ?2), "
                                    "GREATEST(COALESCE(MAX(%2), 0), ?3) + 1, false) FROM %1")
                         .arg(table, key));
    next.bindAll({table.toLower(), key.toLower(), mark});
    next.run();
}

// SQLite raises sqlite_sequence to the highest key inserted; a mark above
// it (the last rows deleted) is written here.
void continueInFile(DbConnection &db, const QString &table, qint64 mark)
{
    if (mark <= 0)
        return;
    DbStatement raise(db,
                      QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?2) WHERE name = ?1 COLLATE NOCASE"));
    raise.bindAll({table, mark});
    raise.run();
    if (raise.rowsAffected() > 0)
        return;
    DbStatement add(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"));
    add.bindAll({table, mark});
    add.run();
}

} // namespace

qint64 given(DbConnection &db, const QString &table, const QString &key)
{
    return db.driver() == DbDriver::PostgreSql ? givenOnServer(db, table, key) : givenInFile(db, table);
}

void continueAbove(DbConnection &db, const QString &table, const QString &key, qint64 mark)
{
    if (db.driver() == DbDriver::PostgreSql)
        continueOnServer(db, table, key, mark);
    else
        continueInFile(db, table, mark);
}

} // namespace KeyHighWater
