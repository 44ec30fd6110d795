#pragma once

// A file saved whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the target only once every byte has been
// written and the file on disk has exactly that size. On any failure the
// previous file stays as it was and the temporary one is removed.

#include "replacingfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class SaveFile {
public:
    // Each throws AppError with the reason alone ("диск заполнен", ...);
    // the caller names the file and what was being saved.
    explicit SaveFile(const QString &target);
    void write(const QByteArray &bytes);
    void commit();

    // The whole content in one step.
    static void save(const QString &target, const QByteArray &bytes);

private:
    [[noreturn]] void fail(int error);

    ReplacingFile m_place;
    QFile m_file;
    qint64 m_written = 0;
};
