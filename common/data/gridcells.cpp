/*
 * Copies every text of a grid source into one vector, calling the source once for each cell.
 */
#include "gridcells.h"

QVector<QString> allTexts(const GridCells &cells)
{
    const int cols = cells.cols();
    const int rows = cells.rows();
    QVector<QString> texts;
    texts.reserve(qsizetype(cols) * rows);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            texts.append(cells.text(col, row));
    return texts;
}
