#pragma once

// The statements a PostgreSQL session has prepared, by their text and the
// types their values go as: a statement run again goes by its name, so the
// server parses and plans it once per session.

#include <QByteArray>
#include <QHash>

class PgPreparedNames {
public:
    // The name the statement was prepared under; empty when it was not.
    QByteArray find(const QByteArray &key) const { return m_names.value(key); }
    // A session keeps this many at most: a statement made of changing texts
    // runs unprepared beyond it instead of filling the server's memory.
    bool full() const;
    // A name no statement of this session has had.
    QByteArray nextName();
    void add(const QByteArray &key, const QByteArray &name) { m_names.insert(key, name); }
    void forget(const QByteArray &key) { m_names.remove(key); }
    // A new session, or the tables changed: nothing prepared is used again.
    void forgetAll() { m_names.clear(); }

private:
    QHash<QByteArray, QByteArray> m_names;
    quint64 m_made = 0;
};
