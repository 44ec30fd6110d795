#pragma once

// The rows of one dataset result as a data grid shows them: a fixed list of
// columns bound by field name over a snapshot of the dataset's rows (so the
// dataset may be closed, reopened or edited afterwards), each text made from
// its value when it is asked for. Rows and columns are 0-based; column
// numbers count hidden columns too. Cells are read-only.

#include "data/datasetrows.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>

class TSqlite3Dataset;

struct GridColumn {
    QString field;
    QString title;
    bool visible = true;
    // Shows only the decoration (a state picture), not the field's text.
    bool pictureOnly = false;
    bool boldTitle = false;
};

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using DecorationProvider = std::function<QIcon(int row, int column)>;

    explicit DatasetModel(QObject *parent = nullptr);

    // Replaces the columns and drops the loaded rows (one reset).
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumnVisible(int column, bool visible)
    {
        if (column >= 0 && column < m_columns.size())
            m_columns[column].visible = visible;
    }
    // Column of a bound field (letter case ignored), -1 when not bound.
    int columnOf(const QString &field) const;

    // Takes a snapshot of the dataset's rows (one reset). A bound field
    // missing from the result reads as empty text.
    void loadFrom(const TSqlite3Dataset &dataset);
    int rowCountLoaded() const { return m_rows.rowCount(); }
    // Empty text outside the loaded rows or for an unbound field.
    QString text(int row, int column) const;
    QString text(int row, const QString &field) const { return text(row, columnOf(field)); }

    // Consulted while painting; a null icon means none.
    void setDecoration(DecorationProvider provider);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<GridColumn> m_columns;
    DatasetRows m_rows;
    QVector<int> m_source; // the field of m_rows under each column, -1 when none
    DecorationProvider m_decoration;
};
