#pragma once

// Where the four programs keep what they write. A program folder the user
// unpacked (the Windows zip, the build's bin/) keeps it beside the programs,
// as it always has. A folder an installer laid down ("Program Files",
// /opt/orven) may not be writable, and says so by holding the marker file
// below: there the database, orven.ini, the reports and the backups go to
// the user's data folder, %APPDATA%\Orven on Windows and ~/.local/share/Orven
// on Linux. The templates, the pictures and the template database are read
// from the program folder either way.
//
// Every folder here ends with a separator.

#include <QString>

#include <optional>

namespace DataFolder {

// Laid by the installers; its presence is the rule, its text a note for people.
inline const QString kInstalledMarker = QStringLiteral("orven-installed.txt");

// The folder the programs of programFolder write in: programFolder itself
// unless it holds the marker, then the user's data folder. Makes nothing.
QString of(const QString &programFolder);

// The user's data folder, "Orven" for all four programs whatever each is called.
QString userDataFolder();

// A file of temples/: the user's own copy in the data folder, when there is
// one, wins over the installed template.
QString templateFile(const QString &programFolder, const QString &name);

// Makes the folder the file is about to be written in, when the data folder
// is the user's. An unpacked program folder keeps the folders it came with,
// and a missing one there is reported by the write, as it always was; so is
// a folder that could not be made.
void makeFolderFor(const QString &programFolder, const QString &file);

// Tests put the user's data folder in a folder of their own; std::nullopt
// returns to the system's.
void setUserDataFolderForTests(std::optional<QString> folder);

} // namespace DataFolder
