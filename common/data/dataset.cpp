/*
 * Reads a statement's whole result into memory, lets callers walk and edit the rows there, and
 * writes the changes back to one table later. The path is open(), then edit() or append(),
 * assignments through Field, post(), and at last applyUpdates(), the step that sends the edited
 * rows to the database. m_status and m_readValues run parallel to the rows of m_rows and must grow
 * and shrink with them. m_state decides whether values may be assigned, and moving to another row
 * posts an edit in progress. Batches of other statements can run alone or in the same transaction
 * as the pending changes.
 */
#include "dataset.h"

#include "apperror.h"
#include "conventions.h"
#include "database.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>

namespace {

// The order of the tests matters, since the first match wins: DATETIME is a Date by its start,
// BIGINT an Integer, DOUBLE PRECISION a Real, VARCHAR(20) a Text. A type that fits none, such as
// NUMERIC, stays Unknown, and its values are then stored from text as typed.
FieldKind kindFromDeclaredType(const QString &declared)
{
    const QString type = declared.trimmed().toUpper();
    if (type.isEmpty())
        return FieldKind::Unknown;
    if (type.startsWith(QLatin1String("DATE")))
        return FieldKind::Date;
    if (type.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")))
        return FieldKind::Real;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CLOB")))
        return FieldKind::Text;
    return FieldKind::Unknown;
}

// Table and column names come from the program's constants and the
// database's catalogue; the check keeps any other text from ever reaching
// the statement. They stay unquoted, so that PostgreSQL folds them to the
// lower case it keeps them in.
QString checkedIdentifier(const QString &name)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(name).hasMatch())
        throw AppError(QStringLiteral("Недопустимое имя таблицы: %1").arg(name));
    return name;
}

// The one form in which field names are kept and looked up: every insert into m_fieldIndex or
// m_markedDateFields and every lookup goes through it, so "ID" and "id" meet in the same entry.
// locate() folds its texts with it too.
QString foldCase(const QString &text)
{
    return text.toCaseFolded();
}

void runAll(DbConnection &db, const QList<SqlCommand> &commands)
{
    for (const SqlCommand &command : commands) {
        DbStatement statement(db, command.sql);
        statement.bindAll(command.params);
        statement.run();
    }
}

// The WHERE of a write to a row as it was read: its key, and every written
// column still holding the value it was read with (someone else's change in
// between makes it match nothing). Its parameters are numbered from first:
// the key, then the columns' read values in their order.
QString unchangedRowWhere(const DbConnection &db, const QString &keyName, const QStringList &columns, int first)
{
    // The checked name holds no percent sign, so the second arg() fills only the parameter's
    // number. With first = 3 and two columns the parameters are ?3 for the key, then ?4 and ?5 for
    // the columns.
    QStringList conditions{QStringLiteral("%1 = ?%2").arg(checkedIdentifier(keyName)).arg(first)};
    // A read value may be NULL, and a plain = with NULL is not true in SQL, so the columns are
    // compared null-safely; otherwise a row holding a NULL would look changed.
    for (int i = 0; i < columns.size(); ++i)
        conditions << db.nullSafeEquals(columns.at(i), QStringLiteral("?%1").arg(first + 1 + i));
    return conditions.join(QStringLiteral(" AND "));
}

// Runs a write to a row as it was read, refused when the row is no longer so.
void runOnUnchangedRow(DbStatement &statement, const QVariantList &values)
{
    statement.bindAll(values);
    statement.run();
    // No affected row means that the key is gone or that some column differs from what was read;
    // the two cases are not told apart.
    if (statement.rowsAffected() == 0)
        throw DbRowChangedError();
    // The same prepared statement serves the next row of the loop in writePending().
    statement.reset();
}

} // namespace

// ---- Field -------------------------------------------------------------

QVariant TSqlite3Dataset::Field::value() const
{
    m_dataset->requireCurrentRow();
    return m_dataset->m_rows.value(m_dataset->m_current, m_column);
}

bool TSqlite3Dataset::Field::isNull() const
{
    return value().isNull();
}

// The column's kind is needed as well as the value: a day number is stored as an integer, and only
// the kind tells it from an ordinary number.
QString TSqlite3Dataset::Field::asString() const
{
    return DatasetRows::displayText(value(), m_dataset->kindOf(m_column));
}

