#pragma once

// Moving the program's database between its SQLite file and a PostgreSQL
// server, either way, for the service window and orvenctl. A server's
// connection string must hold no password (libpq reads it from the user's
// password file). A file is only ever made new: from the program's template,
// under a temporary name beside it, renamed into place once filled, so that
// a failed copy leaves no file and an existing one is never replaced.

#include "data/databasecopy.h"

#include <QList>
#include <QString>

namespace BaseKeep {

namespace DatabaseMove {

// The template every new database file is made from.
QString templatePath(const QString &programFolder);

// Copies the source database (a file path or a connection string) into the
// target: an empty server database, or a file that does not exist yet,
// made from templateFile. Throws AppError, the target left as it was, when
// either address is refused, the server cannot be reached, the target holds
// rows or the file exists. Gives the rows copied per table.
QList<TableRowCount> copy(const QString &source, const QString &target, const QString &templateFile,
                          const DatabaseCopy::Progress &progress = {});

qint64 totalRows(const QList<TableRowCount> &counts);

} // namespace DatabaseMove

} // namespace BaseKeep
