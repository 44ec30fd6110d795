#pragma once

// A read-only source of a grid's texts, for tables that keep their values in
// compact form (day numbers, ids) instead of a QString per cell. A string grid
// shown from a source (StringGridModel::setSource) asks for a text only when
// it paints the cell or somebody reads it, so a large table costs the memory
// of its values, not of their texts.
//
// Coordinates are (col, row) in grid rows: with a title row, row 0 is the
// title. The grid calls text() only inside cols() x rows(); the source never
// changes once handed over (it is shared read-only), so a new state of the
// table is a new source.
//
// text() is called for every painted cell and by readers walking the whole
// grid (exports, the system messages): it should be cheap and must not block.

#include <QString>
#include <QVector>

class GridCells {
public:
    virtual ~GridCells() = default;

    virtual int cols() const = 0;
    virtual int rows() const = 0;
    // 0 <= col < cols(), 0 <= row < rows().
    virtual QString text(int col, int row) const = 0;
};

// Every text of the source, row-major (index row * cols + col): the owned
// copy a grid needs before a write.
QVector<QString> allTexts(const GridCells &cells);
