#include "controltable.h"

#include "controlsort.h"
#include "deadline.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "data/dataset.h"
#include "data/sqlitehandle.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace Orven02 {

namespace {

using namespace ControlLayout;

const QString kPersonsSql = QStringLiteral("SELECT perID, perTblNum, ") + Conventions::kPersonFullNameSql
                            + QStringLiteral(", (SELECT prfTitle FROM tblProfessions WHERE prfID = perProfessionID) "
                                             "AS fProfession, "
                                             "(SELECT divTitle FROM tblDivisions WHERE divID = perDivisionID) "
                                             "AS fDivision FROM tblPersons WHERE perOrgID = ?1");

const QString kInstructionsSql =
    QStringLiteral("SELECT insID, insTitle, insPeriod FROM tblInstructions WHERE insOrgID = ?1 ORDER BY insID");

// CROSS JOIN keeps the protocols as the outer loop: a scan of the protocol
// headers, then each done protocol's rows by index, so the work follows the
// size of this organization, not of the whole table of protocol rows. The
// organization is told by the instruction, as the per-cell rule does.
const QString kPassedItemsSql =
    QStringLiteral("SELECT itprIDPerson, prtInstr, itprIDProtocol, prtDate "
                   "FROM tblProtocols CROSS JOIN tblItemsProtocols ON itprIDProtocol = prtID "
                   "WHERE prtInstr IN (SELECT insID FROM tblInstructions WHERE insOrgID = ?1) "
                   "AND prtStatus = ?2 AND itprResult = ?3");

const QString kDoneStatus = QStringLiteral("Исполнен");
const QString kPassedResult = QStringLiteral("Сдано");

const QStringList kPersonCaptions{QStringLiteral("Таб.номер"), QStringLiteral("ФИО"), QStringLiteral("Профессия"),
                                  QStringLiteral("Подразделение")};

struct Instruction {
    qint64 id;
    QString title;
    qint64 period;
};

// The latest pass of one person and instruction; protocolId 0 = none yet.
struct LatestPass {
    qint64 protocolId = 0;
    std::optional<qint64> day;

    // A later date wins; on the same date the higher protocol id, so that
    // the choice never depends on the order the rows arrive in. A protocol
    // without a date comes before every dated one.
    void offer(qint64 protocol, std::optional<qint64> passDay)
    {
        if (protocolId == 0 || passDay > day || (passDay == day && protocol > protocolId)) {
            protocolId = protocol;
            day = passDay;
        }
    }
};

bool isKnownOrder(const QString &orderBy)
{
    return std::any_of(kControlSortOrders.begin(), kControlSortOrders.end(),
                       [&](const ControlSortOrder &order) { return orderBy == QLatin1String(order.orderBy); });
}

QVector<Instruction> loadControlInstructions(TSqlite3Dataset &ds, qint64 organizationId)
{
    ds.setSQL(kInstructionsSql, {organizationId});
    ds.open();
    QVector<Instruction> instructions;
    instructions.reserve(ds.recordCount());
    for (ds.first(); !ds.eof(); ds.next())
        instructions.append({ds.fieldByName(QStringLiteral("insID")).asInteger(),
                             ds.fieldByName(QStringLiteral("insTitle")).asString(),
                             ds.fieldByName(QStringLiteral("insPeriod")).asInteger()});
    ds.close();
    return instructions;
}

// Position by key. The keys of one organization's rows lie close together,
// so a flat table over their range serves as a rule; keys scattered far
// apart fall back to a hash.
class KeyIndex {
public:
    explicit KeyIndex(const QVector<qint64> &keys)
    {
        if (keys.isEmpty())
            return;
        const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
        const qint64 span = *high - *low + 1;
        if (span <= 8 * qint64(keys.size()) + 4096) {
            m_first = *low;
            m_flat.assign(std::size_t(span), -1);
            for (int i = 0; i < keys.size(); ++i)
                m_flat[std::size_t(keys[i] - m_first)] = i;
        } else {
            for (int i = 0; i < keys.size(); ++i)
                m_hash.insert(keys[i], i);
        }
    }

    // -1 for a key not given.
    int find(qint64 key) const
    {
        if (m_flat.empty())
            return m_hash.value(key, -1);
        const qint64 at = key - m_first;
        return at >= 0 && at < qint64(m_flat.size()) ? m_flat[std::size_t(at)] : -1;
    }

private:
    qint64 m_first = 0;
    std::vector<int> m_flat;
    QHash<qint64, int> m_hash;
};

// Texts of values that repeat across the table (a date, a protocol id),
// made once and shared by every cell that shows them.
class SharedTexts {
public:
    explicit SharedTexts(QString (*format)(qint64)) : m_format(format) {}

    const QString &operator()(qint64 value)
    {
        auto it = m_texts.find(value);
        if (it == m_texts.end())
            it = m_texts.insert(value, m_format(value));
        return *it;
    }

private:
    QString (*m_format)(qint64);
    QHash<qint64, QString> m_texts;
};

QString decimalText(qint64 value)
{
    return QString::number(value);
}

// Lays the table out, takes every passed item, and writes the latest one of
// each person and instruction into the date cells.
class TableBuilder {
public:
    // ds: the persons query, in the table's order.
    TableBuilder(const TSqlite3Dataset &ds, const QVector<Instruction> &instructions)
        : m_persons(ds.recordCount()), m_instructions(int(instructions.size())),
          m_instructionIndex(idsOf(instructions)), m_personIndex(personIdsOf(ds)),
          m_latest(std::size_t(m_persons) * m_instructions)
    {
        m_table.cols = PersonCols + 2 * m_instructions;
        m_table.rows = FirstPersonRow + m_persons;
        m_table.cells.resize(qsizetype(m_table.cols) * m_table.rows);
        for (int c = 0; c < kPersonCaptions.size(); ++c)
            cell(c, 0) = kPersonCaptions.at(c);
        for (int k = 0; k < m_instructions; ++k) {
            const Instruction &instruction = instructions.at(k);
            cell(idCol(k), ServiceRow) = QString::number(instruction.id);
            cell(dateCol(k), ServiceRow) = QString::number(instruction.period);
            cell(dateCol(k), 0) = QString(instruction.title).replace(QLatin1Char(' '), QLatin1String("\r\n"));
            m_periods.append(instruction.period);
        }
        // The query's field behind each person column: perTblNum, perFIO,
        // fProfession, fDivision, perID.
        constexpr int kFieldOfCol[PersonCols] = {1, 2, 3, 4, 0};
        for (int p = 0; p < m_persons; ++p)
            for (int c = 0; c < PersonCols; ++c)
                cell(c, FirstPersonRow + p) = ds.textAt(p, kFieldOfCol[c]);
    }

