/*
 * Serves a grid of texts to Qt's item views from one of two stores: the owned m_cells, or
 * m_source, which cell() prefers whenever it is set. data() and headerData() both read through
 * cell(), the first after turning a model row into a grid row. Changes that keep existing texts
 * call ownCells() before they touch a count or a cell; setContents(), setSource(), releaseCells()
 * and clear() replace the store outright. Counts and store have to agree before the closing signal
 * goes out, since views may read back at once.
 */
#include "stringgridmodel.h"

#include <QFont>
#include <QStringList>

#include <algorithm>

namespace {

// What a grid shows while its cells are let go of: its size and its titles.
class TitlesOnly final : public GridCells {
public:
    TitlesOnly(int cols, int rows, QStringList titles) : m_cols(cols), m_rows(rows), m_titles(std::move(titles)) {}

    int cols() const override { return m_cols; }
    int rows() const override { return m_rows; }
    QString text(int col, int row) const override { return row == 0 ? m_titles.value(col) : QString(); }

private:
    int m_cols;
    int m_rows;
    QStringList m_titles;
};

} // namespace

StringGridModel::StringGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void StringGridModel::setColCount(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_cols)
        return;
    // The copy below reads m_cells, which is empty while a source is set. This comes before m_cols
    // changes, because the cells are still indexed by the old width.
    ownCells();
    // The column count is the row stride, so cells below row 0 change index: from 3 columns to 2,
    // the cell at column 1, row 1 moves from 4 to 3.
    QVector<QString> cells(qsizetype(cols) * m_rows);
    const int kept = std::min(cols, m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < kept; ++c)
            cells[qsizetype(r) * cols + c] = std::move(m_cells[qsizetype(r) * m_cols + c]);

    if (cols > m_cols)
        beginInsertColumns({}, m_cols, cols - 1);
    else
        beginRemoveColumns({}, cols, m_cols - 1);
    // Decided before m_cols is overwritten, so that the end call matches the begin call.
    const bool growing = cols > m_cols;
    m_cols = cols;
    m_cells = std::move(cells);
    if (growing)
        endInsertColumns();
    else
        endRemoveColumns();
}

void StringGridModel::setGridRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_rows)
        return;
    // The views count body rows only. With one fixed row, going from 1 grid row to 4 takes the
    // body from 0 to 3 and inserts model rows 0 to 2.
    const int oldBody = std::max(m_rows - m_fixedRows, 0);
    const int newBody = std::max(rows - m_fixedRows, 0);
    // The title row comes or goes only when the grid leaves or reaches zero rows. Row signals
    // don't cover it, so the header is told separately.
    const bool titleChanges = m_fixedRows > 0 && (m_rows == 0 || rows == 0);
    ownCells();
    if (newBody > oldBody)
        beginInsertRows({}, oldBody, newBody - 1);
    else if (newBody < oldBody)
        beginRemoveRows({}, newBody, oldBody - 1);
    m_rows = rows;
    // The stride is unchanged, so growing or cutting the end leaves the remaining cells at their
    // indexes.
    m_cells.resize(qsizetype(m_cols) * m_rows);
    if (newBody > oldBody)
        endInsertRows();
    else if (newBody < oldBody)
        endRemoveRows();
    if (titleChanges && m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

void StringGridModel::setFixedRows(int rows)
{
    rows = std::clamp(rows, 0, 1);
    if (rows == m_fixedRows)
        return;
    // No text moves; only the mapping between grid rows and model rows shifts, which changes what
    // every model row shows.
    beginResetModel();
    m_fixedRows = rows;
    endResetModel();
}

QString StringGridModel::cell(int col, int row) const
{
    if (!inGrid(col, row))
        return QString();
    return m_source ? m_source->text(col, row) : m_cells.at(qsizetype(row) * m_cols + col);
}

void StringGridModel::setCell(int col, int row, const QString &text)
{
    // Writing an equal text stops here, so it neither signals nor turns a source into owned cells.
    if (!inGrid(col, row) || cell(col, row) == text)
        return;
    ownCells();
    m_cells[qsizetype(row) * m_cols + col] = text;
    if (row < m_fixedRows) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex changed = index(modelRow(row), col);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
}

void StringGridModel::setContents(int cols, int rows, QVector<QString> cellsRowMajor)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    beginResetModel();
    m_cols = cols;
    m_rows = rows;
    m_cells = std::move(cellsRowMajor);
    m_cells.resize(qsizetype(cols) * rows);
    // A source left in place would hide the new cells, as cell() asks it first.
    m_source.reset();
    endResetModel();
}

