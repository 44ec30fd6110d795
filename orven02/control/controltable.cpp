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

namespace {

using namespace ControlLayout;

const QString kPersonsSql = QStringLiteral("SELECT perID, perTblNum, ") + Conventions::kPersonFullNameSql
                            + QStringLiteral(", (SELECT prfTitle FROM tblProfessions WHERE prfID = perProfessionID) "
                                             "AS fProfession, "
                                             "(SELECT divTitle FROM tblDivisions WHERE divID = perDivisionID) "
                                             "AS fDivision FROM tblPersons WHERE perOrgID = ?1");

const QString kInstructionsSql =
    QStringLiteral("SELECT insID, insTitle, insPeriod FROM tblInstructions WHERE insOrgID = ?1 ORDER BY insID");

// Protocols are few next to their rows: the planner walks the protocols of
// the organization's instructions and reaches each one's rows by index.
const QString kPassedItemsSql =
    QStringLiteral("SELECT itprIDPerson, prtInstr, itprIDProtocol, prtDate "
                   "FROM tblProtocols JOIN tblItemsProtocols ON itprIDProtocol = prtID "
                   "WHERE prtInstr IN (SELECT insID FROM tblInstructions WHERE insOrgID = ?1) "
                   "AND prtStatus = ?2 AND itprResult = ?3");

const QString kProtocolNumberSql = QStringLiteral("SELECT prtNum FROM tblProtocols WHERE prtID = ?1");

const QString kDoneStatus = QStringLiteral("Исполнен");
const QString kPassedResult = QStringLiteral("Сдано");
const QString kQuickInstructionNumber = QStringLiteral("инструктаж");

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

// Caches the few thousand distinct date texts of a table.
class DateTexts {
public:
    const QString &operator()(qint64 dayNumber)
    {
        auto it = m_texts.find(dayNumber);
        if (it == m_texts.end())
            it = m_texts.insert(dayNumber, Conventions::textFromDayNumber(dayNumber));
        return *it;
    }

private:
    QHash<qint64, QString> m_texts;
};

// Lays the table out, takes every passed item, and writes the latest one of
// each person and instruction into the date cells.
class TableBuilder {
public:
    TableBuilder(int persons, const QVector<Instruction> &instructions)
        : m_persons(persons), m_instructions(int(instructions.size())),
          m_latest(std::size_t(persons) * m_instructions)
    {
        m_table.cols = PersonCols + 2 * m_instructions;
        m_table.rows = FirstPersonRow + persons;
        m_table.cells.resize(qsizetype(m_table.cols) * m_table.rows);
        for (int c = 0; c < kPersonCaptions.size(); ++c)
            cell(c, 0) = kPersonCaptions.at(c);
        for (int k = 0; k < m_instructions; ++k) {
            const Instruction &instruction = instructions.at(k);
            cell(idCol(k), ServiceRow) = QString::number(instruction.id);
            cell(dateCol(k), ServiceRow) = QString::number(instruction.period);
            cell(dateCol(k), 0) = QString(instruction.title).replace(QLatin1Char(' '), QLatin1String("\r\n"));
            m_instructionIndex.insert(instruction.id, k);
            m_periods.append(instruction.period);
        }
    }

    int personCount() const { return m_persons; }

    // ds: the persons query, in the table's order.
    void writePersons(const TSqlite3Dataset &ds)
    {
        // The query's field behind each person column: perTblNum, perFIO,
        // fProfession, fDivision, perID.
        constexpr int kFieldOfCol[PersonCols] = {1, 2, 3, 4, 0};
        m_personIndex.reserve(m_persons);
        for (int p = 0; p < m_persons; ++p) {
            for (int c = 0; c < PersonCols; ++c)
                cell(c, FirstPersonRow + p) = ds.textAt(p, kFieldOfCol[c]);
            m_personIndex.insert(ds.valueAt(p, 0).toLongLong(), p);
        }
    }

    void offer(const PassedItem &item)
    {
        const auto person = m_personIndex.constFind(item.personId);
        const auto instruction = m_instructionIndex.constFind(item.instructionId);
        if (person != m_personIndex.cend() && instruction != m_instructionIndex.cend())
            m_latest[latestIndex(*person, *instruction)].offer(item.protocolId, item.day);
    }

    ControlTable finish()
    {
        QVector<std::optional<qint64>> days(qsizetype(m_latest.size()));
        DateTexts dateText;
        for (int p = 0; p < m_persons; ++p) {
            for (int k = 0; k < m_instructions; ++k) {
                const LatestPass &pass = m_latest[latestIndex(p, k)];
                if (pass.protocolId == 0)
                    continue;
                cell(idCol(k), FirstPersonRow + p) = QString::number(pass.protocolId);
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
    std::size_t latestIndex(int person, int instruction) const
    {
        return std::size_t(person) * m_instructions + instruction;
    }
    QString &cell(int col, int row) { return m_table.cells[qsizetype(row) * m_table.cols + col]; }

    int m_persons;
    int m_instructions;
    ControlTable m_table;
    QVector<qint64> m_periods;
    QHash<qint64, int> m_instructionIndex;
    QHash<qint64, int> m_personIndex;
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
    const qsizetype index = qsizetype(row - FirstPersonRow) * m_periods.size() + instruction;
    if (instruction >= m_periods.size() || index >= m_days.size())
        return std::nullopt;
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

    TableBuilder builder(ds.recordCount(), instructions);
    builder.writePersons(ds);
    ds.close();
    if (!instructions.isEmpty() && builder.personCount() > 0) {
        SqliteConnection connection(databasePath);
        forEachPassedItem(connection, organizationId, [&builder](const PassedItem &item) { builder.offer(item); });
    }
    return builder.finish();
}

bool isQuickInstructionProtocol(const QString &databasePath, qint64 protocolId)
{
    TSqlite3Dataset ds;
    ds.setFileName(databasePath);
    ds.setSQL(kProtocolNumberSql, {protocolId});
    ds.open();
    return !ds.eof() && ds.fieldByName(QStringLiteral("prtNum")).asString() == kQuickInstructionNumber;
}
