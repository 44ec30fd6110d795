#pragma once

// A database that SQLite still reads and copies but whose integrity check
// fails: a column declared NOT NULL that holds a NULL.

#include <QString>

void failIntegrityCheck(const QString &databaseFile);
