#include "standardstream.h"

#ifdef Q_OS_WIN
#include <windows.h>

namespace {

// The console's handle behind a standard channel; nullptr for a file or a pipe.
void *consoleOf(DWORD channel)
{
    HANDLE handle = GetStdHandle(channel);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool writeToConsole(void *console, QStringView text)
{
    // A console may refuse one very long write: a piece at a time, never
    // parting a surrogate pair.
    constexpr qsizetype kPiece = 8192;
    while (!text.isEmpty()) {
        qsizetype size = qMin(text.size(), kPiece);
        if (size < text.size() && text[size - 1].isHighSurrogate())
            --size;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.utf16(), DWORD(size), &written, nullptr) || written == 0)
            return false;
        text = text.sliced(written);
    }
    return true;
}

} // namespace
#endif

StandardStream::StandardStream(Channel channel) : m_file(channel == Output ? stdout : stderr)
{
#ifdef Q_OS_WIN
    m_console = consoleOf(channel == Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
#endif
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StandardStream::readData(char *, qint64)
{
    return -1;
}

qint64 StandardStream::writeData(const char *data, qint64 size)
{
#ifdef Q_OS_WIN
    if (m_console)
        return writeToConsole(m_console, QString(m_utf8.decode(QByteArrayView(data, size)))) ? size : -1;
#endif
    if (std::fwrite(data, 1, size_t(size), m_file) != size_t(size) || std::fflush(m_file) != 0)
        return -1;
    return size;
}
