/*
 * Runs one command and turns its outcome into an exit code. dispatch answers a request for help
 * itself or finds the command by name in kCommands, the table that also supplies the help text.
 * Commands report failure by throwing, and run is where the two error types become a line on err
 * and a code.
 */
#include "orvenctl.h"

#include "commands.h"

#include "data/apperror.h"

#include <array>

namespace Orvenctl {

namespace {

struct Command {
    const char *name;
    const char *summary;
    int (*run)(const QStringList &, const Context &);
};

// The size is written out: a new command needs it raised, or the table does not compile. A size
// too large would leave entries with null pointers, which the loops below do not expect. The help
// lists the commands in this order.
const std::array<Command, 10> kCommands{{
    {"messages", "системные сообщения организации (text, csv, json)", &messagesCommand},
    {"plan", "кого обучить за период (csv, json) и план-график (xlsx)", &planCommand},
    {"export", "экспорт таблицы контроля, программы или протокола (xls, xlsx, ods, csv)", &exportCommand},
    {"backup", "копия базы данных", &backupCommand},
    {"restore", "восстановление базы данных из копии", &restoreCommand},
    {"compact", "сжатие базы данных", &compactCommand},
    {"check", "проверка целостности, таблиц программы и версии", &checkCommand},
    {"upgrade", "обновление базы данных до версии программы", &upgradeCommand},
    {"import", "импорт списка сотрудников (import staff)", &importCommand},
    {"copy", "перенос базы данных между файлом и сервером PostgreSQL", &copyCommand},
}};

QString overview()
{
    QString text = QStringLiteral("Использование: orvenctl КОМАНДА [ПАРАМЕТРЫ]\n"
                                  "Работа программ Orven без окна. Справка по команде: orvenctl КОМАНДА --help\n\n"
                                  "Команды:\n");
    // A width of -10 pads on the right, so the summaries line up: "plan" gets six spaces,
    // "messages" two.
    for (const Command &command : kCommands)
        text += QStringLiteral("  %1 %2\n")
                    .arg(QLatin1String(command.name), -10)
                    .arg(QString::fromUtf8(command.summary));
    text += QStringLiteral("\nКоды завершения: 0 успех, 1 отказ (причина в одной строке), 2 неверный вызов.\n");
    return text;
}

int dispatch(const QStringList &arguments, const Context &context)
{
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("не указана команда (orvenctl --help)"));
    const QString &name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        context.out << overview();
        return Success;
    }
    // The list is passed on whole, with the command's name still its first item.
    for (const Command &command : kCommands)
        if (name == QLatin1String(command.name))
            return command.run(arguments, context);
    throw UsageError(QStringLiteral("неизвестная команда \"%1\" (orvenctl --help)").arg(name));
}

// One line, however the message was written.
QString oneLine(const QString &text)
{
    // simplified() trims the ends and turns each run of whitespace, line breaks included, into one
    // space.
    return text.simplified();
}

} // namespace

int run(const QStringList &arguments, const QString &programFolder, QTextStream &out, QTextStream &err)
{
    const Context context{programFolder, out, err};
    // UsageError is caught first and so keeps its own code. Exceptions of other types are not
    // caught here and reach the caller.
    try {
        return dispatch(arguments, context);
    } catch (const UsageError &error) {
        err << "orvenctl: " << oneLine(error.text()) << '\n';
        return BadUsage;
    } catch (const AppError &error) {
        err << "orvenctl: " << oneLine(error.text()) << '\n';
        return Refused;
    }
}

} // namespace Orvenctl
