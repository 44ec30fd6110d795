/*
 * Shows a DatasetModel as a table and keeps the column widths in m_colWidth, apart from the
 * header, whose sections are rebuilt when the model is reset. setColumns() and loadFrom() both
 * reset the model, and that reset runs applyLayout(), which restores widths and hidden columns.
 * While m_applying is set, the resize handler ignores what the header reports, so the grid's own
 * sizing is neither recorded nor announced.
 */
#include "datagrid.h"

#include "data/dataset.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DatasetModel(this))
{
    setModel(m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(DefaultColWidth);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit rowDoubleClicked(index.row()); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int oldWidth, int newWidth) {
        if (m_applying || column < 0 || column >= m_colWidth.size() || isColumnHidden(column))
            return;
        m_colWidth[column] = newWidth;
        emit columnResized(column, oldWidth, newWidth);
    });
    // After the view's own handler: the header sections are rebuilt by then.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyLayout);
}

DataGrid::~DataGrid()
{
    // The base destructors run after m_colWidth is gone; a late signal from the model or the
    // header must not reach handlers that use it.
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(horizontalHeader(), nullptr, this, nullptr);
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    // Sized before the model is reset, because applyLayout() runs during that reset and reads a
    // width for each new column.
    m_colWidth = QVector<int>(columns.size(), -1);
    m_model->setColumns(columns);
}

void DataGrid::loadFrom(const TSqlite3Dataset &dataset)
{
    m_model->loadFrom(dataset);
    // A recNo outside the loaded rows lands on the nearest one. With no rows the upper bound would
    // be -1, below the lower, which std::clamp does not allow.
    if (rowCountLoaded() > 0)
        setCurrentRowIndex(std::clamp(dataset.recNo(), 0, rowCountLoaded() - 1));
}

void DataGrid::applyLayout()
{
    m_applying = true;
    for (int c = 0; c < columnCount(); ++c) {
        const bool visible = m_model->columns().at(c).visible;
        setColumnHidden(c, !visible);
        // A hidden column keeps its width in m_colWidth until setColVisible() shows it.
        if (visible)
            setColumnWidth(c, colWidth(c));
    }
    m_applying = false;
}

int DataGrid::currentRowIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<int> DataGrid::selectedRowIndexes() const
{
    QList<int> rows;
    // Ranges come in no fixed order and may share rows, so the rows are sorted before std::unique,
    // which drops only equal neighbours.
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void DataGrid::setCurrentRowIndex(int row)
{
    if (row < 0 || row >= rowCountLoaded() || columnCount() == 0) {
        // The current row and the selection are separate states of the view, so both are cleared.
        setCurrentIndex({});
        clearSelection();
        return;
    }
    int column = 0; // the first shown column, so the row scrolls into view sensibly
    // Stops at the last column even if that is hidden too, so the index stays within the model.
    while (column < columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(m_model->index(row, column));
}

void DataGrid::setColWidth(int column, int width)
{
    if (column < 0 || column >= m_colWidth.size())
        return;
    // Any negative width is stored as -1, which colWidth() reads as the header's default size.
    m_colWidth[column] = width < 0 ? -1 : width;
    if (isColumnHidden(column))
        return;
    m_applying = true;
    setColumnWidth(column, colWidth(column));
    m_applying = false;
}

int DataGrid::colWidth(int column) const
{
    if (column < 0 || column >= m_colWidth.size())
        return -1;
    const int width = m_colWidth.at(column);
    return width < 0 ? horizontalHeader()->defaultSectionSize() : width;
}

void DataGrid::setColVisible(int column, bool visible)
{
    if (column < 0 || column >= columnCount())
        return;
    // The model holds the flag that applyLayout() reads, so the choice survives the next reset.
    m_model->setColumnVisible(column, visible);
    // Hiding a column resizes its section to 0; without the flag that 0 would replace the width
    // kept for showing it again.
    m_applying = true;
    setColumnHidden(column, !visible);
    if (visible)
        setColumnWidth(column, colWidth(column));
    m_applying = false;
}

bool DataGrid::isColVisible(int column) const
{
    return column >= 0 && column < columnCount() && m_model->columns().at(column).visible;
}
