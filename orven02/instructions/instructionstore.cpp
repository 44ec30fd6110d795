/*
 * Reads and changes instructions, their topics and their links to professions through a dataset
 * the caller provides, with its database file already set. The read functions open the rows they
 * need and copy them into plain records. The write functions open either an empty selection to
 * append to or the one existing row, checked against what the editor showed, then set the fields
 * and apply them. Deletes and profession links bypass this and run as plain SQL statements. An ID
 * of 0 stands for a new row in both write functions.
 */
#include "instructionstore.h"

#include "data/conventions.h"
#include "data/datasetaction.h"
#include "output/themetotals.h"

namespace Orven02 {

namespace InstructionStore {

namespace {

// Reading and writing share this query, so the row checked before a write is selected just as it
// was for the editor.
SqlCommand instructionQuery(qint64 instructionID)
{
    return {QStringLiteral("SELECT * FROM tblInstructions WHERE insID = ?1"), {instructionID}};
}

SqlCommand themeQuery(qint64 themeID)
{
    return {QStringLiteral("SELECT * FROM tblThemes WHERE thmID = ?1"), {themeID}};
}

// No row: the columns of a row to append.
const SqlCommand kNoInstruction{QStringLiteral("SELECT * FROM tblInstructions WHERE 0"), {}};
const SqlCommand kNoTheme{QStringLiteral("SELECT * FROM tblThemes WHERE 0"), {}};

QString text(TSqlite3Dataset &dataset, const char *field)
{
    return dataset.fieldByName(QString::fromLatin1(field)).asString();
}

// The edited columns of the open row.
InstructionRecord instructionOf(TSqlite3Dataset &dataset)
{
    // The values go in by position and must follow the order of InstructionRecord's members; two
    // swapped texts would still compile. writeInstruction also hands this function over for the
    // comparison with the shown record, so a newly edited column has to be added here too, or a
    // change made to it by someone else would go unnoticed.
    return {text(dataset, "insTitle"), dataset.fieldByName(QStringLiteral("insPeriod")).asInteger(),
            text(dataset, "insNotes"), text(dataset, "insKind"),
            int(dataset.fieldByName(QStringLiteral("insRegisterProgram")).asInteger())};
}

ThemeRecord themeOf(TSqlite3Dataset &dataset)
{
    // The duration is read as text, the form the editor shows, so the shown and the reread topic
    // are compared after the same conversion.
    return {text(dataset, "thmTitle"), text(dataset, "thmDuration"), text(dataset, "thmDescribe")};
}

} // namespace

SqlCommand instructionListQuery(qint64 orgID)
{
    return {QStringLiteral("SELECT * FROM tblInstructions WHERE insOrgID = ?1"), {orgID}};
}

SqlCommand themesQuery(qint64 instructionID)
{
    return {QStringLiteral("SELECT * FROM tblThemes WHERE thmInsID = ?1 ORDER BY thmOrder"), {instructionID}};
}

// The join leaves out a link whose profession has no row in tblProfessions.
SqlCommand professionsQuery(qint64 instructionID)
{
    return {QStringLiteral("SELECT tblInstrProff.inprID, tblProfessions.prfTitle "
                           "FROM tblInstrProff, tblProfessions WHERE inprInstrID = ?1 "
                           "AND tblInstrProff.inprProffID = tblProfessions.prfID "
                           "ORDER BY tblProfessions.prfTitle"),
            {instructionID}};
}

// Sorted by key, unlike themesQuery, which sorts by thmOrder, so the two may list the same topics
// in different orders. Each topic carries its duration twice: as text, and as the minutes
// countedMinutes makes of the stored value.
QList<ProgrammeTopic> programmeTopics(TSqlite3Dataset &dataset, qint64 instructionID)
{
    openOn(dataset, kThemesTable,
           {QStringLiteral("SELECT * FROM tblThemes WHERE thmInsID = ?1 ORDER BY thmID"), {instructionID}});
    const ClosedAtEnd closed(dataset);
    QList<ProgrammeTopic> topics;
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        const TSqlite3Dataset::Field duration = dataset.fieldByName(QStringLiteral("thmDuration"));
        topics.append({text(dataset, "thmTitle"), text(dataset, "thmDescribe"), duration.asString(),
                       countedMinutes(duration.value())});
    }
    return topics;
}

std::optional<InstructionRecord> readInstruction(TSqlite3Dataset &dataset, qint64 instructionID)
{
    openOn(dataset, kInstructionsTable, instructionQuery(instructionID));
    const ClosedAtEnd closed(dataset);
    // A missing row is an ordinary result here, not an error; the editors then keep their default
    // field contents.
    if (dataset.recordCount() == 0)
        return std::nullopt;
    return instructionOf(dataset);
}

std::optional<ThemeRecord> readTheme(TSqlite3Dataset &dataset, qint64 themeID)
{
    openOn(dataset, kThemesTable, themeQuery(themeID));
    const ClosedAtEnd closed(dataset);
    if (dataset.recordCount() == 0)
        return std::nullopt;
    return themeOf(dataset);
}

void writeInstruction(TSqlite3Dataset &dataset, const InstructionRecord &instruction, qint64 instructionID,
                      qint64 orgID, const InstructionRecord &shown)
{
    // Declared before the row is opened, so it is also in force when the opening itself throws
    // because the row was changed or deleted.
    const ClosedAtEnd closed(dataset);
    // With ID 0 a row is appended and shown plays no part. With ID 7 the row whose insID is 7 is
    // opened and has to equal shown before anything is set.
    if (instructionID == 0)
        openRowToWrite(dataset, kInstructionsTable, kNoInstruction, true);
    else
        openShownRowToWrite(dataset, kInstructionsTable, instructionQuery(instructionID), shown, instructionOf);
    // Set for an existing row as well, and not part of the comparison: the row ends up belonging
    // to whichever orgID is passed.
    dataset.fieldByName(QStringLiteral("insOrgID")).setAsInteger(orgID);
    dataset.fieldByName(QStringLiteral("insTitle")).setAsString(instruction.Title);
    dataset.fieldByName(QStringLiteral("insPeriod")).setAsInteger(instruction.Period);
    dataset.fieldByName(QStringLiteral("insNotes")).setAsString(instruction.Notes);
    dataset.fieldByName(QStringLiteral("insKind")).setAsString(instruction.Kind);
    TSqlite3Dataset::Field program = dataset.fieldByName(QStringLiteral("insRegisterProgram"));
    // No programme is stored as a cleared field, not as the number 0.
    if (instruction.RegisterProgram == 0)
        program.clear();
    else
        program.setAsInteger(instruction.RegisterProgram);
    // post completes the edit within the dataset and applyUpdates carries it to the database, so
    // both are needed, in this order.
    dataset.post();
    dataset.applyUpdates();
}

// Works like writeInstruction. Both the organization and the instruction are set each time, so an
// existing topic moves to the instructionID passed here.
void writeTheme(TSqlite3Dataset &dataset, const ThemeRecord &theme, qint64 themeID, qint64 instructionID, qint64 orgID,
                const ThemeRecord &shown)
{
    const ClosedAtEnd closed(dataset);
    if (themeID == 0)
        openRowToWrite(dataset, kThemesTable, kNoTheme, true);
    else
        openShownRowToWrite(dataset, kThemesTable, themeQuery(themeID), shown, themeOf);
    dataset.fieldByName(QStringLiteral("thmOrgID")).setAsInteger(orgID);
    dataset.fieldByName(QStringLiteral("thmInsID")).setAsInteger(instructionID);
    dataset.fieldByName(QStringLiteral("thmTitle")).setAsString(theme.Title);
    // The typed text is stored as a number, so a duration of 1,5 goes in as 1.5.
    dataset.fieldByName(QStringLiteral("thmDuration")).setAsFloat(Conventions::realFromText(theme.Duration));
    dataset.fieldByName(QStringLiteral("thmDescribe")).setAsString(theme.Describe);
    dataset.post();
    dataset.applyUpdates();
}

// Topics and links refer to the instruction by its ID, so they go in the same transaction and none
// is left pointing to a deleted row. Another table whose rows should go with the instruction needs
// its own statement here.
void deleteInstruction(TSqlite3Dataset &dataset, qint64 instructionID)
{
    dataset.execInTransaction({{QStringLiteral("DELETE FROM tblInstructions WHERE insID = ?1"), {instructionID}},
                               {QStringLiteral("DELETE FROM tblInstrProff WHERE inprInstrID = ?1"), {instructionID}},
                               {QStringLiteral("DELETE FROM tblThemes WHERE thmInsID = ?1"), {instructionID}}});
}

void deleteTheme(TSqlite3Dataset &dataset, qint64 themeID)
{
    dataset.execSQL(QStringLiteral("DELETE FROM tblThemes WHERE thmID = ?1"), {themeID});
}

// Does not look for an existing link of the same pair; keeping pairs unique is up to the caller or
// the table.
void addProfession(TSqlite3Dataset &dataset, qint64 orgID, qint64 instructionID, qint64 professionID)
{
    dataset.execSQL(QStringLiteral("INSERT INTO tblInstrProff (inprOrg, inprInstrID, inprProffID) VALUES (?1, ?2, ?3)"),
                    {orgID, instructionID, professionID});
}

// Removes the link alone; the profession stays in tblProfessions.
void removeProfession(TSqlite3Dataset &dataset, qint64 instructionProfessionID)
{
    dataset.execSQL(QStringLiteral("DELETE FROM tblInstrProff WHERE inprID = ?1"), {instructionProfessionID});
}

} // namespace InstructionStore

} // namespace Orven02
