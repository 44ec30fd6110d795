/*
 * Counts how many persons stand in each compliance state, per row of a division tree and per
 * instruction. addRows lays out the rows with parents before children and gives each person one
 * own row; tally counts into those rows and rolls the sums upward. cells goes the other way, from
 * a count to the person and instruction pairs behind it. Both judge the table at the same stored
 * time, so a list agrees with its count.
 */
#include "compliancesummary.h"

#include <QHash>
#include <QLocale>

namespace Orven02 {

std::optional<ComplianceKind> complianceKindOf(CellState state)
{
    switch (state) {
    // No value means the cell is left out of every count, Required included.
    case CellState::NotRequired:
        return std::nullopt;
    case CellState::NeverPassed:
        return ComplianceKind::NeverPassed;
    // A pass that never expires counts as up to date.
    case CellState::NoDeadline:
    case CellState::UpToDate:
        return ComplianceKind::UpToDate;
    case CellState::DueSoon:
        return ComplianceKind::DueSoon;
    case CellState::Overdue:
        return ComplianceKind::Overdue;
    }
    return std::nullopt;
}

ComplianceCounts &ComplianceCounts::operator+=(const ComplianceCounts &other)
{
    for (std::size_t i = 0; i < byKind.size(); ++i)
        byKind[i] += other.byKind[i];
    return *this;
}

// Due soon still counts as in time: 6 up to date and 2 due soon of 10 required give 0.8. With
// nothing required there is no value, which also avoids a division by zero.
std::optional<double> ComplianceCounts::share() const
{
    const int required = (*this)[ComplianceKind::Required];
    if (required == 0)
        return std::nullopt;
    return double((*this)[ComplianceKind::UpToDate] + (*this)[ComplianceKind::DueSoon]) / required;
}

ComplianceSummary::ComplianceSummary(std::shared_ptr<const ControlTable> table,
                                     const QVector<DivisionBranch> &divisions, const QDateTime &now)
    : m_table(std::move(table)), m_now(now)
{
    // Must precede tally, which sizes its counts by m_rows and finds each person's row in
    // m_ownRow.
    addRows(divisions);
    tally();
}

// The organization, the divisions in tree order, then "Без подразделения"
// when any person's division is none or not in the tree.
void ComplianceSummary::addRows(const QVector<DivisionBranch> &divisions)
{
    // Has to be row 0, because top-level divisions name 0 as their parent. Its own parent of -1
    // ends the roll-up, and coverEnd is filled in below.
    m_rows.append({ComplianceRow::Kind::Organization, 0, kOrganizationRowTitle, 0, -1, 0});
    QHash<qint64, int> rowOfDivision;
    QVector<int> lastAtDepth; // the latest row at each depth: the parent of the next one deeper
    for (const DivisionBranch &division : divisions) {
        // Cuts off deeper entries left by the previous branch. Depths 0, 1, 1, 0 become rows 1 to
        // 4 with parents 0, 1, 1, 0. The tree should go down one level at a time: a skipped level
        // leaves a 0 here, which puts the division under the organization.
        lastAtDepth.resize(division.depth + 1);
        const int parent = division.depth == 0 ? 0 : lastAtDepth[division.depth - 1];
        lastAtDepth[division.depth] = int(m_rows.size());
        rowOfDivision.insert(division.id, int(m_rows.size()));
        m_rows.append({ComplianceRow::Kind::Division, division.id, division.title, division.depth, parent, 0});
    }

    const QVector<ControlTable::Person> &persons = m_table->persons();
    m_ownRow.reserve(persons.size());
    // The index is handed out before it is known whether the row is needed. It stays right because
    // nothing else is appended before that row.
    const int noDivisionRow = int(m_rows.size());
    for (const ControlTable::Person &person : persons)
        m_ownRow.append(rowOfDivision.value(person.divisionId, noDivisionRow));
    if (m_ownRow.contains(noDivisionRow))
        m_rows.append({ComplianceRow::Kind::NoDivision, 0, kNoDivisionRowTitle, 0, 0, 0});

    // A division covers the rows after it while they lie deeper.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        ComplianceRow &current = m_rows[row];
        // Going from the last row up, deeper rows already have their coverEnd, so whole branches
        // are skipped at once. For rows 1 to 4 with depths 0, 1, 1, 0, row 1 steps from 2 to 3 to
        // 4 and stops there, covering rows 1 to 3. A row for persons without a division covers
        // only itself.
        int end = row + 1;
        if (current.kind == ComplianceRow::Kind::Organization)
            end = int(m_rows.size());
        else if (current.kind == ComplianceRow::Kind::Division)
            while (end < m_rows.size() && m_rows[end].kind == ComplianceRow::Kind::Division
                   && m_rows[end].depth > current.depth)
                end = m_rows[end].coverEnd;
        current.coverEnd = end;
    }
}

