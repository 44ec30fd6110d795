/*
 * Reads one command's arguments and works out which database it should use. A command declares its
 * options and positionals, calls parse, and stops if that returns false; values are read only
 * afterwards, because QCommandLineParser has no results before parsing. databasePath and
 * databaseFilePath both start from databaseAddress, but only the first brings the database to the
 * current version. Misused arguments leave as UsageError, a server address where a file is needed
 * as AppError.
 */
#include "commandline.h"

#include "data/apperror.h"
#include "data/database.h"
#include "data/databaseupgrade.h"
#include "data/programdatabase.h"
#include "system/clock.h"

#include <QCoreApplication>

namespace Orvenctl {

namespace {
const QString kDatabaseOption = QStringLiteral("db");
} // namespace

CommandLine::CommandLine(const QString &command, const QString &description, DatabaseOption databaseOption)
    : m_command(command)
{
    m_parser.setApplicationDescription(description);
    // -db and --db are read alike, so a one-letter option needs its value as a separate word or
    // after =, not glued on.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addHelpOption();
    if (databaseOption == DatabaseOption::Offered)
        m_parser.addOption(
            {kDatabaseOption,
             QStringLiteral("Файл базы данных или строка подключения к серверу PostgreSQL (по "
                            "умолчанию сервер из orven.ini, иначе database/orven.db в папке программы, "
                            "а у установленной программы в папке данных пользователя Orven)."),
             QStringLiteral("FILE")});
}

void CommandLine::addPositional(const QString &name, const QString &description)
{
    m_parser.addPositionalArgument(name, description);
}

bool CommandLine::parse(const QStringList &arguments, const Context &context)
{
    // QCommandLineParser skips the first element as the program's name, so the command's own name
    // is replaced there. parse, unlike process, reports an error instead of ending the program.
    if (!m_parser.parse(QStringList{QStringLiteral("orvenctl ") + m_command} + arguments.mid(1)))
        throw UsageError(m_parser.errorText());
    if (m_parser.isSet(QStringLiteral("help"))) {
        context.out << helpText();
        return false;
    }
    return true;
}

QString CommandLine::helpText() const
{
    // Qt's usage line names only the executable.
    QString text = m_parser.helpText();
    const QString program = QCoreApplication::arguments().value(0);
    // Only a name found in the first line is extended: Usage: orvenctl [options] becomes Usage:
    // orvenctl backup [options]. Otherwise Qt's text stays as it is.
    const qsizetype at = program.isEmpty() ? -1 : text.indexOf(program);
    if (at >= 0 && at < text.indexOf(QLatin1Char('\n')))
        text.insert(at + program.size(), QLatin1Char(' ') + m_command);
    return text;
}

qint64 CommandLine::idValue(const QString &name) const
{
    bool isNumber = false;
    // An absent, empty or overflowing value fails the conversion, so callers need no isSet check:
    // 12 passes, while 0, -3 and 12a throw.
    const qint64 id = m_parser.value(name).toLongLong(&isNumber);
    if (!isNumber || id <= 0)
        throw UsageError(
            QStringLiteral("--%1: нужен положительный номер записи, а не \"%2\"").arg(name, m_parser.value(name)));
    return id;
}

QStringList CommandLine::positionals(int count) const
{
    const QStringList found = m_parser.positionalArguments();
    if (found.size() != count)
        throw UsageError(
            QStringLiteral("%1: ожидается аргументов: %2, получено: %3").arg(m_command).arg(count).arg(found.size()));
    return found;
}

QString CommandLine::databaseAddress(const Context &context) const
{
    return m_parser.isSet(kDatabaseOption) ? m_parser.value(kDatabaseOption)
                                           : ProgramDatabase::address(context.programFolder);
}

QString CommandLine::databasePath(const Context &context) const
{
    const QString address = databaseAddress(context);
    ProgramDatabase::checkExists(address);
    // The notice is folded into one line and goes to the error stream, apart from the command's
    // results.
    const QString said = DatabaseUpgrade::bringToCurrentVersion(address, Clock::now()).message();
    if (!said.isEmpty())
        context.err << QStringLiteral("orvenctl: ") << said.simplified() << '\n';
    return address;
}

QString CommandLine::databaseFilePath(const Context &context, const QString &serverTool,
                                      MissingFile missingFile) const
{
    const QString address = databaseAddress(context);
    if (DbConnection::isServerAddress(address))
        throw AppError(QStringLiteral("%1: база данных находится на сервере PostgreSQL, для неё служит %2")
                           .arg(m_command, serverTool));
    if (missingFile == MissingFile::Refused)
        ProgramDatabase::checkExists(address);
    return address;
}

} // namespace Orvenctl
