/*
 * Converts a QString path into the form each file-opening library reads, with the choice between
 * Windows and other systems made at compile time.
 */
#include "filenames.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <string>
#endif

namespace FileNames {

#ifdef Q_OS_WIN
namespace {

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace
#endif

QByteArray forGLib(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

std::filesystem::path forFilesystem(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

FILE *openFile(const QString &path, const char *mode)
{
#ifdef Q_OS_WIN
    // The mode is widened too, since _wfopen takes both arguments as wide strings.
    return _wfopen(wide(path).c_str(), QString::fromLatin1(mode).toStdWString().c_str());
#else
    return std::fopen(QFile::encodeName(path).constData(), mode);
#endif
}

} // namespace FileNames
