#include "commandline.h"

#include "data/apperror.h"

#include <QFileInfo>

namespace Orvenctl {

namespace {
const QString kDatabaseOption = QStringLiteral("db");
} // namespace

CommandLine::CommandLine(const QString &command, const QString &description) : m_command(command)
{
    m_parser.setApplicationDescription(description);
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addHelpOption();
    m_parser.addOption({kDatabaseOption,
                        QStringLiteral("Файл базы данных (по умолчанию database/orven.db в папке программы)."),
                        QStringLiteral("FILE")});
}

void CommandLine::addPositional(const QString &name, const QString &description)
{
    m_parser.addPositionalArgument(name, description);
}

bool CommandLine::parse(const QStringList &arguments, const Context &context)
{
    if (!m_parser.parse(QStringList{QStringLiteral("orvenctl ") + m_command} + arguments.mid(1)))
        throw UsageError(m_parser.errorText());
    if (m_parser.isSet(QStringLiteral("help"))) {
        context.out << m_parser.helpText();
        return false;
    }
    return true;
}

qint64 CommandLine::idValue(const QString &name) const
{
    bool isNumber = false;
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

QString CommandLine::databasePath(const Context &context) const
{
    const QString path = m_parser.isSet(kDatabaseOption) ? m_parser.value(kDatabaseOption)
                                                         : context.programFolder + QStringLiteral("database/orven.db");
    if (!QFileInfo(path).isFile())
        throw AppError(QStringLiteral("Нет файла базы данных: %1").arg(path));
    return path;
}

} // namespace Orvenctl
