// orvenctl copy: the program's database moved between a file and a
// PostgreSQL server, either way, as the service window does it.

#include "commands.h"

#include "databasemove.h"

namespace Orvenctl {

using namespace BaseKeep;

namespace {
const QString kFromOption = QStringLiteral("from");
const QString kToOption = QStringLiteral("to");
} // namespace

// Arguments are settled first, the copy runs next, and the counts it returns are printed last, so
// a refused or failed copy leaves nothing in the output.
int copyCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("copy"),
                            QStringLiteral("Перенос базы данных между файлом и сервером PostgreSQL. Сервер должен "
                                           "быть пуст, файл назначения создаётся из шаблона и не должен "
                                           "существовать. Выводит число записей каждой таблицы и всего."),
                            CommandLine::DatabaseOption::None);
    commandLine.addOption({kFromOption, QStringLiteral("Откуда: файл базы данных или строка подключения (без пароля)."),
                           QStringLiteral("ADDRESS")});
    commandLine.addOption({kToOption, QStringLiteral("Куда: новый файл или строка подключения (без пароля)."),
                           QStringLiteral("ADDRESS")});
    if (!commandLine.parse(arguments, context))
        return Success;
    // Throws UsageError on a stray argument, such as a path typed without --from, before anything
    // is copied.
    commandLine.positionals(0);
    // value() gives an empty string for an option that was not passed, so this one test covers
    // both a missing option and one holding only spaces.
    for (const QString &option : {kFromOption, kToOption})
        if (commandLine.value(option).trimmed().isEmpty())
            throw UsageError(QStringLiteral("copy: не указан --%1").arg(option));

    // The order of the arguments gives the direction: source first, destination second. The
    // template's path is derived from the program folder, not from the current folder.
    const QList<TableRowCount> counts
        = DatabaseMove::copy(commandLine.value(kFromOption).trimmed(), commandLine.value(kToOption).trimmed(),
                             DatabaseMove::templatePath(context.programFolder));
    for (const TableRowCount &count : counts)
        context.out << count.table << ' ' << count.rows << '\n';
    context.out << QStringLiteral("Всего ") << DatabaseMove::totalRows(counts) << '\n';
    return Success;
}

} // namespace Orvenctl
