#pragma once

// A temporary program folder for one test: database/db.tml copied from the
// build's program folder and, unless asked otherwise, a fresh
// database/orven.db made from it. Removed when the test ends.
//
// Marked installed, the programs keep their data in the user's data folder
// (userdatafolder.h stands in for it).

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

class ProgramFolder {
public:
    enum class Database { Fresh, TemplateOnly, None };

    explicit ProgramFolder(Database database = Database::Fresh);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    // As an installer leaves it: the marker laid and every folder read-only
    // (which does not stop root, so tests look at where the files land).
    void markInstalled();

    // With a trailing separator, like the program's own AppPath.
    QString path() const;
    QString databasePath() const;
    QString templatePath() const;
    QString filePath(const QString &relative) const;

    // The first value of a statement run on the database, read through a
    // dataset of its own; invalid when there is no row.
    QVariant stored(const QString &sql, const QVariantList &params = {}) const;
    // Runs a statement on the database (test set-up).
    void exec(const QString &sql, const QVariantList &params = {}) const;

    // The template of the build's program folder.
    static QString buildTemplatePath();

private:
    QTemporaryDir m_dir;
    bool m_readOnly = false;
};
