/*
 * Reads a statement's result into one flat array of small cells and gives the values back as
 * QVariant or as display text. Whole numbers and reals sit in the cell itself; texts and blobs go
 * to m_boxed, and the cell holds their index. read() fills both arrays, value() follows a cell
 * back to its value, and setValue() turns a QVariant into a cell again. Entries of m_boxed are not
 * removed or overwritten here, so an index stays good as long as its cell.
 */
#include "datasetrows.h"

#include "conventions.h"
#include "database.h"
#include "textpool.h"

#include <cmath>
#include <vector>

DatasetRows::DatasetRows(const QStringList &names, const QVector<FieldKind> &kinds)
    : m_names(names)
    , m_kinds(kinds)
{
}

DatasetRows DatasetRows::read(DbStatement &statement, const QStringList &names, const QVector<FieldKind> &kinds,
                              int expectedRows)
{
    using ValueType = DbValueType;
    DatasetRows rows(names, kinds);
    const int columns = int(names.size());
    // Each column has its own pool, which finds the m_boxed index of a text already met in that
    // column.
    std::vector<TextPool> pools(columns);
    // Multiplied as qsizetype, since rows times columns may not fit an int. With 1000 rows of 5
    // columns expected, 5000 cells are reserved; if 400 rows come, 5000 exceeds twice 2000 and the
    // spare room is released below.
    rows.m_cells.reserve(qsizetype(expectedRows) * columns);
    while (statement.step()) {
        for (int c = 0; c < columns; ++c) {
            Cell cell{};
            switch (statement.valueType(c)) {
            case ValueType::Null:
                break;
            case ValueType::Integer:
                cell = integerCell(statement.integer(c));
                break;
            case ValueType::Real:
                cell = realCell(statement.real(c));
                break;
            case ValueType::Text: {
                const QByteArrayView utf8 = statement.utf8(c);
                const qsizetype seen = pools[c].find(utf8);
                // A text seen before costs neither decoding nor a new entry: two rows with the
                // same text in a column get the same index.
                cell = seen >= 0 ? boxedAt(seen) : rows.boxedCell(QString::fromUtf8(utf8));
                if (seen < 0)
                    pools[c].remember(utf8, cell.boxed);
                break;
            }
            case ValueType::Blob:
                cell = rows.boxedCell(statement.value(c));
                break;
            }
            rows.m_cells.append(cell);
        }
    }
    // A list much shorter than expected gives the room back.
    if (rows.m_cells.capacity() > 2 * rows.m_cells.size())
        rows.m_cells.squeeze();
    return rows;
}

QVariant DatasetRows::value(int row, int column) const
{
    const Cell &cell = m_cells.at(offset(row) + column);
    switch (cell.type) {
    case Cell::Type::Integer:
        return QVariant(qlonglong(cell.integer));
    case Cell::Type::Real:
        return QVariant(cell.real);
    case Cell::Type::Boxed:
        return m_boxed.at(cell.boxed);
    case Cell::Type::Null:
        break;
    }
    return QVariant();
}

void DatasetRows::setValue(int row, int column, const QVariant &value)
{
    // A new text takes a new place in m_boxed, as several cells may share the old one after read()
    // and would change with it.
    m_cells[offset(row) + column] = cellOf(value);
}

DatasetRows::Cell DatasetRows::cellOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return Cell{};
    case QMetaType::LongLong:
        return integerCell(value.toLongLong());
    case QMetaType::Double:
        return realCell(value.toDouble());
    // Everything but qlonglong and double, a plain int included, is boxed and so comes back with
    // its own type.
    default:
        return boxedCell(value);
    }
}

DatasetRows::Cell DatasetRows::integerCell(qint64 number)
{
    Cell cell{};
    cell.type = Cell::Type::Integer;
    cell.integer = number;
    return cell;
}

DatasetRows::Cell DatasetRows::realCell(double number)
{
    Cell cell{};
    cell.type = Cell::Type::Real;
    cell.real = number;
    return cell;
}

DatasetRows::Cell DatasetRows::boxedAt(qsizetype index)
{
    Cell cell{};
    cell.type = Cell::Type::Boxed;
    cell.boxed = index;
    return cell;
}

DatasetRows::Cell DatasetRows::boxedCell(const QVariant &value)
{
    m_boxed.append(value);
    return boxedAt(m_boxed.size() - 1);
}

QString DatasetRows::displayText(const QVariant &value, FieldKind kind)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::LongLong:
        return kind == FieldKind::Date ? Conventions::textFromDayNumber(value.toLongLong())
                                       : QString::number(value.toLongLong());
    case QMetaType::Double:
        // Floor, not truncation, so that a time before day zero stays in its day: 45000.75 gives
        // 45000, and -0.5 gives -1 rather than 0.
        return kind == FieldKind::Date ? Conventions::textFromDayNumber(qint64(std::floor(value.toDouble())))
                                       : Conventions::textFromReal(value.toDouble());
    default:
        return value.toString();
    }
}

QVector<QVariant> DatasetRows::row(int row) const
{
    QVector<QVariant> values;
    values.reserve(m_names.size());
    for (int c = 0; c < m_names.size(); ++c)
        values.append(value(row, c));
    return values;
}

// Fewer values than fields leave the remaining fields as they were. More must not be given, as the
// extra ones would land in the next row.
void DatasetRows::setRow(int row, const QVector<QVariant> &values)
{
    for (int c = 0; c < values.size(); ++c)
        setValue(row, c, values.at(c));
}
