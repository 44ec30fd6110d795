/*
 * Passes fuzz input to readers that need a path, through one temporary file named on the first
 * call.
 */
#include "fuzzinputfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

namespace {

QString s_path;

void removeInputFile()
{
    QFile::remove(s_path);
}

} // namespace

const QString &inputFile(const uint8_t *data, size_t size, const char *suffix)
{
    if (s_path.isEmpty()) {
        // The process id keeps parallel fuzzers off each other's file.
        s_path = QDir::temp().filePath(
            QStringLiteral("orven-fuzz-%1%2").arg(QCoreApplication::applicationPid()).arg(QLatin1StringView(suffix)));
        std::atexit(removeInputFile);
    }
    QFile file(s_path);
    // Truncate drops the tail of a longer earlier input, and flush() brings out write errors
    // before a reader opens the path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size) || !file.flush()) {
        // Not a finding in the reader: stop rather than fuzz a stale file.
        std::fprintf(stderr, "cannot write the fuzz input file %s\n", qPrintable(s_path));
        std::abort();
    }
    return s_path;
}

} // namespace Fuzz
