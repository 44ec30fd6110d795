#pragma once

// The compliance overview: from the control table, per division of the
// organization's tree and per instruction, how many persons must take the
// instruction and how many of them are up to date, due within 30 days,
// overdue or never passed. A division's row totals its own persons and all
// its sub-divisions; the organization's row comes first, and the persons
// of no known division get a row of their own at the end. The table's
// state() is the only rule: the counts come from one pass over its cells.

#include "controltable.h"

#include "structure/divisiontree.h"

#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Orven02 {

enum class ComplianceKind {
    Required,
    UpToDate, // up to date, or passed without a deadline
    DueSoon, // due within 30 days
    Overdue,
    NeverPassed,
};
constexpr int kComplianceKinds = 5;

// The kind a required person's state counts in (besides Required);
// nothing for a person the instruction does not apply to.
std::optional<ComplianceKind> complianceKindOf(CellState state);

struct ComplianceCounts {
    std::array<int, kComplianceKinds> byKind{};

    int operator[](ComplianceKind kind) const { return byKind[std::size_t(kind)]; }
    int &operator[](ComplianceKind kind) { return byKind[std::size_t(kind)]; }
    ComplianceCounts &operator+=(const ComplianceCounts &other);
    // (up to date + due soon) / required; nothing when no one is required.
    std::optional<double> share() const;
};

struct ComplianceRow {
    enum class Kind { Organization, Division, NoDivision };
    Kind kind = Kind::Organization;
    qint64 divisionId = 0;
    QString title;
    int depth = 0; // 0 for the organization and the top-level divisions
    int parent = -1; // the row this row's counts add to; -1 for the organization
    int coverEnd = 0; // the row and the rows before coverEnd are its persons' own rows
};

// One person and one instruction, by their indexes in the table.
struct ComplianceCell {
    int person = 0;
    int instruction = 0;
};

class ComplianceSummary {
public:
    static constexpr int AllInstructions = -1;

    ComplianceSummary(std::shared_ptr<const ControlTable> table, const QVector<DivisionBranch> &divisions,
                      const QDateTime &now);

    const ControlTable &table() const { return *m_table; }
    const QDateTime &now() const { return m_now; }
    const QVector<ComplianceRow> &rows() const { return m_rows; }
    // instruction: an index in the table, or AllInstructions (every
    // required person and instruction counted once).
    const ComplianceCounts &counts(int row, int instruction) const;
    // The persons and instructions behind counts(row, instruction)[kind],
    // in the table's order of persons.
    QVector<ComplianceCell> cells(int row, int instruction, ComplianceKind kind) const;
    // The rows directly under the organization.
    QVector<int> topRows() const;

private:
    std::size_t at(int row, int instruction) const;
    void addRows(const QVector<DivisionBranch> &divisions);
    void tally();

    std::shared_ptr<const ControlTable> m_table;
    QDateTime m_now;
    QVector<ComplianceRow> m_rows;
    QVector<int> m_ownRow; // per person
    std::vector<ComplianceCounts> m_counts; // per row, per instruction and all of them last
};

inline const QString kOrganizationRowTitle = QStringLiteral("Всего по организации");
inline const QString kNoDivisionRowTitle = QStringLiteral("Без подразделения");
inline const QString kAllInstructionsText = QStringLiteral("Все инструктажи");

// The caption of one instruction choice: its title, or "Все инструктажи".
QString instructionChoiceText(const ControlTable &table, int instruction);

// "87,5" (one decimal, a comma); empty when no one is required.
QString shareText(const ComplianceCounts &counts);

// The overview's columns: the division, the counts by kind ("Скоро срок":
// due within 30 days), the share up to date.
const QStringList &complianceCaptions();
constexpr int kComplianceShareColumn = 1 + kComplianceKinds;
// The kind counted in a column; nothing for the division and the share.
std::optional<ComplianceKind> complianceKindOfColumn(int column);
// A row's texts in those columns, the title without indentation.
QStringList complianceRowTexts(const ComplianceSummary &summary, int row, int instruction);

} // namespace Orven02
