#pragma once

// What every command shares: its options read with the usual conventions,
// the database it works on, and the three ways a run ends (exit 0 success,
// 1 a refused input told in one line, 2 a bad usage).

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <stdexcept>

namespace Orvenctl {

// Bad usage: an unknown command or option, a missing or malformed value.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) { }
    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};

enum ExitCode { Success = 0, Refused = 1, BadUsage = 2 };

struct Context {
    QString programFolder; // with a trailing separator
    QTextStream &out;
    QTextStream &err;
};

// One command's parser: its description, its options, "--help", and "--db"
// unless the command names its databases otherwise.
class CommandLine {
public:
    enum class DatabaseOption { Offered, None };

    CommandLine(const QString &command, const QString &description,
                DatabaseOption databaseOption = DatabaseOption::Offered);

    void addOption(const QCommandLineOption &option) { m_parser.addOption(option); }
    void addPositional(const QString &name, const QString &description);

    // Parses the command's arguments (the command's name first). Returns
    // false when help was asked for and printed. Throws UsageError.
    bool parse(const QStringList &arguments, const Context &context);

    bool isSet(const QString &name) const { return m_parser.isSet(name); }
    QString value(const QString &name) const { return m_parser.value(name); }
    // The value as a positive id; throws UsageError naming the option.
    qint64 idValue(const QString &name) const;
    // Exactly count positional arguments; throws UsageError otherwise.
    QStringList positionals(int count) const;

    // --db, or the database of the program folder's data folder (the server
    // its orven.ini names, or the file). A file must exist: a command never creates a database. A
    // connection string holding a password is refused. The database is
    // brought to the program's version (databaseupgrade.h), which is told on
    // the error stream.
    QString databasePath(const Context &context) const;
    // The same, for the work that only a file allows; a server's database is
    // refused, naming the server's tool that does it. A restore is the one
    // work that may bring back a missing file.
    enum class MissingFile { Refused, Allowed };
    QString databaseFilePath(const Context &context, const QString &serverTool,
                             MissingFile missingFile = MissingFile::Refused) const;

    // --db or the folder's database, as it is named.
    QString databaseAddress(const Context &context) const;

private:
    // The parser's help with the command in its usage line.
    QString helpText() const;
    QString m_command;
    QCommandLineParser m_parser;
};

} // namespace Orvenctl
