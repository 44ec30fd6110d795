#pragma once

// File names for libraries that open files themselves. Qt keeps names in
// Unicode; on Windows a narrow (char) name is read in the ANSI code page,
// while GLib wants UTF-8 and std::filesystem wide characters, so each gets
// the form it reads.

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <filesystem>

namespace FileNames {

// For GLib and libgsf: UTF-8 on Windows, the file system's bytes elsewhere.
QByteArray forGLib(const QString &path);

// For std::filesystem: the UTF-16 name, kept whole in its wide names on Windows.
std::filesystem::path forFilesystem(const QString &path);

// std::fopen() for any name.
FILE *openFile(const QString &path, const char *mode);

} // namespace FileNames
