#pragma once

// The control table computed from the database, without any window: one
// row per person, one pair of columns per instruction, and in each date
// cell the person's latest passed protocol of that instruction. The table
// keeps values, not texts: per person the texts of the person columns and
// the id, per instruction its id, title and period, per cell the protocol
// id and the pass day. It is the control grid's cell source, making each
// text when the grid paints or reads it, and it tells the days left behind
// a date cell without parsing the date back from its text.
//
// Grid layout (col, row): row 0 the captions, row 1 the service row
// (instruction id in 5 + 2k, period in 6 + 2k), persons from row 2;
// columns 0-3 person number, name, profession, division, column 4 the
// person id, then per instruction k the protocol id (5 + 2k) and the
// date (6 + 2k).
//
// Who must take an instruction: everyone, or (when the table is built to
// consider the instructions' professions) the persons of the professions the
// instruction names; an instruction that names none still applies to all.
// Then a cell of a person not required shows "не требуется" and is never
// coloured, and a required person's cell without any pass "не проходил".

#include "data/daytexts.h"
#include "data/gridcells.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

class DbConnection;

namespace Orven02 {

namespace ControlLayout {
constexpr int FixedCols = 4;
constexpr int PersonIdCol = 4;
constexpr int PersonCols = 5;
constexpr int FirstDateCol = 6;
constexpr int ServiceRow = 1;
constexpr int FirstPersonRow = 2;

constexpr bool isDateCol(int col)
{
    return col >= FirstDateCol && col % 2 == 0;
}
} // namespace ControlLayout

inline const QString kNotRequiredText = QStringLiteral("не требуется");
inline const QString kNeverPassedText = QStringLiteral("не проходил");

enum class RequirementRule {
    Everyone, // every instruction applies to every person
    ByProfession, // an instruction naming professions applies to them only
};

// Where one person stands with one instruction.
enum class CellState {
    NotRequired, // the instruction does not apply to the person
    NeverPassed, // no passed protocol at all
    NoDeadline, // passed; never repeated, or the protocol has no date
    UpToDate, // more than 30 days left
    DueSoon, // 0 to 30 days left
    Overdue, // past the date
};

// The text colour of a cell in that state: the words of the professions
// rule stand out, "не проходил" red, "не требуется" grey; invalid for the
// rest (the grid's own).
QColor cellTextColour(CellState state);

class ControlTable final : public GridCells {
public:
    struct Person {
        qint64 id = 0;
        QString number;
        QString name;
        QString profession;
        QString division;
        qint64 professionId = 0;
        qint64 divisionId = 0;
    };
    struct Instruction {
        qint64 id = 0;
        QString title;
        qint64 period = 0; // days; 0 = never repeated
        // The directory's professions the instruction names, ascending;
        // none: it applies to everyone.
        QList<qint64> professions;
    };
    // The latest pass of one person and instruction; protocolId 0 = none.
    // One per cell, so kept in 16 bytes: a protocol without a date (and a
    // cell without a pass) has the day NoDay, which comes before every date.
    struct Pass {
        static constexpr qint64 NoDay = std::numeric_limits<qint64>::min();
        qint64 protocolId = 0;
        qint64 day = NoDay;

        bool hasDay() const { return day != NoDay; }
    };

    ControlTable() = default;
    // passes: one per instruction and person, instruction by instruction.
    ControlTable(QVector<Person> persons, QVector<Instruction> instructions, std::vector<Pass> passes,
                 RequirementRule rule = RequirementRule::Everyone);

    int cols() const override;
    int rows() const override;
    QString text(int col, int row) const override;

    // Days left for the date cell at (col, row); nothing for any other cell,
    // an empty cell, a period of 0 (no repetition) or a person not required.
    std::optional<qint64> daysLeft(int col, int row, const QDateTime &now) const;
    // The state behind the date cell at (col, row); nothing for any other cell.
    std::optional<CellState> stateAt(int col, int row, const QDateTime &now) const;

    // By index: instruction k is the k-th pair of columns, person i row 2 + i.
    const QVector<Person> &persons() const { return m_persons; }
    const QVector<Instruction> &instructions() const { return m_instructions; }
    RequirementRule rule() const { return m_rule; }
    const Pass &passAt(int instruction, int person) const;
    bool isRequired(int instruction, int person) const;
    // Whether the table tells where the person stands with the instruction:
    // always when the professions are considered; when everyone is taken to
    // need every instruction, only once the person has passed it (a cell of
    // one who never did stays empty, making no claim). The training card
    // lists what the table tells.
    bool tellsStanding(int instruction, int person) const;
    CellState state(int instruction, int person, const QDateTime &now) const;

private:
    QString titleText(int col) const;
    QString serviceText(int col) const;
    static QString personText(int col, const Person &person);
    QString dateText(int instruction, int person) const;
    // The instruction and person of a date cell; nothing for any other cell.
    std::optional<std::pair<int, int>> dateCell(int col, int row) const;

    QVector<Person> m_persons;
    QVector<Instruction> m_instructions;
    std::vector<Pass> m_passes;
    RequirementRule m_rule = RequirementRule::Everyone;
    DayTexts m_dayTexts; // over the pass days
};

// orderBy: one of the suffixes of kControlSortOrders; anything else is refused.
ControlTable buildControlTable(const QString &databasePath, qint64 organizationId, const QString &orderBy,
                               RequirementRule rule = RequirementRule::Everyone);

// The table of one person: one row, every instruction of the person's
// organization, the passes found through the person's own protocol rows, so
// that its cost does not grow with the staff. Throws AppError when there is
// no such person.
ControlTable buildPersonControlTable(const QString &databasePath, qint64 personId,
                                     RequirementRule rule = RequirementRule::Everyone);

// One examined person's "Сдано" in a done protocol of an instruction of the
// organization. day is empty when the protocol has no date.
struct PassedItem {
    qint64 personId;
    qint64 instructionId;
    qint64 protocolId;
    std::optional<qint64> day;
};

// Reads every passed item of the organization once, in no particular order,
// through the one statement all the dates of the whole table come from.
void forEachPassedItem(DbConnection &connection, qint64 organizationId,
                       const std::function<void(const PassedItem &)> &visit);

} // namespace Orven02