qint64 TSqlite3Dataset::Field::asInteger() const
{
    const QVariant v = value();
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return qint64(v.toDouble());
    default: {
        const QString text = v.toString().trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        if (!ok)
            throw AppError(QStringLiteral("\"%1\" - неверное целое число").arg(text));
        return number;
    }
    }
}

// NULL and blank text read as 0; other text goes through the program's own number conventions
// instead of Qt's conversion.
double TSqlite3Dataset::Field::asFloat() const
{
    const QVariant v = value();
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toDouble();
    default: {
        const QString text = v.toString();
        return text.trimmed().isEmpty() ? 0 : Conventions::realFromText(text);
    }
    }
}

void TSqlite3Dataset::Field::setAsString(const QString &text)
{
    m_dataset->requireEditing();
    m_dataset->setCurrentValue(m_column, m_dataset->storedValueFromText(text, m_dataset->kindOf(m_column)));
}

// Only a Text column turns the number into its digits. Other kinds keep it as an integer, so a
// Date column takes it as a day number.
void TSqlite3Dataset::Field::setAsInteger(qint64 number)
{
    m_dataset->requireEditing();
    const FieldKind kind = m_dataset->kindOf(m_column);
    m_dataset->setCurrentValue(m_column, kind == FieldKind::Text ? QVariant(QString::number(number))
                                                                 : QVariant(qlonglong(number)));
}

void TSqlite3Dataset::Field::setAsFloat(double number)
{
    m_dataset->requireEditing();
    const FieldKind kind = m_dataset->kindOf(m_column);
    m_dataset->setCurrentValue(m_column, kind == FieldKind::Text ? QVariant(Conventions::textFromReal(number))
                                                                 : QVariant(number));
}

void TSqlite3Dataset::Field::clear()
{
    m_dataset->requireEditing();
    m_dataset->setCurrentValue(m_column, QVariant());
}

// ---- Dataset -----------------------------------------------------------

TSqlite3Dataset::TSqlite3Dataset() = default;
// Defined here, where database.h is included: the header only declares DbConnection, and the
// unique_ptr needs the complete type to destroy it.
TSqlite3Dataset::~TSqlite3Dataset() = default;

// A new address drops the rows, with any unsaved changes, and the old connection; the new one is
// opened on first use by connection(). Setting the same address again changes nothing, so an open
// dataset stays open.
void TSqlite3Dataset::setFileName(const QString &path)
{
    if (path == m_fileName)
        return;
    close();
    m_connection.reset();
    m_fileName = path;
}

void TSqlite3Dataset::setSQL(const QString &sql, const QVariantList &params)
{
    m_sql = sql;
    m_params = params;
}

void TSqlite3Dataset::setTableName(const QString &table)
{
    m_tableName = table;
}

// The mark is remembered, so it holds for later openings and may be set before the first one. When
// the field is already in the open result, its kind changes at once.
void TSqlite3Dataset::markDateField(const QString &name)
{
    m_markedDateFields.insert(foldCase(name));
    const int column = m_fieldIndex.value(foldCase(name), -1);
    if (column >= 0)
        m_rows.setKind(column, FieldKind::Date);
}

// Connects on first use. The reference holds only until setFileName() or releaseServerConnection()
// resets the pointer, so it must be fetched anew for each operation.
DbConnection &TSqlite3Dataset::connection()
{
    if (!m_connection) {
        if (m_fileName.isEmpty())
            throw AppError(QStringLiteral("Не задан файл базы данных"));
        m_connection = std::make_unique<DbConnection>(m_fileName);
    }
    return *m_connection;
}

// The server's sessions are kept by the thread and lent for each use, so
// that a window's many datasets share a few; the SQLite file stays open.
void TSqlite3Dataset::releaseServerConnection()
{
    if (m_connection && m_connection->driver() == DbDriver::PostgreSql)
        m_connection.reset();
}

// Queries the catalogue through connection() and may thus create it; open() and applyUpdates() set
// up their release guard before calling this. An empty column list is taken to mean that the table
// doesn't exist.
std::vector<TSqlite3Dataset::TableColumn> TSqlite3Dataset::tableColumns()
{
    std::vector<TableColumn> columns;
    for (const DbTableColumn &column : connection().tableColumns(m_tableName))
        columns.push_back({column.name, kindFromDeclaredType(column.declaredType), column.key});
    if (columns.empty())
        throw AppError(QStringLiteral("В базе данных нет таблицы %1").arg(m_tableName));
    return columns;
}

