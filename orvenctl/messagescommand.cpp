// orvenctl messages: the system messages of an organization, as the main
// window's list shows them, for a morning mail or another program.

#include "commands.h"
#include "csvfield.h"
#include "organization.h"
#include "programsettings.h"

#include "control/controlsort.h"
#include "control/controltable.h"
#include "control/messagefilter.h"
#include "control/messagelist.h"
#include "system/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Orvenctl {

using namespace Orven02;

namespace {

const QString kFormatOption = QStringLiteral("format");

// The word for a kind in CSV and JSON; plain text leaves the kind out. Other programs may read
// these words, so changing one changes the output format.
QString kindName(SystemMessageKind kind)
{
    switch (kind) {
    case SystemMessageKind::AllClear:
        return QStringLiteral("ok");
    case SystemMessageKind::Alarm:
        return QStringLiteral("alarm");
    case SystemMessageKind::Notice:
        return QStringLiteral("notice");
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new kind is left out of the switch.
    return {};
}

void writeText(const SystemMessageList &list, QTextStream &out)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        out << list.text(i) << '\n';
}

// Topic and text pass through csvField, since they may hold a semicolon or a quote. The kind is
// one of the fixed words of kindName and needs no quoting.
void writeCsv(const SystemMessageList &list, QTextStream &out)
{
    out << "Вид;Тема;Сообщение;Сотрудник\r\n";
    for (qsizetype i = 0; i < list.size(); ++i) {
        const SystemMessage &message = list.messages.at(i);
        // A person number of 0 becomes an empty field, while 17 is written as 17. JSON keeps the
        // 0.
        out << kindName(message.kind) << ';' << csvField(topicCaption(message.topic)) << ';' << csvField(list.text(i))
            << ';' << (list.personId(i) ? QString::number(list.personId(i)) : QString()) << "\r\n";
    }
}

// Carries the division's number too, which the CSV lacks. An empty list still gives a valid
// document, an empty array.
void writeJson(const SystemMessageList &list, QTextStream &out)
{
    QJsonArray messages;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const SystemMessage &message = list.messages.at(i);
        messages.append(QJsonObject{{QStringLiteral("kind"), kindName(message.kind)},
                                    {QStringLiteral("topic"), topicCaption(message.topic)},
                                    {QStringLiteral("text"), list.text(i)},
                                    {QStringLiteral("personId"), list.personId(i)},
                                    {QStringLiteral("divisionId"), list.divisionId(i)}});
    }
    out << QJsonDocument(messages).toJson(QJsonDocument::Indented);
}

} // namespace

int messagesCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("messages"), QStringLiteral("Системные сообщения организации."));
    addOrganizationOption(commandLine);
    // With this default, value() gives "text" when the option is left out, so no separate case is
    // needed below.
    commandLine.addOption({kFormatOption, QStringLiteral("Формат: text (по умолчанию), csv или json."),
                           QStringLiteral("FORMAT"), QStringLiteral("text")});
    if (!commandLine.parse(arguments, context))
        return Success;
    commandLine.positionals(0);
    const QString format = commandLine.value(kFormatOption);
    // The three writers share one signature, so the choice is a plain function pointer, null for
    // an unknown name. The comparison is case-sensitive: "JSON" is refused. The format is settled
    // before the database is looked at.
    const auto write = format == QLatin1String("text") ? &writeText
        : format == QLatin1String("csv")               ? &writeCsv
        : format == QLatin1String("json")              ? &writeJson
                                                       : nullptr;
    if (!write)
        throw UsageError(QStringLiteral("--format: text, csv или json, а не \"%1\"").arg(format));

    const QString databasePath = commandLine.databasePath(context);
    // Without an organization the messages say so, as the program's do.
    const qint64 organizationId = chosenOrganizationId(commandLine, databasePath);
    const QDateTime now = Clock::now();
    const ControlTable table
        = buildControlTable(databasePath, organizationId, QLatin1String(sortOrder(ControlSort::NameAsc).orderBy),
                            requirementRule(context));
    // The messages are collected from the same table, organization and moment, whichever writer
    // prints them.
    write(collectSystemMessages(databasePath, organizationId, table, now), context.out);
    return Success;
}

} // namespace Orvenctl
