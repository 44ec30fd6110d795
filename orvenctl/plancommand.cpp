// orvenctl plan: who must be trained in a period, as the program's plan
// window lists them (CSV or JSON, one row per person and instruction), or
// the schedule per month written to an .xlsx file.

#include "commands.h"
#include "csvfield.h"
#include "organization.h"
#include "programsettings.h"

#include "control/controlsort.h"
#include "plan/planschedule.h"
#include "plan/schedulesheet.h"
#include "plan/trainingplan.h"
#include "spreadsheet/writers.h"
#include "system/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Orvenctl {

using namespace Orven02;

namespace {

const QString kFromOption = QStringLiteral("from");
const QString kToOption = QStringLiteral("to");
const QString kFormatOption = QStringLiteral("format");
const QString kOutputOption = QStringLiteral("output");

// Must stay in step with the fields in writeCsv: seven captions, seven fields, in the same order.
const QStringList kCsvCaptions{QStringLiteral("Инструктаж"),    QStringLiteral("Таб.номер"), QStringLiteral("ФИО"),
                               QStringLiteral("Подразделение"), QStringLiteral("Профессия"), QStringLiteral("Срок"),
                               QStringLiteral("Запланирован")};

// dd.mm.yyyy or yyyy-mm-dd.
QDate dateOption(const CommandLine &commandLine, const QString &name)
{
    if (!commandLine.isSet(name))
        throw UsageError(QStringLiteral("plan: нужны --from и --to"));
    const QString text = commandLine.value(name);
    // 31.12.2025 fails as ISO and is read by the second form; 2025-02-30 fits neither and is
    // refused, since no such day exists.
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        throw UsageError(QStringLiteral("--%1: дата ДД.ММ.ГГГГ или ГГГГ-ММ-ДД, а не \"%2\"").arg(name, text));
    return date;
}

// Entries hold positions in the table's lists of persons and instructions, not the names
// themselves. They must be looked up in plan.table(), the table the plan was made from.
void writeCsv(const TrainingPlan &plan, QTextStream &out)
{
    out << kCsvCaptions.join(u';') << "\r\n";
    for (const PlanEntry &entry : plan.entries()) {
        const ControlTable::Person &person = plan.table().persons().at(entry.person);
        // Everything is text by now. A plannedProtocolId of 0 gives an empty field, so that the
        // column is filled only for persons already in a planned protocol.
        const QStringList fields{plan.table().instructions().at(entry.instruction).title,
                                 person.number,
                                 person.name,
                                 person.division,
                                 person.profession,
                                 dueText(entry),
                                 entry.plannedProtocolId ? QString::number(entry.plannedProtocolId) : QString()};
        // Quoted field by field before joining: a semicolon inside a title would otherwise shift
        // the columns after it.
        QStringList quoted;
        for (const QString &field : fields)
            quoted << csvField(field);
        out << quoted.join(u';') << "\r\n";
    }
}

// Gives the numbers of instruction and person, which the CSV lacks, but not the person's own
// number column. plannedProtocolId stays 0 where the CSV has an empty field.
void writeJson(const TrainingPlan &plan, QTextStream &out)
{
    QJsonArray entries;
    for (const PlanEntry &entry : plan.entries()) {
        const ControlTable::Person &person = plan.table().persons().at(entry.person);
        const ControlTable::Instruction &instruction = plan.table().instructions().at(entry.instruction);
        // The due date is an ISO string such as "2025-03-05", or JSON null when the entry has
        // none. Being overdue is a flag of its own, so a reader need not compare dates.
        entries.append(QJsonObject{
            {QStringLiteral("instructionId"), instruction.id},
            {QStringLiteral("instruction"), instruction.title},
            {QStringLiteral("personId"), person.id},
            {QStringLiteral("name"), person.name},
            {QStringLiteral("division"), person.division},
            {QStringLiteral("profession"), person.profession},
            {QStringLiteral("due"), entry.due ? QJsonValue(entry.due->toString(Qt::ISODate)) : QJsonValue()},
            {QStringLiteral("overdue"), entry.state == CellState::Overdue},
            {QStringLiteral("plannedProtocolId"), entry.plannedProtocolId}});
    }
    out << QJsonDocument(entries).toJson(QJsonDocument::Indented);
}

} // namespace

// All the arguments are checked before the database path is asked for. The table is then built
// once, the plan is made over it, and the format decides whether the plan goes to out or its
// schedule to a file.
int planCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("plan"),
                            QStringLiteral("Кого обучить за период: просроченные и те, чей срок наступает до его "
                                           "конца.\n"
                                           "  plan --from ДАТА --to ДАТА [--format csv|json]\n"
                                           "  plan --from ДАТА --to ДАТА --format xlsx -o FILE (план-график)"));
    addOrganizationOption(commandLine);
    commandLine.addOption({kFromOption, QStringLiteral("Первый день периода."), QStringLiteral("DATE")});
    commandLine.addOption({kToOption, QStringLiteral("Последний день периода."), QStringLiteral("DATE")});
    commandLine.addOption({kFormatOption, QStringLiteral("Формат: csv (по умолчанию), json или xlsx."),
                           QStringLiteral("FORMAT"), QStringLiteral("csv")});
    commandLine.addOption(
        {{QStringLiteral("o"), kOutputOption}, QStringLiteral("Файл .xlsx плана-графика."), QStringLiteral("FILE")});
    if (!commandLine.parse(arguments, context))
        return Success;
    commandLine.positionals(0);
    // A braced list is evaluated from left to right, so when both dates are malformed the message
    // names --from.
    const PlanPeriod period{dateOption(commandLine, kFromOption), dateOption(commandLine, kToOption)};
    if (!period.isValid())
        throw UsageError(QStringLiteral("plan: --from позже --to"));
    const QString format = commandLine.value(kFormatOption);
    const bool spreadsheet = format == QLatin1String("xlsx");
    if (!spreadsheet && format != QLatin1String("csv") && format != QLatin1String("json"))
        throw UsageError(QStringLiteral("--format: csv, json или xlsx, а не \"%1\"").arg(format));
    // One comparison catches both mistakes: xlsx without -o (true against false) and csv or json
    // with -o (false against true).
    if (spreadsheet != commandLine.isSet(kOutputOption))
        throw UsageError(QStringLiteral("plan: -o только и обязательно с --format xlsx"));

    const QString databasePath = commandLine.databasePath(context);
    // Throws when no organization is named or current, where the messages command would go on with
    // 0.
    const TOrganization organization = chosenOrganization(commandLine, databasePath);
    // The plan shares this table instead of copying it, and the writers reach it through
    // plan.table(). It is const, so the positions kept in the entries stay right.
    auto table = std::make_shared<const ControlTable>(
        buildControlTable(databasePath, organization.ID, QLatin1String(sortOrder(ControlSort::NameAsc).orderBy),
                          requirementRule(context)));
    // Only the period narrows the plan; the two other members are left empty.
    const TrainingPlan plan(std::move(table), {period, {}, {}}, Clock::now(),
                            readPlannedPersons(databasePath, organization.ID));
    // The spreadsheet goes to the file alone and nothing is printed on out. The format was checked
    // above, so the last branch can only be csv.
    if (spreadsheet)
        Spreadsheet::writeSheet(buildScheduleSheet(PlanSchedule(plan), organization, true),
                                commandLine.value(kOutputOption), Spreadsheet::FileFormat::Xlsx);
    else if (format == QLatin1String("json"))
        writeJson(plan, context.out);
    else
        writeCsv(plan, context.out);
    return Success;
}

} // namespace Orvenctl