void TSqlite3Dataset::open()
{
    close();
    // Declared before the statement, so that it is destroyed after it: the connection is given
    // back only when no statement uses it any more, also when an error is thrown.
    const auto released = qScopeGuard([this] { releaseServerConnection(); });
    const QString text
        = m_sql.trimmed().isEmpty() ? QStringLiteral("SELECT * FROM %1").arg(checkedIdentifier(m_tableName)) : m_sql;
    DbStatement statement(connection(), text);
    statement.bindAll(m_params);

    const int columns = statement.columnCount();
    QStringList names;
    QHash<QString, int> index;
    QVector<FieldKind> kinds;
    for (int c = 0; c < columns; ++c) {
        const QString name = statement.columnName(c);
        names << name;
        index.insert(foldCase(name), c); // a later duplicate name wins, as SQLite's own lookup does not matter here
        // The caller's mark goes before the declared type.
        kinds << (m_markedDateFields.contains(foldCase(name)) ? FieldKind::Date
                                                             : kindFromDeclaredType(statement.declaredType(c)));
    }
    // A list read again is usually about as long as the last time.
    DatasetRows rows = DatasetRows::read(statement, names, kinds, m_lastRowCount);

    if (!m_tableName.isEmpty() && columns > 0) {
        // Columns of an expression have no declared type; a column of the
        // written table takes the table's.
        for (const TableColumn &column : tableColumns()) {
            const int c = index.value(foldCase(column.name), -1);
            // Only an Unknown kind is filled in, so a marked date or a type declared by the
            // statement itself is not overridden.
            if (c >= 0 && rows.kind(c) == FieldKind::Unknown)
                rows.setKind(c, column.kind);
        }
    }

    // The members are set only after all reading has succeeded. When a read throws, the dataset
    // stays closed, as close() left it, and never holds half a result.
    m_fieldIndex = index;
    m_rows = std::move(rows);
    m_lastRowCount = m_rows.rowCount();
    m_status = QVector<RowStatus>(m_rows.rowCount(), RowStatus::Unchanged);
    // An empty entry means that the row has not been edited since it was read, so its values in
    // m_rows are still the read ones.
    m_readValues = QVector<QVector<QVariant>>(m_rows.rowCount());
    m_deletedRows.clear();
    m_current = 0;
    m_active = true;
    m_state = State::Browse;
}

// Pending changes are discarded without being written. The statement, its parameters, the table,
// the date marks, the connection and the last row count stay, so that open() can follow at once.
void TSqlite3Dataset::close()
{
    m_active = false;
    m_state = State::Inactive;
    m_rows = {};
    m_status.clear();
    m_readValues.clear();
    m_deletedRows.clear();
    m_fieldIndex.clear();
    m_current = 0;
}

void TSqlite3Dataset::requireActive() const
{
    if (!m_active)
        throw AppError(QStringLiteral("Набор данных закрыт"));
}

void TSqlite3Dataset::requireCurrentRow() const
{
    requireActive();
    if (m_rows.rowCount() == 0)
        throw AppError(QStringLiteral("Нет текущей записи"));
}

void TSqlite3Dataset::requireEditing() const
{
    requireCurrentRow();
    if (m_state != State::Edit && m_state != State::Insert)
        throw AppError(QStringLiteral("Набор данных не в режиме правки"));
}

// Every navigation method calls this before it moves, so typed values stay with the row they were
// typed into. They are kept in memory only, until applyUpdates().
void TSqlite3Dataset::postIfEditing()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void TSqlite3Dataset::first()
{
    requireActive();
    postIfEditing();
    m_current = 0;
}

void TSqlite3Dataset::next()
{
    requireActive();
    postIfEditing();
    // May step one past the last row, which is the position eof() reports: with 3 rows the current
    // row goes 0, 1, 2, 3 and stops there.
    if (m_current < m_rows.rowCount())
        ++m_current;
}

void TSqlite3Dataset::prior()
{
    requireActive();
    postIfEditing();
    if (m_current > 0)
        --m_current;
}

void TSqlite3Dataset::last()
{
    requireActive();
    postIfEditing();
    // An empty result gives 0 instead of -1, the same position open() sets.
    m_current = std::max(m_rows.rowCount() - 1, 0);
}

// A closed dataset counts as being at its end, so a loop that runs until eof() does nothing
// instead of throwing.
bool TSqlite3Dataset::eof() const
{
    return !m_active || m_current >= m_rows.rowCount();
}

