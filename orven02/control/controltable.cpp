#include "controltable.h"

#include "controlsort.h"
#include "deadline.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "data/database.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace Orven02 {

namespace {

using namespace ControlLayout;

// The titles by joins rather than a subquery per person: a server that
// knows how small the directories are would otherwise scan them once per row.
const QString kPersonColumnsSql = QStringLiteral("SELECT perID, perTblNum, ") + Conventions::kPersonFullNameSql
    + QStringLiteral(", prfTitle AS fProfession, divTitle AS fDivision, perProfessionID, perDivisionID "
                     "FROM tblPersons LEFT JOIN tblProfessions ON prfID = perProfessionID "
                     "LEFT JOIN tblDivisions ON divID = perDivisionID ");
const QString kPersonsSql = kPersonColumnsSql + QStringLiteral("WHERE perOrgID = ?1");
const QString kOnePersonSql = kPersonColumnsSql + QStringLiteral("WHERE perID = ?1");
const QString kPersonOrganizationSql = QStringLiteral("SELECT perOrgID FROM tblPersons WHERE perID = ?1");

const QString kInstructionsSql =
    QStringLiteral("SELECT insID, insTitle, insPeriod FROM tblInstructions WHERE insOrgID = ?1 ORDER BY insID");

// CROSS JOIN keeps the protocols as the outer loop on SQLite: a scan of the
// protocol headers, then each done protocol's rows by index, so the work
// follows the size of this organization, not of the whole table of protocol
// rows. The join's condition stands in WHERE, where PostgreSQL accepts it
// after a CROSS JOIN. The organization is told by the instruction, as the
// per-cell rule does.
const QString kPassedItemsSql
    = QStringLiteral("SELECT itprIDPerson, prtInstr, itprIDProtocol, prtDate "
                     "FROM tblProtocols CROSS JOIN tblItemsProtocols WHERE itprIDProtocol = prtID "
                     "AND prtInstr IN (SELECT insID FROM tblInstructions WHERE insOrgID = ?1) "
                     "AND prtStatus = ?2 AND itprResult = ?3");

// On the server the same items grouped by protocol, the persons of one
// protocol in one text "12,13,20": a fraction of the bytes crosses the
// network. Each protocol's persons come from the covering index of its
// rows, so the server neither sorts nor waits: the rows stream as found.
// The protocols whose key leaves remainder ?5 divided by ?4: the parts are
// read on sessions of their own, which the server serves at once.
const QString kPassedItemsByProtocolSql
    = QStringLiteral("SELECT (SELECT string_agg(itprIDPerson::text, ',') FROM tblItemsProtocols "
                     "WHERE itprIDProtocol = prtID AND itprResult = ?3), prtInstr, prtID, prtDate "
                     "FROM tblProtocols WHERE prtInstr IN (SELECT insID FROM tblInstructions WHERE insOrgID = ?1) "
                     "AND prtStatus = ?2 AND prtID % ?4 = ?5");

// The parts the server reads the passed items in: the reading of the index
// of protocol rows, once per protocol, is most of the server's work.
constexpr int kServerParts = 2;

// One person's passes: that person's protocol rows by their index, then
// each row's protocol by its key.
const QString kPersonPassedItemsSql
    = QStringLiteral("SELECT itprIDPerson, prtInstr, itprIDProtocol, prtDate "
                     "FROM tblItemsProtocols CROSS JOIN tblProtocols WHERE prtID = itprIDProtocol "
                     "AND itprIDPerson = ?1 "
                     "AND prtInstr IN (SELECT insID FROM tblInstructions WHERE insOrgID = ?2) "
                     "AND prtStatus = ?3 AND itprResult = ?4");

// A profession deleted from the directory is no longer named: the
// instructions page does not list it either.
const QString kInstructionProfessionsSql
    = QStringLiteral("SELECT inprInstrID, inprProffID FROM tblInstrProff JOIN tblProfessions ON prfID = inprProffID "
                     "WHERE inprInstrID IN (SELECT insID FROM tblInstructions WHERE insOrgID = ?1) "
                     "ORDER BY inprInstrID, inprProffID");

const QString kDoneStatus = QStringLiteral("Исполнен");
const QString kPassedResult = QStringLiteral("Сдано");

const QStringList kPersonCaptions{QStringLiteral("Таб.номер"), QStringLiteral("ФИО"), QStringLiteral("Профессия"),
                                  QStringLiteral("Подразделение")};

bool isKnownOrder(const QString &orderBy)
{
    return std::any_of(kControlSortOrders.begin(), kControlSortOrders.end(),
                       [&](const ControlSortOrder &order) { return orderBy == QLatin1String(order.orderBy); });
}

// The titles and the person columns have text affinity (a number typed into
// one is stored as text), so a value's own text is what the grid shows.
QVector<ControlTable::Instruction> loadInstructions(DbConnection &connection, qint64 organizationId)
{
    DbStatement statement(connection, kInstructionsSql);
    statement.bindAll({organizationId});
    QVector<ControlTable::Instruction> instructions;
    while (statement.step())
        instructions.append(
            {statement.value(0).toLongLong(), statement.value(1).toString(), statement.value(2).toLongLong(), {}});
    return instructions;
}

void loadInstructionProfessions(DbConnection &connection, qint64 organizationId,
                                QVector<ControlTable::Instruction> &instructions)
{
    QHash<qint64, QList<qint64> *> byId;
    for (ControlTable::Instruction &instruction : instructions)
        byId.insert(instruction.id, &instruction.professions);
    DbStatement statement(connection, kInstructionProfessionsSql);
    statement.bindAll({organizationId});
    while (statement.step()) {
        QList<qint64> *professions = byId.value(statement.value(0).toLongLong());
        const qint64 profession = statement.value(1).toLongLong();
        // The same profession added twice counts once.
        if (professions && (professions->isEmpty() || professions->constLast() != profession))
            professions->append(profession);
    }
}

// The instructions with what the rule needs to know of them.
QVector<ControlTable::Instruction> loadRuleInstructions(DbConnection &connection, qint64 organizationId,
                                                        RequirementRule rule)
{
    QVector<ControlTable::Instruction> instructions = loadInstructions(connection, organizationId);
    if (rule == RequirementRule::ByProfession)
        loadInstructionProfessions(connection, organizationId, instructions);
    return instructions;
}

// The persons a statement of kPersonColumnsSql selects, in its order.
QVector<ControlTable::Person> loadPersons(DbConnection &connection, const QString &sql, qint64 key)
{
    DbStatement statement(connection, sql);
    statement.bindAll({key});
    QVector<ControlTable::Person> persons;
    while (statement.step())
        persons.append({statement.value(0).toLongLong(), statement.value(1).toString(), statement.value(2).toString(),
                        statement.value(3).toString(), statement.value(4).toString(), statement.value(5).toLongLong(),
                        statement.value(6).toLongLong()});
    return persons;
}

// Position by key. The keys of one organization's rows lie close together,
// so a flat table over their range serves as a rule; keys scattered far
// apart fall back to a hash.
class KeyIndex {
public:
    template<typename Row>
    explicit KeyIndex(const QVector<Row> &rows)
    {
        if (rows.isEmpty())
            return;
        const auto [low, high] = std::minmax_element(rows.begin(), rows.end(),
                                                     [](const Row &a, const Row &b) { return a.id < b.id; });
        const qint64 span = high->id - low->id + 1;
        if (span <= 8 * qint64(rows.size()) + 4096) {
            m_first = low->id;
            m_flat.assign(std::size_t(span), -1);
            for (int i = 0; i < rows.size(); ++i)
                m_flat[std::size_t(rows[i].id - m_first)] = i;
        } else {
            for (int i = 0; i < rows.size(); ++i)
                m_hash.insert(rows[i].id, i);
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

// A later date wins; on the same date the higher protocol id, so that the
// choice never depends on the order the rows arrive in. A protocol without
// a date comes before every dated one.
void offer(ControlTable::Pass &latest, qint64 protocolId, std::optional<qint64> date)
{
    const qint64 day = date.value_or(ControlTable::Pass::NoDay);
    if (latest.protocolId == 0 || day > latest.day || (day == latest.day && protocolId > latest.protocolId))
        latest = {protocolId, day};
}

// A statement selecting person, instruction, protocol and date, or, grouped,
// the persons' keys separated by commas in place of the person. Its rows
// come as they are read, never the whole result at once.
class PassedItems {
public:
    PassedItems(DbConnection &connection, const QString &sql, const QVariantList &values, bool grouped = false)
        : m_statement(connection, sql), m_grouped(grouped)
    {
        m_statement.bindAll(values);
        m_statement.streamRows();
    }

    // Every passed item of the organization, grouped by protocol on the
    // server; there, of the protocols of that part of the parts.
    static std::unique_ptr<PassedItems> ofOrganization(DbConnection &connection, qint64 organizationId, int part = 0,
                                                       int parts = 1)
    {
        if (connection.driver() != DbDriver::PostgreSql)
            return std::make_unique<PassedItems>(connection, kPassedItemsSql,
                                                 QVariantList{organizationId, kDoneStatus, kPassedResult});
        return std::make_unique<PassedItems>(connection, kPassedItemsByProtocolSql,
                                             QVariantList{organizationId, kDoneStatus, kPassedResult, parts, part},
                                             true);
    }

    // Sends the statement and waits for its first row alone, so that the
    // server goes on finding the rest while the connection's owner reads
    // something else.
    void start() { m_firstRow = m_statement.step(); }

    void visit(const std::function<void(const PassedItem &)> &visit)
    {
        for (bool row = m_firstRow ? *m_firstRow : m_statement.step(); row; row = m_statement.step()) {
            PassedItem item{0, m_statement.integer(1), m_statement.integer(2),
                            m_statement.valueType(3) == DbValueType::Null ? std::nullopt
                                                                          : std::optional(m_statement.integer(3))};
            if (!m_grouped) {
                item.personId = m_statement.integer(0);
                visit(item);
                continue;
            }
            const QLatin1String persons(m_statement.utf8(0));
            for (const auto person : persons.tokenize(QLatin1Char(','), Qt::SkipEmptyParts)) {
                item.personId = person.toLongLong();
                visit(item);
            }
        }
    }

private:
    DbStatement m_statement;
    bool m_grouped;
    std::optional<bool> m_firstRow;
};

// Every passed item taken once, the latest one of each person and
// instruction kept, instruction by instruction: the rows of one protocol,
// all of one instruction, then land close together.
std::vector<ControlTable::Pass> latestPasses(const std::vector<PassedItems *> &passedItems,
                                             const QVector<ControlTable::Person> &persons,
                                             const QVector<ControlTable::Instruction> &instructions)
{
    const qsizetype personCount = persons.size();
    std::vector<ControlTable::Pass> passes(std::size_t(personCount * instructions.size()));
    if (passes.empty())
        return passes;
    const KeyIndex personIndex(persons);
    const KeyIndex instructionIndex(instructions);
    for (PassedItems *part : passedItems)
        part->visit([&](const PassedItem &item) {
            const int person = personIndex.find(item.personId);
            const int instruction = instructionIndex.find(item.instructionId);
            if (person >= 0 && instruction >= 0)
                offer(passes[std::size_t(instruction * personCount + person)], item.protocolId, item.day);
        });
    return passes;
}

// The texts of the days from the earliest pass to the latest.
DayTexts passDayTexts(const std::vector<ControlTable::Pass> &passes)
{
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    for (const ControlTable::Pass &pass : passes) {
        if (pass.hasDay()) {
            first = std::min(first, pass.day);
            last = std::max(last, pass.day);
        }
    }
    return DayTexts(first, last);
}

} // namespace

QColor cellTextColour(CellState state)
{
    switch (state) {
    case CellState::NotRequired:
        return QColor(Qt::gray);
    case CellState::NeverPassed:
        return QColor(Qt::red);
    default:
        return {};
    }
}

ControlTable::ControlTable(QVector<Person> persons, QVector<Instruction> instructions, std::vector<Pass> passes,
                           RequirementRule rule)
    : m_persons(std::move(persons)), m_instructions(std::move(instructions)), m_passes(std::move(passes)), m_rule(rule),
      m_dayTexts(passDayTexts(m_passes))
{
}

int ControlTable::cols() const
{
    return PersonCols + 2 * int(m_instructions.size());
}

int ControlTable::rows() const
{
    return FirstPersonRow + int(m_persons.size());
}

QString ControlTable::text(int col, int row) const
{
    if (row == 0)
        return titleText(col);
    if (row == ServiceRow)
        return serviceText(col);
    const int person = row - FirstPersonRow;
    if (col < PersonCols)
        return personText(col, m_persons.at(person));
    const int instruction = (col - PersonCols) / 2;
    if (isDateCol(col))
        return dateText(instruction, person);
    const Pass &pass = passAt(instruction, person);
    return pass.protocolId == 0 ? QString() : QString::number(pass.protocolId);
}

QString ControlTable::dateText(int instruction, int person) const
{
    if (!tellsStanding(instruction, person))
        return QString();
    const Pass &pass = passAt(instruction, person);
    if (!isRequired(instruction, person))
        return kNotRequiredText;
    if (pass.protocolId == 0)
        return kNeverPassedText;
    return pass.hasDay() ? m_dayTexts.text(pass.day) : QString();
}

// The captions of the person columns; an instruction's title with each
// word on a line of its own.
QString ControlTable::titleText(int col) const
{
    if (col < kPersonCaptions.size())
        return kPersonCaptions.at(col);
    if (!isDateCol(col))
        return QString();
    return QString(m_instructions.at((col - PersonCols) / 2).title).replace(QLatin1Char(' '), QLatin1String("\r\n"));
}

QString ControlTable::serviceText(int col) const
{
    if (col < PersonCols)
        return QString();
    const Instruction &instruction = m_instructions.at((col - PersonCols) / 2);
    return QString::number(isDateCol(col) ? instruction.period : instruction.id);
}

QString ControlTable::personText(int col, const Person &person)
{
    switch (col) {
    case 0:
        return person.number;
    case 1:
        return person.name;
    case 2:
        return person.profession;
    case 3:
        return person.division;
    default:
        return QString::number(person.id);
    }
}

const ControlTable::Pass &ControlTable::passAt(int instruction, int person) const
{
    return m_passes[std::size_t(instruction) * std::size_t(m_persons.size()) + std::size_t(person)];
}

bool ControlTable::isRequired(int instruction, int person) const
{
    if (m_rule == RequirementRule::Everyone)
        return true;
    const QList<qint64> &professions = m_instructions.at(instruction).professions;
    return professions.isEmpty()
        || std::binary_search(professions.begin(), professions.end(), m_persons.at(person).professionId);
}

bool ControlTable::tellsStanding(int instruction, int person) const
{
    return m_rule == RequirementRule::ByProfession || passAt(instruction, person).protocolId != 0;
}

CellState ControlTable::state(int instruction, int person, const QDateTime &now) const
{
    if (!isRequired(instruction, person))
        return CellState::NotRequired;
    const Pass &pass = passAt(instruction, person);
    if (pass.protocolId == 0)
        return CellState::NeverPassed;
    const qint64 period = m_instructions.at(instruction).period;
    if (period == 0 || !pass.hasDay())
        return CellState::NoDeadline;
    const qint64 left = Deadline::daysLeft(period, pass.day, now);
    return left < 0 ? CellState::Overdue : left <= Deadline::kDueSoonDays ? CellState::DueSoon : CellState::UpToDate;
}

std::optional<std::pair<int, int>> ControlTable::dateCell(int col, int row) const
{
    if (!isDateCol(col) || row < FirstPersonRow || col >= cols() || row >= rows())
        return std::nullopt;
    return std::pair((col - PersonCols) / 2, row - FirstPersonRow);
}

std::optional<qint64> ControlTable::daysLeft(int col, int row, const QDateTime &now) const
{
    const auto cell = dateCell(col, row);
    if (!cell || !isRequired(cell->first, cell->second))
        return std::nullopt;
    const qint64 period = m_instructions.at(cell->first).period;
    const Pass &pass = passAt(cell->first, cell->second);
    if (period == 0 || !pass.hasDay())
        return std::nullopt;
    return Deadline::daysLeft(period, pass.day, now);
}

std::optional<CellState> ControlTable::stateAt(int col, int row, const QDateTime &now) const
{
    const auto cell = dateCell(col, row);
    return cell ? std::optional(state(cell->first, cell->second, now)) : std::nullopt;
}

void forEachPassedItem(DbConnection &connection, qint64 organizationId,
                       const std::function<void(const PassedItem &)> &visit)
{
    PassedItems::ofOrganization(connection, organizationId)->visit(visit);
}

ControlTable buildControlTable(const QString &databasePath, qint64 organizationId, const QString &orderBy,
                               RequirementRule rule)
{
    if (!isKnownOrder(orderBy))
        throw AppError(QStringLiteral("Неизвестный порядок сортировки: %1").arg(orderBy));

    // The passed items, the longest read on a server, are asked for first,
    // in parts on connections of their own: the server finds them while the
    // instructions and persons are read on another.
    const int parts = DbConnection::isServerAddress(databasePath) ? kServerParts : 1;
    std::vector<std::unique_ptr<DbConnection>> partConnections;
    std::vector<std::unique_ptr<PassedItems>> partItems;
    for (int part = 0; part < parts; ++part) {
        partConnections.push_back(std::make_unique<DbConnection>(databasePath));
        partItems.push_back(PassedItems::ofOrganization(*partConnections.back(), organizationId, part, parts));
        partItems.back()->start();
    }
    DbConnection connection(databasePath);
    QVector<ControlTable::Instruction> instructions = loadRuleInstructions(connection, organizationId, rule);
    QVector<ControlTable::Person> persons = loadPersons(connection, kPersonsSql + orderBy, organizationId);
    std::vector<PassedItems *> passedItems;
    for (const auto &part : partItems)
        passedItems.push_back(part.get());
    std::vector<ControlTable::Pass> passes = latestPasses(passedItems, persons, instructions);
    return ControlTable(std::move(persons), std::move(instructions), std::move(passes), rule);
}

ControlTable buildPersonControlTable(const QString &databasePath, qint64 personId, RequirementRule rule)
{
    DbConnection connection(databasePath);
    DbStatement organization(connection, kPersonOrganizationSql);
    organization.bindAll({personId});
    if (!organization.step())
        throw AppError(QStringLiteral("Сотрудник %1 не найден").arg(personId));
    const qint64 organizationId = organization.value(0).toLongLong();

    QVector<ControlTable::Instruction> instructions = loadRuleInstructions(connection, organizationId, rule);
    QVector<ControlTable::Person> persons = loadPersons(connection, kOnePersonSql, personId);
    PassedItems passedItems(connection, kPersonPassedItemsSql, {personId, organizationId, kDoneStatus, kPassedResult});
    std::vector<ControlTable::Pass> passes = latestPasses({&passedItems}, persons, instructions);
    return ControlTable(std::move(persons), std::move(instructions), std::move(passes), rule);
}

} // namespace Orven02
