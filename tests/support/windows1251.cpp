/*
 * Encodes text through the system on Windows and through Qt's encoder elsewhere.
 */
#include "windows1251.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringEncoder>
#endif

QByteArray toWindows1251(const QString &text)
{
#ifdef Q_OS_WIN
    const auto wide = reinterpret_cast<const wchar_t *>(text.utf16());
    // Without a buffer the call only measures; the explicit length keeps a terminating zero out.
    const int size = WideCharToMultiByte(1251, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(1251, 0, wide, int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
#else
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
#endif
}
