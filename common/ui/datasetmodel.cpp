/*
 * Serves a snapshot of dataset rows to Qt's views, finding each cell through m_source, which gives
 * the field position in m_rows for a grid column. loadFrom() builds this map once, so that
 * painting a cell needs no search by name. Rows and map are replaced inside one reset, so a view
 * asks for cells only when the two match again.
 */
#include "datasetmodel.h"

#include "data/dataset.h"

#include <QFont>

DatasetModel::DatasetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DatasetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_rows = {};
    m_source.clear();
    endResetModel();
}

// Of several columns bound to the same field the first one is returned.
int DatasetModel::columnOf(const QString &field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DatasetModel::loadFrom(const TSqlite3Dataset &dataset)
{
    DatasetRows rows = dataset.snapshot();
    // Where each bound field is in the result, -1 when it is not there.
    const QStringList &names = rows.fieldNames();
    // Columns "ID" and "Name" over a result with fields name, id, note give 1 and 0. The inner
    // loop stops at the first match, so of equal field names the earlier one counts.
    QVector<int> source(m_columns.size(), -1);
    for (int c = 0; c < m_columns.size(); ++c)
        for (int f = 0; f < names.size() && source.at(c) < 0; ++f)
            if (m_columns.at(c).field.compare(names.at(f), Qt::CaseInsensitive) == 0)
                source[c] = f;

    // The map is complete by now, as it is built from the field names of the rows moved away
    // below.
    beginResetModel();
    m_rows = std::move(rows);
    m_source = std::move(source);
    endResetModel();
}

QString DatasetModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.rowCount() || column < 0 || column >= m_source.size() || m_source.at(column) < 0)
        return {};
    return m_rows.text(row, m_source.at(column));
}

void DatasetModel::setDecoration(DecorationProvider provider)
{
    m_decoration = std::move(provider);
    // Loaded cells are repainted with the new pictures; without rows or columns the corner indexes
    // would be invalid.
    if (rowCountLoaded() > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(rowCountLoaded() - 1, int(m_columns.size()) - 1), {Qt::DecorationRole});
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : rowCountLoaded();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    // Also turns away an index of another model or beyond the present size, so the at() below
    // stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Only the view gets no text for a picture column; text() still returns the field's value.
    if (role == Qt::DisplayRole)
        return m_columns.at(index.column()).pictureOnly ? QVariant() : QVariant(text(index.row(), index.column()));
    if (role == Qt::DecorationRole && m_decoration) {
        const QIcon icon = m_decoration(index.row(), index.column());
        if (!icon.isNull())
            return icon;
    }
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns.at(section).title;
        if (role == Qt::FontRole && m_columns.at(section).boldTitle) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        // No alignment is given for a title, so the header view's default alignment applies.
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
