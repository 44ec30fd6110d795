#pragma once

// A dataset used for one action: opened on a statement, and closed when the
// action ends, whether it wrote its changes or was refused on the way.

#include "data/database.h"
#include "data/dataset.h"

// Opens the statement on the dataset; changes go to the table.
inline void openOn(TSqlite3Dataset &dataset, const QString &table, const SqlCommand &query)
{
    dataset.close();
    dataset.setTableName(table);
    dataset.setSQL(query.sql, query.params);
    dataset.open();
}

// Opens the statement with its row ready to be written: a new row appended
// to the (empty) result when newRow, else the one row it reads, in editing.
inline void openRowToWrite(TSqlite3Dataset &dataset, const QString &table, const SqlCommand &query, bool newRow)
{
    openOn(dataset, table, query);
    if (newRow)
        dataset.append();
    else
        dataset.edit();
}

// Opens the one row to be written, in editing, only while it still holds
// what the editor showed (read from the row by readShown): a row changed or
// deleted by someone else meanwhile is refused with DbRowChangedError.
template <typename Record, typename ReadRecord>
void openShownRowToWrite(TSqlite3Dataset &dataset, const QString &table, const SqlCommand &query, const Record &shown,
                         ReadRecord readShown)
{
    openOn(dataset, table, query);
    if (dataset.recordCount() == 0 || readShown(dataset) != shown)
        throw DbRowChangedError();
    dataset.edit();
}

class ClosedAtEnd {
public:
    explicit ClosedAtEnd(TSqlite3Dataset &dataset) : m_dataset(dataset) {}
    ~ClosedAtEnd() { m_dataset.close(); }
    ClosedAtEnd(const ClosedAtEnd &) = delete;
    ClosedAtEnd &operator=(const ClosedAtEnd &) = delete;

private:
    TSqlite3Dataset &m_dataset;
};
