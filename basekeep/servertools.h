#pragma once

// The server's own programs that compact, back up, restore and check a
// database on a PostgreSQL server: the file actions do not reach it.

#include <QString>

namespace BaseKeep {

namespace ServerTools {

inline const QString kCompact = QStringLiteral("vacuumdb --analyze");
inline const QString kBackup = QStringLiteral("pg_dump -Fc");
inline const QString kRestore = QStringLiteral("pg_restore");
// Checks the server's tables and indexes for damage.
inline const QString kCheck = QStringLiteral("pg_amcheck");

// One paragraph for the user naming the three.
inline QString summary()
{
    return QStringLiteral("Сжатие, резервную копию и восстановление базы данных на сервере PostgreSQL выполняют "
                          "средства самого сервера: %1 (сжатие), %2 (резервная копия), %3 (восстановление).")
        .arg(kCompact, kBackup, kRestore);
}

} // namespace ServerTools

} // namespace BaseKeep
