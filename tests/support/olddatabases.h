#pragma once

// Databases as older programs left them, for the upgrade tests: the first
// version's tables (support/schema-v1.sql, frozen as users hold them) in a
// file or in a server's schema, and a catalogue of any database's tables,
// columns and indexes to compare two.

#include <QMap>
#include <QString>

namespace OldDatabases {

QString versionOneSql();

// A new file (and its folder) holding the first version's tables with the given user_version
// (0 in every file made before versions were counted).
void makeVersionOneFile(const QString &path, int userVersion = 0);
// The first version's tables on an empty server schema, as programs made them
// before versions were counted (no version table).
void makeVersionOneServer(const QString &address);

// "table.column" -> its kind in the server's words ("bigint identity" for the
// key), "table:index" -> its columns, and "version" -> the version; names in
// lower case. The server's own tables are left out.
using Catalogue = QMap<QString, QString>;
Catalogue catalogueOf(const QString &address);

} // namespace OldDatabases
