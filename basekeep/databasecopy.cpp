/*
 * Copies a file in blocks into a QSaveFile, which takes the target's place at commit, and then, if
 * asked, gives the copy the source's modification time. The steps report failure by returning
 * false, and the first one to fail ends the copy.
 */
#include "databasecopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace DatabaseCopy {

namespace {

constexpr int kOpenAttempts = 3;
constexpr int kAttemptPauseMs = 10;
constexpr qint64 kBlockSize = 4096;

// The main program may be closing the file just now.
bool openForReading(QFile &file)
{
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        if (file.open(QIODevice::ReadOnly))
            return true;
        // No pause follows the last attempt, so three failed attempts wait 2 × 10 ms in all.
        if (attempt < kOpenAttempts)
            QThread::msleep(kAttemptPauseMs);
    }
    return false;
}

bool copyBlocks(QFile &in, QSaveFile &out)
{
    char block[kBlockSize];
    for (;;) {
        const qint64 read = in.read(block, kBlockSize);
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        // A short write, as on a full disk, ends the copy before commit.
        if (out.write(block, read) != read)
            return false;
    }
}

bool setModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // ExistingOnly keeps a target that has vanished from being made anew as an empty file.
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
           && file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace

bool copyFile(const QString &source, const QString &target, ModificationTime time)
{
    QFile in(source);
    if (!openForReading(in))
        return false;
    const QDateTime sourceTime = QFileInfo(source).lastModified();

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || !copyBlocks(in, out) || !out.commit())
        return false;
    return time == ModificationTime::Now || setModificationTime(target, sourceTime);
}

} // namespace DatabaseCopy
