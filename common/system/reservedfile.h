#pragma once

// A new, empty file under a unique name (a QTemporaryFile pattern), closed
// at once: the code that fills it opens it by its name (a library, SQLite),
// and Windows renames no file that is still open. The file is removed when
// the object goes, unless it has been moved into place.

#include <QString>

class ReservedFile {
public:
    explicit ReservedFile(const QString &pattern);
    ~ReservedFile();
    ReservedFile(const ReservedFile &) = delete;
    ReservedFile &operator=(const ReservedFile &) = delete;

    // False when the folder took no new file; errorString() says why.
    bool isReserved() const { return !m_path.isEmpty(); }
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }
    // Called once the file has taken its final name.
    void movedIntoPlace() { m_path.clear(); }

private:
    QString m_path;
    QString m_error;
};
