#pragma once

// A classic "string grid": text cells addressed as (col, row) in grid
// coordinates, row 0 the first grid row. With fixedRows() == 1 grid row 0 is
// the title row, shown as the horizontal header (its "\r\n" breaks show as
// line breaks); the body rows are grid rows 1... The first fixedCols()
// columns are frozen: a second QTableView overlaid on the left, sharing the
// model and the selection model, stays in place while the grid scrolls
// sideways. Cells are never edited in place; there is no vertical header.
//
// Defaults: columns 64 px wide, rows 24 px high (DefaultColWidth,
// DefaultRowHeight); the title row is as high as its texts need until a
// height is set. Column widths, hidden columns and row heights are kept by
// the grid, so they survive setContents(), setSource() and the other model
// resets. The title row is a TitleHeader, so a column's title may wrap.

#include "stringgridmodel.h"

#include "titleheader.h"

#include <QHash>
#include <QTableView>
#include <QVector>

class StringGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 24;

    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

    StringGridModel *gridModel() const { return m_model; }
    // The overlay showing the fixed columns (hidden while fixedCols() == 0).
    QTableView *frozenView() const { return m_frozen; }

    int colCount() const { return m_model->colCount(); }
    void setColCount(int cols);
    // Counts the title row too.
    int rowCount() const { return m_model->gridRowCount(); }
    void setRowCount(int rows);
    int fixedRows() const { return m_model->fixedRows(); }
    void setFixedRows(int rows); // 0 or 1
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    QString cell(int col, int row) const { return m_model->cell(col, row); }
    void setCell(int col, int row, const QString &text) { m_model->setCell(col, row, text); }
    // Size and all cells at once (row-major), with one model reset.
    void setContents(int cols, int rows, QVector<QString> cellsRowMajor);
    // Size and all cells made on demand by the source, with one model reset
    // (see StringGridModel::setSource).
    void setSource(std::shared_ptr<const GridCells> source);
    // Before a new source is built, where the grid cannot hold both (see
    // StringGridModel::releaseCells).
    void releaseCells() { m_model->releaseCells(); }
    // All cells empty; colCount, rowCount and the layout unchanged.
    void clear() { m_model->clear(); }

    // A negative width returns the column to DefaultColWidth. A hidden
    // column reports (and keeps) the width it will have when shown again.
    void setColWidth(int col, int width);
    int colWidth(int col) const; // -1 outside the grid
    // The narrowest column showing this text whole in a body cell, in the
    // grid's font.
    int textColWidth(const QString &text) const;
    // Hidden columns still count in colCount() and keep their cells.
    void setColVisible(int col, bool visible);
    bool isColVisible(int col) const;

    // In grid rows: row 0 with fixedRows() == 1 is the title (header) height.
    // 0 makes a body row invisible; a negative height restores the default.
    void setRowHeightPx(int row, int height);
    int rowHeightPx(int row) const; // -1 outside the grid

    // Body rows only, for filtering: a hidden row keeps its cells and its
    // height. setContents() and the other model resets show every row again.
    void setRowVisible(int row, bool visible);
    bool isRowVisible(int row) const;

    // Grid coordinates, -1 when there is no current cell. A title row or a
    // cell outside the grid is ignored by setCurrentCell().
    int currentCol() const;
    int currentRow() const;
    void setCurrentCell(int col, int row);
    // Where the cell shows in the viewport (it may lie outside it); an empty
    // rectangle for a title or a cell outside the grid.
    QRect cellRect(int col, int row) const;
    // Makes the cell current and scrolls the grid so that the cell's top left
    // corner shows at topLeft of the viewport, as far as the grid scrolls.
    void setCurrentCellAt(int col, int row, QPoint topLeft);

    void setRowSelect(bool wholeRows);
    bool rowSelect() const { return selectionBehavior() == SelectRows; }
    void setAlternatingColors(bool on);

    // Owner-drawing hooks, called with grid coordinates of body cells while
    // painting; an invalid colour / null icon means the default.
    void setCellBackground(StringGridModel::BackgroundProvider provider);
    void setCellIcon(StringGridModel::IconProvider provider);
    void setColTitleAlignment(int col, Qt::Alignment alignment) { m_model->setColTitleAlignment(col, alignment); }
    void setColTitleBold(int col, bool bold) { m_model->setColTitleBold(col, bold); }
    void setColTitleWraps(int col, bool wraps) { m_model->setColTitleWraps(col, wraps); }
    // The title section's size for a text of that many lines ("\n" breaks)
    // in column col's title font.
    QSize titleSize(int col, const QString &text) const { return m_titles->titleSize(col, text); }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // Grid coordinates, also for the frozen part. cellMousePressed comes for
    // every button, with (-1, -1) when the press is outside the cells.
    void cellClicked(int col, int row);
    void cellDoubleClicked(int col, int row);
    void cellMousePressed(int col, int row, Qt::MouseButton button, QPoint globalPos,
                          Qt::KeyboardModifiers modifiers);
    // Left button pressed on a column title (not on a resize handle), and
    // released again: headerReleased carries the column that was pressed.
    void headerPressed(int col);
    void headerReleased(int col);
    // The user changed a column's width (by its title's edge, here or in
    // the frozen part).
    void colWidthDragged(int col, int width);

protected:
    void updateGeometries() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpView(QTableView *view);
    void modelLayoutChanged();
    void showEveryRow();
    void applyLayout();
    void applyHeaderHeight();
    void updateFrozenColumns();
    void updateFrozenGeometry();
    int frozenWidth() const;
    void mainColumnResized(int col, int newSize);
    bool onResizeHandle(QHeaderView *header, int x) const;
    int gridRowOf(const QModelIndex &index) const;

    StringGridModel *m_model;
    TitleHeader *m_titles;
    QTableView *m_frozen = nullptr;
    int m_fixedCols = 0;
    QVector<int> m_colWidth; // -1 = default
    QVector<bool> m_colHidden;
    QHash<int, int> m_rowHeight; // grid row -> px, only rows not at the default
    bool m_applying = false;
    bool m_rowsHidden = false; // setRowVisible() has hidden a row since the last reset
    int m_pressedTitle = -1;
};
