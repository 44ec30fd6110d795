#pragma once

// One worksheet held in memory, the only copy of it while it is written:
// cells as text or number, each with a style from the sheet's table of
// distinct styles, merged ranges, column widths and row heights. Rows and
// columns count from 0 (row 0 is the spreadsheet's row 1, column 0 its
// column A). The writers stream from it row by row.

#include "cellstyle.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <map>
#include <vector>

namespace Spreadsheet {

// The workbook defaults every format gets.
inline const QString kDefaultFontName = QStringLiteral("Arial Cyr");
constexpr int kDefaultFontSize = 10;      // points
constexpr double kDefaultRowHeight = 12.75; // points

struct Cell {
    QString text;
    double number = 0;
    quint16 style = 0; // index into Sheet::styles(); 0 is the default style
    bool isNumber = false;

    // Nothing to write: no value and the default look.
    bool isBlank() const { return !isNumber && text.isEmpty() && style == 0; }
};

// Merges span columns of one row: what the documents need, and what lets
// every writer stream row by row.
struct MergedRange {
    int row;
    int firstCol;
    int lastCol;
};

class Sheet {
public:
    explicit Sheet(QString name);

    const QString &name() const { return m_name; }

    void setText(int row, int col, const QString &text, const CellStyle &style = {});
    void setNumber(int row, int col, double value, const CellStyle &style = {});
    // A date cell: a spreadsheet sorts and counts with it, and shows it as
    // dd.mm.yyyy (CSV has its text).
    void setDate(int row, int col, QDate date, CellStyle style = {});
    // A look for a cell that may stay without a value (a line to sign on).
    void setStyle(int row, int col, const CellStyle &style);
    void merge(int row, int firstCol, int lastCol);
    void setColumnWidth(int col, double characters);
    void setRowHeight(int row, double points);

    // One past the last row and column holding anything.
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columnCount; }
    // The cells of a row up to its last used column.
    const std::vector<Cell> &row(int row) const { return m_rows.at(size_t(row)); }
    // An empty default cell outside the used area.
    const Cell &cell(int row, int col) const;

    const std::vector<CellStyle> &styles() const { return m_styles; }
    const std::vector<MergedRange> &merges() const { return m_merges; }
    // The merged range whose first cell is (row, col), or nullptr.
    const MergedRange *mergeAt(int row, int col) const;
    const std::map<int, double> &columnWidths() const { return m_columnWidths; }
    const std::map<int, double> &rowHeights() const { return m_rowHeights; }
    // The height of a row in points: its own or the default.
    double rowHeight(int row) const;

private:
    Cell &cellToWrite(int row, int col);
    quint16 styleIndex(const CellStyle &style);

    QString m_name;
    std::vector<std::vector<Cell>> m_rows;
    int m_columnCount = 0;
    std::vector<CellStyle> m_styles;
    QHash<CellStyle, quint16> m_styleIndex;
    std::vector<MergedRange> m_merges;
    QHash<qint64, size_t> m_mergeByFirstCell;
    std::map<int, double> m_columnWidths;
    std::map<int, double> m_rowHeights;
};

} // namespace Spreadsheet