// True on the first row itself, not only before it: a loop going back with prior() that stops at
// bof() leaves row 0 to be handled separately.
bool TSqlite3Dataset::bof() const
{
    return !m_active || m_current == 0;
}

int TSqlite3Dataset::recordCount() const
{
    return m_active ? m_rows.rowCount() : 0;
}

// Rows count from 0. An edit in progress is posted before the number is checked, so it ends even
// when the number is refused.
void TSqlite3Dataset::setRecNo(int row)
{
    requireActive();
    postIfEditing();
    if (row < 0 || row >= m_rows.rowCount())
        throw AppError(QStringLiteral("Нет записи с номером %1").arg(row));
    m_current = row;
}

int TSqlite3Dataset::fieldIndex(const QString &name) const
{
    const int column = m_fieldIndex.value(foldCase(name), -1);
    if (column < 0)
        throw AppError(QStringLiteral("Поле \"%1\" не найдено").arg(name));
    return column;
}

bool TSqlite3Dataset::hasField(const QString &name) const
{
    return m_fieldIndex.contains(foldCase(name));
}

// The Field remembers the column but not the row, so one Field kept through a loop reads the row
// that is current at each call. It points to the dataset and mustn't outlive it, nor be kept over
// an opening with other columns.
TSqlite3Dataset::Field TSqlite3Dataset::fieldByName(const QString &name)
{
    requireActive();
    return Field(this, fieldIndex(name));
}

// Doesn't check the state itself: the setters of Field call requireEditing() first.
void TSqlite3Dataset::setCurrentValue(int column, const QVariant &value)
{
    m_rows.setValue(m_current, column, value);
}

