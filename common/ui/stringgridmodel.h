#pragma once

// The cells of a string grid: colCount x gridRowCount texts held in one
// row-major QVector<QString>, no object per cell, or made on demand by a
// read-only source (GridCells) that keeps its values compactly. Grid
// coordinates are (col, row) with row 0 the first grid row. With
// fixedRows() == 1 grid row 0 is the title row: it is served as the
// horizontal header data and the model's rows are grid rows 1.. (model
// row = grid row - fixedRows()).
//
// Reads outside the grid give an empty text; writes outside it are ignored.
// Cells are read-only for the views (never edited in place). Every write
// works on a source-backed grid too: it first copies the source's texts into
// owned cells (a rare path, the source stays untouched).

#include "data/gridcells.h"
#include "data/textgrid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using BackgroundProvider = std::function<QColor(int col, int row)>;
    using ForegroundProvider = std::function<QColor(int col, int row)>;
    using IconProvider = std::function<QIcon(int col, int row)>;

    explicit StringGridModel(QObject *parent = nullptr);

    int colCount() const { return m_cols; }
    int gridRowCount() const { return m_rows; }
    int fixedRows() const { return m_fixedRows; }

    // Resizing keeps the cells that still fit; new cells are empty. Columns
    // and rows are inserted/removed at the end (no model reset).
    void setColCount(int cols);
    void setGridRowCount(int rows);
    // 0 or 1 (other values are clamped). Resets the model.
    void setFixedRows(int rows);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    // Replaces size and contents at once with one model reset. The vector is
    // row-major (index = row * cols + col); missing cells are empty, extra
    // ones are dropped.
    void setContents(int cols, int rows, QVector<QString> cellsRowMajor);
    // Shows the source's texts, its size included, with one model reset; a
    // null source empties the grid.
    void setSource(std::shared_ptr<const GridCells> source);
    // Lets go of the cells ahead of a new source that takes as much memory
    // again while it is built: the size and the titles stay, the body reads
    // empty until the next setSource() or setContents(), and the views are
    // told without a reset, so that they keep their layout, current cell
    // and scroll. For a build in the GUI thread, where nothing paints
    // before the new source is shown.
    void releaseCells();
    // The cells without the view: the owned texts (sharing their storage
    // until either changes) or the source.
    TextGrid textGrid() const { return {m_cols, m_rows, m_cells, m_source}; }
    // All cells empty, counts unchanged (no reset: views keep their layout).
    void clear();

    // Title (grid row 0) alignment and boldness per column.
    void setColTitleAlignment(int col, Qt::Alignment alignment);
    void setColTitleBold(int col, bool bold);
    // A wrapping title flows over its section's lines by words, its line
    // breaks read as spaces, and shows whole as its tooltip.
    void setColTitleWraps(int col, bool wraps);
    bool colTitleWraps(int col) const { return m_titleWraps.value(col); }
    // A title as one line of text.
    QString titleText(int col) const;

    // Consulted for body cells only, with grid coordinates. An invalid
    // colour / null icon means the default. Cheap callbacks: called on paint.
    void setBackgroundProvider(BackgroundProvider provider);
    void setForegroundProvider(ForegroundProvider provider); // the text colour
    void setIconProvider(IconProvider provider);
    // Body cells show their whole text as their tooltip, however narrow
    // their column.
    void setCellTextTips(bool on) { m_cellTextTips = on; }

    // Grid row <-> model row.
    int gridRow(int modelRow) const { return modelRow + m_fixedRows; }
    int modelRow(int gridRow) const { return gridRow - m_fixedRows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool inGrid(int col, int row) const { return col >= 0 && col < m_cols && row >= 0 && row < m_rows; }
    void allChanged();
    // Before a write: the source's texts become owned cells.
    void ownCells();

    int m_cols = 0;
    int m_rows = 0;
    int m_fixedRows = 0;
    QVector<QString> m_cells; // empty while m_source is set
    std::shared_ptr<const GridCells> m_source;
    QHash<int, Qt::Alignment> m_titleAlignment;
    QHash<int, bool> m_titleBold;
    QHash<int, bool> m_titleWraps;
    BackgroundProvider m_background;
    ForegroundProvider m_foreground;
    IconProvider m_icon;
    bool m_cellTextTips = false;
};
