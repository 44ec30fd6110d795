#pragma once

// A table of texts without any view: what the sheet builders read, so that
// they need no widget. Row-major, index row * cols + col.

#include <QString>
#include <QVector>

struct TextGrid {
    int cols = 0;
    int rows = 0;
    QVector<QString> cells;

    // An empty text outside the grid.
    QString cell(int col, int row) const
    {
        return col >= 0 && col < cols && row >= 0 && row < rows ? cells.at(qsizetype(row) * cols + col) : QString();
    }
};
