#include "filereplace.h"

#ifdef Q_OS_WIN
#include <QDir>

#include <qt_windows.h>

#include <string>
#else
#include "filenames.h"

#include <system_error>
#endif

namespace FileReplace {

#ifdef Q_OS_WIN
namespace {

// Windows answers "access denied" for a read-only target, for one whose
// permissions forbid the replacement and for one that is open. Only an
// open file may still be opened for deletion, or refuses that for sharing.
bool heldOpenElsewhere(const std::wstring &target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return GetLastError() != ERROR_ACCESS_DENIED;
    CloseHandle(probe);
    return true;
}

} // namespace
#endif

Outcome replace(const QString &source, const QString &target)
{
#ifdef Q_OS_WIN
    const std::wstring from = QDir::toNativeSeparators(source).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return Outcome::Replaced;
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
        || (error == ERROR_ACCESS_DENIED && heldOpenElsewhere(to)))
        return Outcome::TargetOpenElsewhere;
    return Outcome::Refused;
#else
    std::error_code error;
    std::filesystem::rename(FileNames::forFilesystem(source), FileNames::forFilesystem(target), error);
    return error ? Outcome::Refused : Outcome::Replaced;
#endif
}

} // namespace FileReplace
