#pragma once

// A table of texts without any view: what the sheet builders read, so that
// they need no widget. Either its own cells, row-major (index
// row * cols + col), or, when source is set, the texts the source makes on
// demand (cells then stays empty).

#include "gridcells.h"

#include <QString>
#include <QVector>

#include <memory>

struct TextGrid {
    int cols = 0;
    int rows = 0;
    QVector<QString> cells;
    std::shared_ptr<const GridCells> source;

    // An empty text outside the grid.
    QString cell(int col, int row) const
    {
        if (col < 0 || col >= cols || row < 0 || row >= rows)
            return QString();
        return source ? source->text(col, row) : cells.at(qsizetype(row) * cols + col);
    }
};
