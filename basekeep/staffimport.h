#pragma once

// Writing a staff list into an organization: the divisions and professions
// it names that are missing, one person per row, and on request the nine
// default instructions. Divisions and professions are found by title with
// letter case ignored, as the list itself names each of them once.
//
// Every hire date is checked before anything is written, and everything is
// written in one transaction: an import happens whole or not at all, so a
// second attempt never finds half of a file already there.

#include "importprogress.h"
#include "staffpresent.h"
#include "staffrow.h"

#include <QString>
#include <QStringList>

class DbConnection;

namespace BaseKeep {

// Persons the organization has already (by personnel number) and default
// instructions it has (by title) are added again unless repeated says to
// skip them. A person's sex is the one the patronymic tells, if any.
// Returns the number of persons written. Throws AppError, with nothing
// written, for a hire date that is not a date (naming its row and text) and
// for any statement the database refuses. Waits for any other import into
// the database to end first.
int importStaff(const QString &databaseFile, qint64 organizationId, const StaffRows &persons,
                bool withDefaultInstructions, const ImportProgress &progress = {}, const RepeatedRows &repeated = {});

// The same writes within the caller's open transaction on db, which the
// caller commits, or rolls back for a trial; it returns and throws as
// importStaff does.
int writeStaff(DbConnection &db, qint64 organizationId, const StaffRows &persons, bool withDefaultInstructions,
               const ImportProgress &progress = {}, const RepeatedRows &repeated = {});

// The titles sorted with letter case ignored, each once: of titles that
// differ only in letter case the first one stays.
QStringList uniqueTitles(const QStringList &titles);

} // namespace BaseKeep
