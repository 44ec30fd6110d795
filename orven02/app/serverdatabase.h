#pragma once

#include <QString>

namespace Orven02 {

// Getting a shared PostgreSQL database ready at start: connected (its tables
// are made or upgraded with a file's, databaseupgrade.h). Gives what to tell the
// user when it cannot be used (the string holds a password or is malformed,
// the server is unreachable or refuses the login); empty when it is ready.
QString prepareServerDatabase(const QString &connectionString);

} // namespace Orven02
