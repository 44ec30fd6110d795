#pragma once

// The rows of one dataset result in memory, with the fields' names and
// kinds. Copies share all of it until one of them is written to, so a grid
// keeps a snapshot of a dataset's rows for a few reference counts, and the
// snapshot stays as it was whatever the dataset does afterwards (close,
// reopen, edit). A value takes 16 bytes; texts are kept apart, and a text
// a column repeats is kept once.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DbStatement;

enum class FieldKind { Unknown, Integer, Real, Text, Date };

class DatasetRows {
public:
    DatasetRows() = default;
    DatasetRows(const QStringList &names, const QVector<FieldKind> &kinds);

    // Every row of the statement (already bound), read to its end; room
    // for the expected rows is taken at once.
    static DatasetRows read(DbStatement &statement, const QStringList &names, const QVector<FieldKind> &kinds,
                            int expectedRows);

    int rowCount() const { return m_names.isEmpty() ? 0 : int(m_cells.size() / m_names.size()); }
    int fieldCount() const { return int(m_names.size()); }
    const QStringList &fieldNames() const { return m_names; }
    FieldKind kind(int column) const { return m_kinds.at(column); }
    void setKind(int column, FieldKind kind) { m_kinds[column] = kind; }

    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    // The value as the program shows it: a date as dd.mm.yyyy, a real in
    // its shortest form, NULL as empty text.
    QString text(int row, int column) const { return displayText(value(row, column), kind(column)); }
    static QString displayText(const QVariant &value, FieldKind kind);

    QVector<QVariant> row(int row) const;
    void setRow(int row, const QVector<QVariant> &values);
    // A row of NULLs at the end.
    void appendRow() { m_cells.resize(m_cells.size() + m_names.size()); }
    void removeRow(int row) { m_cells.remove(offset(row), m_names.size()); }

private:
    // Trivial, so that a vector of them is zero-filled: a zero cell is NULL.
    struct Cell {
        enum class Type : quint8 { Null, Integer, Real, Boxed };
        union {
            qint64 integer;
            double real;
            qsizetype boxed; // index in m_boxed: a text or a blob
        };
        Type type;
    };

    qsizetype offset(int row) const { return qsizetype(row) * m_names.size(); }
    Cell cellOf(const QVariant &value);
    static Cell integerCell(qint64 number);
    static Cell realCell(double number);
    static Cell boxedAt(qsizetype index);
    // Keeps the value in m_boxed.
    Cell boxedCell(const QVariant &value);

    QStringList m_names;
    QVector<FieldKind> m_kinds;
    QVector<Cell> m_cells; // rowCount() x fieldCount(), row-major
    QVector<QVariant> m_boxed;
};
