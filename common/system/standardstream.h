#pragma once

// The program's standard output or error as a device for a QTextStream
// writing UTF-8. On a Windows console the text goes in through
// WriteConsoleW, so cmd.exe shows it whatever its code page (866 on a Russian
// Windows); a file or a pipe gets the UTF-8 bytes.

#include <QIODevice>
#include <QStringDecoder>

#include <cstdio>

class StandardStream : public QIODevice {
public:
    enum Channel { Output, Error };
    explicit StandardStream(Channel channel);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    std::FILE *m_file;
#ifdef Q_OS_WIN
    void *m_console = nullptr; // the console's handle, when the channel is one
    QStringDecoder m_utf8{QStringConverter::Utf8}; // keeps a character split between two writes
#endif
};
