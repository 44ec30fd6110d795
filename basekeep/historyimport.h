#pragma once

// Past training passes written into an organization's protocols.
//
// Each row of the file is matched against the organization: the person by
// personnel number when the row gives one, else by full name (letter case
// and extra spaces ignored; two persons of that name match neither), the
// instruction by title (letter case ignored; of equal titles the oldest).
// Rows that agree in instruction, protocol date and protocol number form
// one done protocol, its persons examined rows with the result given.
//
// Everything is written in one transaction, once any other import into the
// database has ended (two at once would both miss what the other adds). A
// protocol already there (same organization, instruction, date and number)
// only gets the persons it lacks, so importing a file again adds nothing.

#include "historyfile.h"
#include "importprogress.h"

namespace BaseKeep {

enum class HistoryStatus {
    Matched,
    PersonNotFound,
    PersonAmbiguous,
    InstructionNotFound,
    BadDate,
    BadProtocolDate,
    BadResult,
    RepeatedRow,
};

// What a row matched, or why it did not (then only what was found so far).
struct HistoryMatch {
    HistoryStatus status = HistoryStatus::Matched;
    qint64 personId = 0;
    QString personName; // as the database holds it
    QString profession; // the person's profession title, copied into the protocol
    qint64 instructionId = 0;
    QString instructionTitle;
    qint64 protocolDay = 0;
    QString protocolNumber;
    QString result; // "Сдано" or "Не сдано"
};

using HistoryMatches = QList<HistoryMatch>;

// "сопоставлено" or the reason, such as "сотрудник не найден".
QString statusText(HistoryStatus status);

// One match per row, in order. Throws AppError when the database cannot be read.
HistoryMatches matchHistory(const QString &databaseFile, qint64 organizationId, const HistoryRows &rows);

int errorCount(const HistoryMatches &matches);

struct HistoryImportCounts {
    int protocolsAdded = 0;
    int rowsAdded = 0;
    int rowsAlreadyThere = 0;
    int rowsSkipped = 0; // rows with an error, left out on request
};

// Matches the rows again and writes them. Throws AppError, with nothing
// written, when a row has an error and skipErrors is off, and for any
// statement SQLite refuses.
HistoryImportCounts importHistory(const QString &databaseFile, qint64 organizationId, const HistoryRows &rows,
                                  bool skipErrors, const ImportProgress &progress = {});

} // namespace BaseKeep