// Empty text becomes NULL for every kind. Blank text does so for numbers too, but a Text or
// Unknown column keeps it: two spaces are stored as two spaces. Text that isn't a whole number is
// refused for an Integer column, and the row keeps its former value.
QVariant TSqlite3Dataset::storedValueFromText(const QString &text, FieldKind kind) const
{
    switch (kind) {
    case FieldKind::Date:
        return Conventions::isBlankDate(text) ? QVariant() : QVariant(qlonglong(Conventions::dayNumberFromText(text)));
    case FieldKind::Integer: {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong number = trimmed.toLongLong(&ok);
        if (!ok)
            throw AppError(QStringLiteral("\"%1\" - неверное целое число").arg(text));
        return QVariant(number);
    }
    case FieldKind::Real:
        return text.trimmed().isEmpty() ? QVariant() : QVariant(Conventions::realFromText(text));
    case FieldKind::Text:
    case FieldKind::Unknown:
        break;
    }
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString TSqlite3Dataset::textAt(int row, int column) const
{
    return m_rows.text(row, column);
}

QVariant TSqlite3Dataset::valueAt(int row, int column) const
{
    return m_rows.value(row, column);
}

void TSqlite3Dataset::append()
{
    requireActive();
    postIfEditing();
    // The row and its entries in m_status and m_readValues are added together, since all three are
    // addressed by the same row number. The read values stay empty because the database has no
    // such row yet.
    m_rows.appendRow();
    m_status.append(RowStatus::Inserted);
    m_readValues.append(QVector<QVariant>());
    m_current = m_rows.rowCount() - 1;
    m_state = State::Insert;
}

void TSqlite3Dataset::edit()
{
    requireCurrentRow();
    // A second call during an edit must not take a new backup: it would hold values already typed,
    // and cancel() would restore those.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    m_editBackup = m_rows.row(m_current);
    m_state = State::Edit;
}

void TSqlite3Dataset::post()
{
    requireActive();
    // An appended row keeps its Inserted status however often it is edited afterwards, so it ends
    // up as one INSERT with its latest values. An edit that changed no value still marks the row
    // Modified.
    if (m_state == State::Edit && m_status.at(m_current) == RowStatus::Unchanged) {
        m_status[m_current] = RowStatus::Modified;
        // A row saved before and refused keeps the values it was read with.
        if (m_readValues.at(m_current).isEmpty())
            m_readValues[m_current] = m_editBackup;
    }
    m_state = State::Browse;
}

// Goes back to the values before this edit, not to those read from the database. A row read as A,
// posted as B and then edited to C returns to B. An appended row that was never posted disappears.
void TSqlite3Dataset::cancel()
{
    requireActive();
    if (m_state == State::Insert) {
        removeCurrentRow();
    } else if (m_state == State::Edit) {
        m_rows.setRow(m_current, m_editBackup);
    }
    m_state = State::Browse;
}

// An appended row never reached the database: it is only removed from memory, and no DELETE is
// recorded for it.
void TSqlite3Dataset::deleteRecord()
{
    requireCurrentRow();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // Typed values are taken back first, because for a row not posted before, the values in m_rows
    // are used below as the ones it was read with.
    if (m_state == State::Edit)
        m_rows.setRow(m_current, m_editBackup);
    m_state = State::Browse;
    // Deleted only where it still holds what was read: a row changed and
    // posted (or refused) before is compared with its values as read.
    if (m_status.at(m_current) != RowStatus::Inserted)
        m_deletedRows.push_back(m_readValues.at(m_current).isEmpty() ? m_rows.row(m_current)
                                                                     : m_readValues.at(m_current));
    removeCurrentRow();
}

void TSqlite3Dataset::removeCurrentRow()
{
    m_rows.removeRow(m_current);
    m_status.remove(m_current);
    m_readValues.remove(m_current);
    // The row after the removed one takes its number and becomes current; only when the last one
    // was removed does the position step back. Deleting row 2 of 3 leaves row 1 current, and
    // deleting the only row leaves 0.
    if (m_current > 0 && m_current >= m_rows.rowCount())
        --m_current;
}

// Counts posted changes only. A row still being edited isn't seen here, which is why
// applyUpdates() posts before asking.
bool TSqlite3Dataset::hasPendingChanges() const
{
    if (!m_deletedRows.empty())
        return true;
    return std::any_of(m_status.cbegin(), m_status.cend(),
                       [](RowStatus status) { return status != RowStatus::Unchanged; });
}

void TSqlite3Dataset::applyUpdates(const QList<SqlCommand> &then)
{
    requireActive();
    postIfEditing();
    // Without changes or further statements no connection is opened. The statements in then are
    // run even when no row has changed.
    if (!hasPendingChanges() && then.isEmpty())
        return;

    const auto released = qScopeGuard([this] { releaseServerConnection(); });
    try {
        writePending(tableColumns(), then);
    } catch (...) {
        // Pending changes are cleared in every case; the rows stay as typed
        // so that the caller's editor still shows them.
        m_deletedRows.clear();
        // m_readValues is left as it is here, unlike after a success: when a refused row is edited
        // and posted again, it is still compared with what was once read, not with the refused
        // values.
        m_status.fill(RowStatus::Unchanged);
        throw;
    }
    m_deletedRows.clear();
    m_status.fill(RowStatus::Unchanged);
    // What was written now counts as read, so the next edit of a row takes its comparison values
    // from the row as it stands.
    m_readValues.fill(QVector<QVariant>());
}

// Matches the table's columns with the result's by name, then runs all statements in one
// transaction. It leaves the pending changes in place; applyUpdates() clears them afterwards.
void TSqlite3Dataset::writePending(const std::vector<TableColumn> &columns, const QList<SqlCommand> &then)
{
    const QString table = checkedIdentifier(m_tableName);
    int keyColumn = -1;
    QString keyName;
    QVector<int> resultIndex; // result column of each table column written, -1 when absent
    QStringList writtenNames;
    for (const TableColumn &column : columns) {
        const int c = m_fieldIndex.value(foldCase(column.name), -1);
        // The key is kept apart from the written columns: it finds a row in the WHERE, but is
        // neither updated nor given in an INSERT, where the database assigns it.
        if (column.key) {
            keyColumn = c;
            keyName = column.name;
            continue;
        }
        // Only columns found in both the table and the result enter the two lists, which stay in
        // step. Expression columns of the statement are not written, and table columns it didn't
        // select are left alone.
        if (c >= 0) {
            resultIndex << c;
            writtenNames << checkedIdentifier(column.name);
        }
    }
    // Only deletions and changes have to find an existing row, so a result without the key can
    // still take new rows.
    const bool needsKey = !m_deletedRows.empty() || m_status.contains(RowStatus::Modified);
    if (needsKey && keyColumn < 0)
        throw AppError(QStringLiteral("В наборе данных нет ключевого поля таблицы %1").arg(m_tableName));

    DbConnection &db = connection();
    DbTransaction transaction(db);

    // Gives the values in the order of writtenNames, which is also the order of the numbered
    // parameters in the UPDATE and the INSERT.
    auto rowValues = [&](int row) {
        QVariantList values;
        for (int c : resultIndex)
            values << m_rows.value(row, c);
        return values;
    };
    // The key and the written columns of a row as it was read.
    auto readValues = [&](const QVector<QVariant> &read) {
        QVariantList values{read.value(keyColumn)};
        for (int c : resultIndex)
            values << read.value(c);
        return values;
    };

    // A row is deleted or changed only where it still holds what was read.
    if (!m_deletedRows.empty()) {
        DbStatement remove(
            db, QStringLiteral("DELETE FROM %1 WHERE ").arg(table) + unchangedRowWhere(db, keyName, writtenNames, 1));
        for (const QVector<QVariant> &row : m_deletedRows)
            runOnUnchangedRow(remove, readValues(row));
    }

    const int columnCount = int(writtenNames.size());
    if (m_status.contains(RowStatus::Modified)) {
        QStringList assignments;
        for (int i = 0; i < columnCount; ++i)
            assignments << QStringLiteral("%1 = ?%2").arg(writtenNames.at(i)).arg(i + 1);
        // The new values come first, then the key and the read values. With key id and columns a
        // and b: SET a = ?1, b = ?2, then id against ?3, a against ?4 and b against ?5; the five
        // values bound below follow that order.
        DbStatement update(db,
                           QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(table, assignments.join(QStringLiteral(", ")))
                               + unchangedRowWhere(db, keyName, writtenNames, columnCount + 1));
        // Relies on post() having stored read values for every row it marked Modified.
        for (int r = 0; r < m_rows.rowCount(); ++r)
            if (m_status.at(r) == RowStatus::Modified)
                runOnUnchangedRow(update, rowValues(r) + readValues(m_readValues.at(r)));
    }

    QStringList placeholders;
    for (int i = 0; i < columnCount; ++i)
        placeholders << QStringLiteral("?%1").arg(i + 1);
    // When the result has none of the table's columns besides the key, an INSERT with empty lists
    // would not be valid SQL, so the row is made from the defaults.
    const QString insertSql = writtenNames.isEmpty()
                                  ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(table, writtenNames.join(QStringLiteral(", ")),
                                             placeholders.join(QStringLiteral(", ")));
    QVector<int> insertedRows;
    QVector<qint64> newKeys;
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        if (m_status.at(r) != RowStatus::Inserted)
            continue;
        DbStatement insert(db, insertSql, keyName);
        insert.bindAll(rowValues(r));
        insert.run();
        insertedRows << r;
        newKeys << insert.insertedKey();
    }

    runAll(db, then);
    transaction.commit();

    // The new keys enter the rows only after the commit, so a refused batch leaves no key in
    // memory that the database doesn't have. With its key set, a new row can be changed or deleted
    // later without reading the list again.
    if (keyColumn >= 0)
        for (int i = 0; i < insertedRows.size(); ++i)
            m_rows.setValue(insertedRows[i], keyColumn, qlonglong(newKeys[i]));
}

