#pragma once

// The connection string of a shared PostgreSQL database, as kept in the
// settings file. A password is never kept there in the clear: libpq reads it
// from the user's password file (~/.pgpass, %APPDATA%\postgresql\pgpass.conf
// on Windows), so the string names the server, the database and the user only.

#include <QString>

namespace ServerAddress {

// Why the string cannot be used (malformed, or holding a password); empty
// when it can.
QString problem(const QString &connectionString);
// Throws AppError with the problem when there is one.
void check(const QString &connectionString);

} // namespace ServerAddress