    int personCount() const { return m_persons; }

    void offer(const PassedItem &item)
    {
        const int person = m_personIndex.find(item.personId);
        const int instruction = m_instructionIndex.find(item.instructionId);
        if (person >= 0 && instruction >= 0)
            m_latest[latestIndex(person, instruction)].offer(item.protocolId, item.day);
    }

    ControlTable finish()
    {
        QVector<std::optional<qint64>> days(qsizetype(m_latest.size()));
        SharedTexts dateText(Conventions::textFromDayNumber);
        SharedTexts protocolText(decimalText);
        for (int k = 0; k < m_instructions; ++k) {
            for (int p = 0; p < m_persons; ++p) {
                const LatestPass &pass = m_latest[latestIndex(p, k)];
                if (pass.protocolId == 0)
                    continue;
                cell(idCol(k), FirstPersonRow + p) = protocolText(pass.protocolId);
                if (pass.day)
                    cell(dateCol(k), FirstPersonRow + p) = dateText(*pass.day);
                days[qsizetype(latestIndex(p, k))] = pass.day;
            }
        }
        m_table.deadlines = DeadlineCells(std::move(m_periods), std::move(days));
        return std::move(m_table);
    }

private:
    static int dateCol(int instruction) { return FirstDateCol + 2 * instruction; }
    static int idCol(int instruction) { return dateCol(instruction) - 1; }
    // By instruction first: the rows of one protocol, all of one
    // instruction, then land close together.
    std::size_t latestIndex(int person, int instruction) const
    {
        return std::size_t(instruction) * m_persons + person;
    }
    static QVector<qint64> idsOf(const QVector<Instruction> &instructions)
    {
        QVector<qint64> ids;
        for (const Instruction &instruction : instructions)
            ids.append(instruction.id);
        return ids;
    }
    static QVector<qint64> personIdsOf(const TSqlite3Dataset &ds)
    {
        QVector<qint64> ids(ds.recordCount());
        for (int p = 0; p < ids.size(); ++p)
            ids[p] = ds.valueAt(p, 0).toLongLong();
        return ids;
    }
    QString &cell(int col, int row) { return m_table.cells[qsizetype(row) * m_table.cols + col]; }

    int m_persons;
    int m_instructions;
    ControlTable m_table;
    QVector<qint64> m_periods;
    KeyIndex m_instructionIndex;
    KeyIndex m_personIndex;
    std::vector<LatestPass> m_latest;
};

} // namespace

DeadlineCells::DeadlineCells(QVector<qint64> periods, QVector<std::optional<qint64>> days)
    : m_periods(std::move(periods)), m_days(std::move(days))
{
}

std::optional<qint64> DeadlineCells::daysLeft(int col, int row, const QDateTime &now) const
{
    if (!isDateCol(col) || row < FirstPersonRow || m_periods.isEmpty())
        return std::nullopt;
    const qsizetype instruction = (col - FirstDateCol) / 2;
    const qsizetype persons = m_days.size() / m_periods.size();
    const qsizetype person = row - FirstPersonRow;
    if (instruction >= m_periods.size() || person >= persons)
        return std::nullopt;
    const qsizetype index = instruction * persons + person;
    const qint64 period = m_periods.at(instruction);
    const std::optional<qint64> day = m_days.at(index);
    if (period == 0 || !day)
        return std::nullopt;
    return Deadline::daysLeft(period, *day, now);
}

void forEachPassedItem(SqliteConnection &connection, qint64 organizationId,
                       const std::function<void(const PassedItem &)> &visit)
{
    SqliteStatement statement(connection, kPassedItemsSql);
    statement.bindAll({organizationId, kDoneStatus, kPassedResult});
    while (statement.step()) {
        const QVariant date = statement.value(3);
        visit({statement.value(0).toLongLong(), statement.value(1).toLongLong(), statement.value(2).toLongLong(),
               date.isNull() ? std::nullopt : std::optional<qint64>(date.toLongLong())});
    }
}

ControlTable buildControlTable(const QString &databasePath, qint64 organizationId, const QString &orderBy)
{
    if (!isKnownOrder(orderBy))
        throw AppError(QStringLiteral("Неизвестный порядок сортировки: %1").arg(orderBy));

    TSqlite3Dataset ds;
    ds.setFileName(databasePath);
    const QVector<Instruction> instructions = loadControlInstructions(ds, organizationId);
    ds.setSQL(kPersonsSql + orderBy, {organizationId});
    ds.open();

    TableBuilder builder(ds, instructions);
    ds.close();
    if (!instructions.isEmpty() && builder.personCount() > 0) {
        SqliteConnection connection(databasePath);
        forEachPassedItem(connection, organizationId, [&builder](const PassedItem &item) { builder.offer(item); });
    }
    return builder.finish();
}

} // namespace Orven02