// Works on a closed dataset too, as long as an address is set. The rows in memory don't change: to
// see the effect, the dataset must be opened again.
void TSqlite3Dataset::execSQL(const QString &sql, const QVariantList &params)
{
    const auto released = qScopeGuard([this] { releaseServerConnection(); });
    DbStatement statement(connection(), sql);
    statement.bindAll(params);
    statement.run();
}

void TSqlite3Dataset::execInTransaction(const QList<SqlCommand> &commands)
{
    const auto released = qScopeGuard([this] { releaseServerConnection(); });
    DbConnection &db = connection();
    // Destroyed before the guard above runs, so the transaction has ended, committed or not, when
    // a server's connection is given back.
    DbTransaction transaction(db);
    runAll(db, commands);
    transaction.commit();
}

// Searches from the first row, not from the current one, and stops at the first match. Without a
// match the current row stays, though an edit in progress has been posted. It compares the text as
// shown, so a date is sought as dd.mm.yyyy and an empty value finds a NULL. With both options set,
// "abc" finds "ABCdef".
bool TSqlite3Dataset::locate(const QString &field, const QString &value, LocateOptions options)
{
    requireActive();
    postIfEditing();
    const int column = fieldIndex(field);
    const QString wanted = options.caseInsensitive ? foldCase(value) : value;
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        QString text = textAt(r, column);
        if (options.caseInsensitive)
            text = foldCase(text);
        const bool matches = options.partialKey ? text.startsWith(wanted) : text == wanted;
        if (matches) {
            m_current = r;
            return true;
        }
    }
    return false;
}