void StringGridModel::setSource(std::shared_ptr<const GridCells> source)
{
    beginResetModel();
    // The size is taken before the pointer is moved from below; negative counts become 0.
    m_cols = source ? std::max(source->cols(), 0) : 0;
    m_rows = source ? std::max(source->rows(), 0) : 0;
    m_cells.clear();
    m_source = std::move(source);
    endResetModel();
}

void StringGridModel::releaseCells()
{
    // Already released: the titles are held and the body is empty, so there is nothing to do or
    // signal.
    if (dynamic_cast<const TitlesOnly *>(m_source.get()))
        return;
    // Collected while the old store still answers cell(). Without a title row the list stays
    // empty, and TitlesOnly then gives empty texts.
    QStringList titles;
    for (int col = 0; m_fixedRows > 0 && col < m_cols; ++col)
        titles << cell(col, 0);
    m_source = std::make_shared<const TitlesOnly>(m_cols, m_rows, std::move(titles));
    // A fresh vector, since clear() may keep the capacity and the point is to give the memory
    // back.
    m_cells = {};
    if (m_cols > 0 && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
}

void StringGridModel::clear()
{
    // Dropped without ownCells(), as the texts would be thrown away anyway. Titles are emptied
    // too, hence allChanged().
    m_source.reset();
    m_cells = QVector<QString>(qsizetype(m_cols) * m_rows);
    allChanged();
}

void StringGridModel::setColTitleAlignment(int col, Qt::Alignment alignment)
{
    // Kept even for a column that doesn't exist yet, and applied once it does; only an existing
    // section is signalled.
    m_titleAlignment.insert(col, alignment);
    if (col >= 0 && col < m_cols)
        emit headerDataChanged(Qt::Horizontal, col, col);
}

void StringGridModel::setColTitleBold(int col, bool bold)
{
    m_titleBold.insert(col, bold);
    if (col >= 0 && col < m_cols)
        emit headerDataChanged(Qt::Horizontal, col, col);
}

void StringGridModel::setColTitleWraps(int col, bool wraps)
{
    m_titleWraps.insert(col, wraps);
    if (col >= 0 && col < m_cols)
        emit headerDataChanged(Qt::Horizontal, col, col);
}

QString StringGridModel::titleText(int col) const
{
    if (m_fixedRows == 0)
        return QString();
    return cell(col, 0).replace(QLatin1String("\r\n"), QLatin1String(" "));
}

void StringGridModel::setBackgroundProvider(BackgroundProvider provider)
{
    m_background = std::move(provider);
    allChanged();
}

void StringGridModel::setForegroundProvider(ForegroundProvider provider)
{
    m_foreground = std::move(provider);
    allChanged();
}

void StringGridModel::setIconProvider(IconProvider provider)
{
    m_icon = std::move(provider);
    allChanged();
}

void StringGridModel::ownCells()
{
    if (!m_source)
        return;
    m_cells = allTexts(*m_source);
    m_source.reset();
}

void StringGridModel::allChanged()
{
    // With no columns or no body rows the last index would be -1, so those signals are skipped.
    if (m_cols == 0)
        return;
    if (m_fixedRows > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
}

int StringGridModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows. The floor covers a fixed
    // row in a grid of zero rows, which would give -1.
    return parent.isValid() ? 0 : std::max(m_rows - m_fixedRows, 0);
}

int StringGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant StringGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int col = index.column();
    const int row = gridRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cell(col, row);
    case Qt::ToolTipRole:
        if (m_cellTextTips && !cell(col, row).isEmpty())
            return cell(col, row);
        return {};
    case Qt::BackgroundRole:
        if (m_background) {
            const QColor color = m_background(col, row);
            if (color.isValid())
                return color;
        }
        return {};
    case Qt::ForegroundRole:
        if (m_foreground) {
            const QColor color = m_foreground(col, row);
            if (color.isValid())
                return color;
        }
        return {};
    case Qt::DecorationRole:
        if (m_icon) {
            const QIcon icon = m_icon(col, row);
            if (!icon.isNull())
                return icon;
        }
        return {};
    default:
        return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers get Qt's default, the section number counted from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        if (m_fixedRows == 0)
            return QString();
        // Titles come with "\r\n" breaks; a lone '\r' would draw as a space.
        return QString(cell(section, 0)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    case Qt::ToolTipRole:
        if (m_titleWraps.value(section))
            return titleText(section);
        return {};
    case Qt::TextAlignmentRole:
        // Tested with contains() because value() would turn an unset column into alignment 0
        // instead of leaving the choice to the header.
        if (m_titleAlignment.contains(section))
            return int(m_titleAlignment.value(section));
        return {};
    case Qt::FontRole:
        if (m_titleBold.value(section)) {
            // Only boldness is set, so resolving this font against the header's own takes family
            // and size from there.
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
