#pragma once

// A grid over one dataset result: a fixed list of columns bound by field
// name (GridColumn), filled by loadFrom() with a copy of the rows. Whole-row
// selection, alternating row colours, no in-place editing, no vertical
// header. Columns are numbered as in setColumns(), hidden ones included;
// columns are 64 px wide by default (DefaultColWidth). Widths and hidden
// columns survive loadFrom(); setColumns() starts them afresh.

#include "datasetmodel.h"

#include <QTableView>
#include <QVector>

class DataGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int DefaultColWidth = 64;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    DatasetModel *datasetModel() const { return m_model; }

    // Drops the loaded rows; widths back to the default.
    void setColumns(const QList<GridColumn> &columns);
    int columnCount() const { return m_model->columnCount(); }
    // Copies the rows (the dataset may be closed afterwards) and makes the
    // dataset's current row (recNo) the grid's current row.
    void loadFrom(const TSqlite3Dataset &dataset);

    int rowCountLoaded() const { return m_model->rowCountLoaded(); }
    // Empty text outside the loaded rows, or for a field not bound to a column.
    QString text(int row, int column) const { return m_model->text(row, column); }
    QString text(int row, const QString &field) const { return m_model->text(row, field); }

    int currentRowIndex() const; // -1 when none
    // Out of range (e.g. -1) clears the current row.
    void setCurrentRowIndex(int row);
    QString currentText(const QString &field) const { return text(currentRowIndex(), field); }
    // The rows selected, in ascending order.
    QList<int> selectedRowIndexes() const;

    // A negative width returns the column to DefaultColWidth; a hidden
    // column keeps and reports the width it will have when shown.
    void setColWidth(int column, int width);
    int colWidth(int column) const; // -1 outside the columns
    void setColVisible(int column, bool visible);
    bool isColVisible(int column) const;

    // Picture for a cell (a narrow "done" column), consulted while painting.
    void setDecoration(DatasetModel::DecorationProvider provider) { m_model->setDecoration(std::move(provider)); }

signals:
    void rowDoubleClicked(int row);
    // A column resized other than by the grid itself (by the user dragging).
    void columnResized(int column, int oldWidth, int newWidth);

private:
    void applyLayout();

    DatasetModel *m_model;
    QVector<int> m_colWidth; // -1 = default
    bool m_applying = false;
};
