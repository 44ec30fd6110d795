#pragma once

// Which database the programs of a folder work on: the SQLite file
// database/orven.db of their data folder (datafolder.h), unless the
// orven.ini there names a shared PostgreSQL server:
//
//   [DataBase]
//   ServerConnection=host=server.example dbname=orven user=engineer
//
// The key is absent by default, and then everything goes to the file.

#include <QString>

namespace ProgramDatabase {

inline const QString kSection = QStringLiteral("DataBase");
inline const QString kServerKey = QStringLiteral("ServerConnection");

QString filePath(const QString &programFolder);
// The settings file of the folder's programs, orven.ini of their data folder.
QString settingsFile(const QString &programFolder);
// The connection string in that orven.ini, empty when there is none.
QString serverConnection(const QString &programFolder);
// The server's connection string when orven.ini names one, else the file's
// path. Throws AppError when the string named cannot be used (it holds a
// password or is malformed).
QString address(const QString &programFolder);
// Throws AppError unless the address names an existing file or a usable
// connection string.
void checkExists(const QString &address);

} // namespace ProgramDatabase