std::size_t ComplianceSummary::at(int row, int instruction) const
{
    // Each row has one slot per instruction and a last one for their sum. With 3 instructions a
    // row takes 4 slots, so the sum of row 2 is at 2 * 4 + 3 = 11.
    const int columns = int(m_table->instructions().size()) + 1;
    const int column = instruction == AllInstructions ? columns - 1 : instruction;
    return std::size_t(row) * std::size_t(columns) + std::size_t(column);
}

// Each cell counted once in its person's own row, then each row added to
// its parent, the deepest first; a row's sum over the instructions is taken
// once its children are in.
void ComplianceSummary::tally()
{
    const int instructions = int(m_table->instructions().size());
    const int persons = int(m_table->persons().size());
    m_counts.assign(std::size_t(m_rows.size()) * std::size_t(instructions + 1), ComplianceCounts());
    for (int instruction = 0; instruction < instructions; ++instruction) {
        for (int person = 0; person < persons; ++person) {
            const std::optional<ComplianceKind> kind = complianceKindOf(m_table->state(instruction, person, m_now));
            if (!kind)
                continue;
            ComplianceCounts &counts = m_counts[at(m_ownRow[person], instruction)];
            // Each required cell raises Required and exactly one other kind, so Required equals
            // the sum of the others.
            ++counts[ComplianceKind::Required];
            ++counts[*kind];
        }
    }
    // A parent's index is lower than its children's, so going backwards a row has received all its
    // children before it is passed on.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        for (int instruction = 0; instruction < instructions; ++instruction) {
            const ComplianceCounts counts = m_counts[at(row, instruction)];
            // Only the per-instruction counts go to the parent. Adding this sum there as well
            // would count everything below twice, since the parent builds its own.
            m_counts[at(row, AllInstructions)] += counts;
            if (m_rows[row].parent >= 0)
                m_counts[at(m_rows[row].parent, instruction)] += counts;
        }
    }
}

const ComplianceCounts &ComplianceSummary::counts(int row, int instruction) const
{
    return m_counts[at(row, instruction)];
}

// Applies the same rules as tally, so the number of cells found equals the count of that kind for
// the same row and instruction. The result is ordered by person, then by instruction.
QVector<ComplianceCell> ComplianceSummary::cells(int row, int instruction, ComplianceKind kind) const
{
    const ComplianceRow &covering = m_rows.at(row);
    const int first = instruction == AllInstructions ? 0 : instruction;
    const int last = instruction == AllInstructions ? int(m_table->instructions().size()) - 1 : instruction;
    QVector<ComplianceCell> found;
    for (int person = 0; person < m_ownRow.size(); ++person) {
        // Own rows from row up to, but not including, coverEnd belong to this row or its
        // sub-divisions.
        if (m_ownRow[person] < row || m_ownRow[person] >= covering.coverEnd)
            continue;
        for (int k = first; k <= last; ++k) {
            const std::optional<ComplianceKind> counted = complianceKindOf(m_table->state(k, person, m_now));
            if (counted && (kind == ComplianceKind::Required || kind == *counted))
                found.append({person, k});
        }
    }
    return found;
}

QVector<int> ComplianceSummary::topRows() const
{
    QVector<int> top;
    // Parent 0 selects the top-level divisions and the row for persons without one; the
    // organization itself has -1.
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].parent == 0)
            top.append(row);
    return top;
}

QString instructionChoiceText(const ControlTable &table, int instruction)
{
    return instruction == ComplianceSummary::AllInstructions ? kAllInstructionsText
                                                             : table.instructions().at(instruction).title;
}

QString shareText(const ComplianceCounts &counts)
{
    const std::optional<double> share = counts.share();
    // The Russian locale writes a decimal comma, so 0.8333 gives "83,3".
    return share ? QLocale(QLocale::Russian).toString(*share * 100, 'f', 1) : QString();
}

const QStringList &complianceCaptions()
{
    static const QStringList captions{QStringLiteral("Подразделение"), QStringLiteral("Обязаны"),
                                      QStringLiteral("В срок"),        QStringLiteral("Скоро срок"),
                                      QStringLiteral("Просрочено"),    QStringLiteral("Не проходили"),
                                      QStringLiteral("В срок, %")};
    return captions;
}

std::optional<ComplianceKind> complianceKindOfColumn(int column)
{
    // Column 0 is the title and the share follows the counts, so neither has a kind. Column 3
    // gives the kind with value 2.
    if (column < 1 || column > kComplianceKinds)
        return std::nullopt;
    return ComplianceKind(column - 1);
}

QStringList complianceRowTexts(const ComplianceSummary &summary, int row, int instruction)
{
    const ComplianceCounts &counts = summary.counts(row, instruction);
    QStringList texts{summary.rows().at(row).title};
    // Follows the order of byKind, which the captions have to share.
    for (const int count : counts.byKind)
        texts << QString::number(count);
    texts << shareText(counts);
    return texts;
}

} // namespace Orven02
