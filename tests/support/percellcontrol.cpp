/*
 * Rebuilds the date cells of a control table by querying the database once per person and
 * instruction, and returns the whole grid as a flat list of texts. Person and instruction ids are
 * read from the copied grid itself, so the table must be filled before the call; only protocol-id
 * and date cells are replaced.
 */
#include "percellcontrol.h"

#include "control/controltable.h"
#include "data/dataset.h"

using namespace Orven02;

namespace {

using namespace ControlLayout;

const QString kCellSql = QStringLiteral(
    "SELECT itprIDProtocol, prtDate FROM tblItemsProtocols JOIN tblProtocols ON prtID = itprIDProtocol "
    "WHERE itprIDPerson = ?1 AND itprResult = ?2 AND prtInstr = ?3 AND prtStatus = ?4 "
    "ORDER BY prtDate ASC, itprIDProtocol ASC");

} // namespace

QVector<QString> perCellDates(const QString &databasePath, const ControlTable &table, int rowStep)
{
    QVector<QString> cells = allTexts(table);
    const int cols = table.cols();
    // Texts lie row by row: with 10 columns, column 3 of row 2 has index 23.
    const auto cell = [&cells, cols](int col, int row) -> QString & { return cells[qsizetype(row) * cols + col]; };
    TSqlite3Dataset ds;
    ds.setFileName(databasePath);
    for (int row = FirstPersonRow; row < table.rows(); ++row) {
        // With rowStep 3, person rows 0, 3 and 6 are looked up; rowStep must not be 0.
        const bool looked = (row - FirstPersonRow) % rowStep == 0;
        for (int col = FirstDateCol; col < cols; col += 2) {
            // Cleared before the skip, so unsampled rows and persons without a passed protocol end
            // with empty cells.
            cell(col - 1, row).clear();
            cell(col, row).clear();
            if (!looked)
                continue;
            ds.setSQL(kCellSql, {cell(PersonIdCol, row).toLongLong(), QStringLiteral("Сдано"),
                                 cell(col - 1, ServiceRow).toLongLong(), QStringLiteral("Исполнен")});
            ds.open();
            if (ds.recordCount() > 0) {
                ds.last();
                cell(col - 1, row) = ds.fieldByName(QStringLiteral("itprIDProtocol")).asString();
                cell(col, row) = ds.fieldByName(QStringLiteral("prtDate")).asString();
            }
            ds.close();
        }
    }
    return cells;
}
