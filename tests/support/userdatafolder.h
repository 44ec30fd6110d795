#pragma once

// The user's data folder for one test: the programs' "Orven" folder inside
// a temporary folder, which the programs themselves make when they first
// need it. The system's folder again when the test ends.

#include <QString>
#include <QTemporaryDir>

class UserDataFolder {
public:
    UserDataFolder();
    ~UserDataFolder();
    UserDataFolder(const UserDataFolder &) = delete;
    UserDataFolder &operator=(const UserDataFolder &) = delete;

    // With a trailing separator, as the programs name it.
    QString path() const;
    QString filePath(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};
