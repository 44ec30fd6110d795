#include "filenames.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <string>
#endif

namespace FileNames {

#ifdef Q_OS_WIN
namespace {

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Empty when a letter has no place in the code page: no "best fit"
// stand-in, which would turn "ü" into "u" and name another file.
QByteArray inAnsiCodePage(const std::wstring &name)
{
    // With UTF-8 as the system's code page the flags below are refused.
    if (GetACP() == CP_UTF8)
        return QString::fromStdWString(name).toUtf8();
    const int length = int(name.size());
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), length, nullptr, 0, nullptr, &lost);
    if (size <= 0 || lost)
        return {};
    QByteArray bytes(size, Qt::Uninitialized);
    const int written
        = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), length, bytes.data(), size, nullptr, &lost);
    return written == size && !lost ? bytes : QByteArray();
}

// Empty when the file does not exist.
std::wstring shortForm(const std::wstring &name)
{
    const DWORD size = GetShortPathNameW(name.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::wstring result(size, L'\0');
    const DWORD written = GetShortPathNameW(name.c_str(), result.data(), size);
    if (written == 0 || written >= size)
        return {};
    result.resize(written);
    return result;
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

QByteArray forFopenOnly(const QString &path)
{
#ifdef Q_OS_WIN
    const std::wstring name = wide(path);
    const QByteArray whole = inAnsiCodePage(name);
    return whole.isEmpty() ? inAnsiCodePage(shortForm(name)) : whole;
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
    return _wfopen(wide(path).c_str(), QString::fromLatin1(mode).toStdWString().c_str());
#else
    return std::fopen(QFile::encodeName(path).constData(), mode);
#endif
}

} // namespace FileNames
