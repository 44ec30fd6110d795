#pragma once

// The instructions of an organization in the database: the instructions
// themselves, their topics (tblThemes) and the professions that take them
// (tblInstrProff). Writes and deletes throw the database's error when it
// refuses, and then nothing of them is written.

#include "data/dataset.h"
#include "output/programmetopic.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orven02 {

struct InstructionRecord {
    QString Title;
    qint64 Period = 0; // days, 0: without a term
    QString Notes;
    QString Kind; // a code of InstructionKinds, empty: not told
    int RegisterProgram = 0; // a code of RegisterPrograms, 0: none

    friend bool operator==(const InstructionRecord &, const InstructionRecord &) = default;
};

struct ThemeRecord {
    QString Title;
    QString Duration; // minutes as shown and typed, a fraction with a comma
    QString Describe;

    friend bool operator==(const ThemeRecord &, const ThemeRecord &) = default;
};

namespace InstructionStore {

inline const QString kInstructionsTable = QStringLiteral("tblInstructions");
inline const QString kThemesTable = QStringLiteral("tblThemes");

// The organization's instructions in the order they were added.
SqlCommand instructionListQuery(qint64 orgID);
// The instruction's topics in their programme order.
SqlCommand themesQuery(qint64 instructionID);
// The professions taking the instruction, by title: inprID, prfTitle.
SqlCommand professionsQuery(qint64 instructionID);

// The instruction's topics in key order, as its printed programme and its
// spreadsheet list them.
QList<ProgrammeTopic> programmeTopics(TSqlite3Dataset &dataset, qint64 instructionID);

// Nothing when there is no such row.
std::optional<InstructionRecord> readInstruction(TSqlite3Dataset &dataset, qint64 instructionID);
std::optional<ThemeRecord> readTheme(TSqlite3Dataset &dataset, qint64 themeID);

// A new instruction (instructionID 0) or the instruction instructionID, of
// the organization orgID. An existing row, like an existing topic below, is
// written only while it still holds what its editor showed (shown): changed
// or deleted meanwhile, it is refused with DbRowChangedError.
void writeInstruction(TSqlite3Dataset &dataset, const InstructionRecord &instruction, qint64 instructionID,
                      qint64 orgID, const InstructionRecord &shown);
// A new topic (themeID 0) or the topic themeID, of the instruction.
void writeTheme(TSqlite3Dataset &dataset, const ThemeRecord &theme, qint64 themeID, qint64 instructionID, qint64 orgID,
                const ThemeRecord &shown);

// The instruction with its topics and professions, all or nothing. Its
// protocols stay: they are the history of who passed it.
void deleteInstruction(TSqlite3Dataset &dataset, qint64 instructionID);
void deleteTheme(TSqlite3Dataset &dataset, qint64 themeID);

void addProfession(TSqlite3Dataset &dataset, qint64 orgID, qint64 instructionID, qint64 professionID);
// One row of professionsQuery, by its inprID.
void removeProfession(TSqlite3Dataset &dataset, qint64 instructionProfessionID);

} // namespace InstructionStore

} // namespace Orven02
