#pragma once

// The program's statements name their parameters as SQLite does: ?1, ?2 by
// number, or ? for the next one. PostgreSQL reads $1, $2. Quoted texts and
// names are left as they are.

#include <QString>

QString pgStatementText(const QString &sqliteText);
