// orvenctl export: the control table, an instruction's programme, a
// protocol or a briefing journal written to a spreadsheet file, the same
// files the program's export commands write; and the register of trained
// persons' file.

#include "commands.h"
#include "exportregister.h"
#include "organization.h"
#include "programsettings.h"

#include "control/controlsheet.h"
#include "control/controlsort.h"
#include "control/controltable.h"
#include "data/apperror.h"
#include "data/conventions.h"
#include "data/dataset.h"
#include "instructions/instructionstore.h"
#include "output/protocolheader.h"
#include "output/protocolsheet.h"
#include "output/themessheet.h"
#include "protocols/briefingjournal.h"
#include "protocols/briefingjournalsheet.h"
#include "protocols/protocolreason.h"
#include "protocols/protocolstore.h"
#include "spreadsheet/excellimit.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/writers.h"
#include "system/clock.h"

#include <array>
#include <memory>

namespace Orvenctl {

using namespace Orven02;
using Spreadsheet::FileFormat;

namespace {

// Each name serves both to declare an option and to read it back, since the parser looks options
// up by text. --org is not among them: addOrganizationOption declares it.
const QString kFormatOption = QStringLiteral("format");
const QString kOutputOption = QStringLiteral("output");
const QString kOrderOption = QStringLiteral("order");
const QString kInstructionOption = QStringLiteral("instruction");
const QString kProtocolOption = QStringLiteral("protocol");
const QString kKindOption = QStringLiteral("kind");
const QString kDivisionOption = QStringLiteral("division");
const QString kFromOption = QStringLiteral("from");
const QString kToOption = QStringLiteral("to");

struct FormatName {
    const char *name;
    FileFormat format;
};
// A new entry needs the array's count raised and the help text in exportCommand extended; named
// picks it up by itself, for matching and for its error text.
constexpr std::array<FormatName, 4> kFormats{
    {{"xls", FileFormat::Xls}, {"xlsx", FileFormat::Xlsx}, {"ods", FileFormat::Ods}, {"csv", FileFormat::Csv}}};

struct OrderName {
    const char *name;
    ControlSort sort;
};
// The word name must stay in this table, because exportCommand gives it as the default of --order.
constexpr std::array<OrderName, 6> kOrders{{{"name", ControlSort::NameAsc},
                                            {"name-desc", ControlSort::NameDesc},
                                            {"profession", ControlSort::ProfessionAsc},
                                            {"profession-desc", ControlSort::ProfessionDesc},
                                            {"division", ControlSort::DivisionAsc},
                                            {"division-desc", ControlSort::DivisionDesc}}};

struct KindName {
    const char *name;
    JournalKind kind;
};
constexpr std::array<KindName, 2> kKinds{{{"intro", JournalKind::Intro}, {"workplace", JournalKind::Workplace}}};

// Finds the entry whose name equals the given word exactly, case included, and returns a reference
// into the table, so the table must outlive its use; the ones here are constants. With no match
// the error lists the names in table order: --format pdf is answered with xls, xlsx, ods, csv.
template <typename Named, std::size_t Count>
const Named &named(const std::array<Named, Count> &names, const QString &given, const QString &option)
{
    for (const Named &entry : names)
        if (given == QLatin1String(entry.name))
            return entry;
    QStringList known;
    for (const Named &entry : names)
        known << QLatin1String(entry.name);
    // One arg call with three texts fills all places in a single pass, so a %1 typed by the user
    // is not replaced in turn.
    throw UsageError(
        QStringLiteral("--%1: одно из %2, а не \"%3\"").arg(option, known.join(QStringLiteral(", ")), given));
}

Spreadsheet::Sheet controlSheet(const CommandLine &commandLine, const QString &databasePath, const Context &context)
{
    // No isSet check is needed, as --order has a default. The typed word only selects an entry;
    // the ordering text for the query comes from sortOrder.
    const ControlSort sort = named(kOrders, commandLine.value(kOrderOption), kOrderOption).sort;
    const TOrganization organization = chosenOrganization(commandLine, databasePath);
    // Shared, because the grid below keeps hold of the table in place of a cell list of its own,
    // which stays empty.
    auto table = std::make_shared<const ControlTable>(buildControlTable(
        databasePath, organization.ID, QLatin1String(sortOrder(sort).orderBy), requirementRule(context)));
    const TextGrid grid{table->cols(), table->rows(), {}, table};
    return buildControlSheet(grid, Clock::now());
}

// The organization is taken from the instruction's own row, so --org plays no part here.
Spreadsheet::Sheet programmeSheet(const CommandLine &commandLine, const QString &databasePath)
{
    // A missing --instruction reads as empty text, which idValue refuses as a usage error; an id
    // with no record is an AppError instead.
    const qint64 instructionId = commandLine.idValue(kInstructionOption);
    TSqlite3Dataset dataset;
    dataset.setFileName(databasePath);
    const std::optional<InstructionRecord> instruction = InstructionStore::readInstruction(dataset, instructionId);
    if (!instruction)
        throw AppError(QStringLiteral("Нет инструктажа с номером %1").arg(instructionId));
    dataset.setSQL(QStringLiteral("SELECT insOrgID FROM tblInstructions WHERE insID = ?1"), {instructionId});
    dataset.open();
    const qint64 organizationId = dataset.fieldByName(QStringLiteral("insOrgID")).asInteger();
    dataset.close();
    return buildThemesSheet(instruction->Title, InstructionStore::programmeTopics(dataset, instructionId),
                            organizationById(databasePath, organizationId));
}

// Gives the first match, or empty text for an unknown id. protocolSheet passes that blank on to
// the header, while journalSheet takes it to mean that the organization has no such division.
QString titleOf(const QList<Choice> &choices, qint64 id)
{
    for (const Choice &choice : choices)
        if (choice.ID == id)
            return choice.Title;
    return {};
}

// The protocol's rows in the editor's grid columns (persons: 1 number,
// 3 name, 4 profession, 5 result, 6 document; commission: 2 name,
// 3 position), below a caption row.
TextGrid itemGrid(const QList<ProtocolItem> &items, bool commission)
{
    constexpr int kCols = 7;
    // Two items give 3 rows and (2 + 1) * 7 = 21 cells. An empty list still gives the caption row,
    // whose texts are left empty here.
    TextGrid grid{kCols, int(items.size()) + 1, QVector<QString>((items.size() + 1) * kCols), {}};
    for (int i = 0; i < items.size(); ++i) {
        const ProtocolItem &item = items.at(i);
        // Cells lie row after row and row 0 is the caption, so item 0 starts at cell 7 and item 1
        // at cell 14. Cells not assigned below, column 0 among them, stay empty.
        QString *row = grid.cells.data() + (i + 1) * kCols;
        if (commission) {
            row[2] = item.FullName;
            row[3] = item.Profession;
        } else {
            row[1] = item.TblNum;
            row[3] = item.FullName;
            row[4] = item.Profession;
            row[5] = item.Result;
            row[6] = item.Document;
        }
    }
    return grid;
}

// Joins the protocol's record with titles, persons, commission and programme minutes, each read
// separately. As in programmeSheet, the organization comes from the record's own row rather than
// --org, and both title lists are asked for that organization.
Spreadsheet::Sheet protocolSheet(const CommandLine &commandLine, const QString &databasePath)
{
    const qint64 protocolId = commandLine.idValue(kProtocolOption);
    const std::optional<ProtocolRecord> record = ProtocolStore::readProtocol(databasePath, protocolId);
    if (!record)
        throw AppError(QStringLiteral("Нет протокола с номером записи %1").arg(protocolId));
    TSqlite3Dataset dataset;
    dataset.setFileName(databasePath);
    dataset.setSQL(QStringLiteral("SELECT prtOrgID FROM tblProtocols WHERE prtID = ?1"), {protocolId});
    dataset.open();
    const qint64 organizationId = dataset.fieldByName(QStringLiteral("prtOrgID")).asInteger();
    dataset.close();
    // One stored field packs the order's date, its number and the reason text; unpack takes them
    // apart for the header.
    const ProtocolReason reason = ProtocolReasons::unpack(record->Reason);
    // A stored date that cannot be read throws AppError from dateFromText. Unlike in dateOption it
    // is not turned into a usage error, since the user did not type it.
    const TProtocol header = protocolHeader(
        record->Num, Conventions::dateFromText(record->Date),
        titleOf(ProtocolStore::instructionChoices(databasePath, organizationId), record->InstructionID),
        titleOf(ProtocolStore::divisionChoices(databasePath, organizationId), record->DivisionID), reason.orderDate,
        reason.orderNumber, reason.reason);
    // The same read and layout run twice: false for the persons, true for the commission. The two
    // flags in each pair must agree, or names land in the wrong columns.
    return buildProtocolSheet(header, itemGrid(ProtocolStore::readItems(databasePath, protocolId, false), false),
                              itemGrid(ProtocolStore::readItems(databasePath, protocolId, true), true),
                              organizationById(databasePath, organizationId),
                              ProtocolStore::programmeMinutes(databasePath, record->InstructionID));
}

QDate dateOption(const CommandLine &commandLine, const QString &option)
{
    if (!commandLine.isSet(option))
        throw UsageError(QStringLiteral("export journal: нужны --kind, --from и --to"));
    // dateFromText reports bad text with AppError, which would count as a refused input. Here the
    // text is an option's value, so it becomes a UsageError naming the option: exit code 2 instead
    // of 1.
    try {
        return Conventions::dateFromText(commandLine.value(option));
    } catch (const AppError &error) {
        throw UsageError(QStringLiteral("--%1: %2").arg(option, error.text()));
    }
}

// Checks the kind and both dates before looking up the organization or division, so a mistake in
// them is told first.
Spreadsheet::Sheet journalSheet(const CommandLine &commandLine, const QString &databasePath)
{
    if (!commandLine.isSet(kKindOption))
        throw UsageError(QStringLiteral("export journal: нужны --kind, --from и --to"));
    JournalRequest request;
    request.kind = named(kKinds, commandLine.value(kKindOption), kKindOption).kind;
    request.from = dateOption(commandLine, kFromOption);
    request.to = dateOption(commandLine, kToOption);
    request.organizationId = chosenOrganization(commandLine, databasePath).ID;
    // Without --division the field keeps its default, and the journal covers all divisions.
    if (commandLine.isSet(kDivisionOption)) {
        request.divisionId = commandLine.idValue(kDivisionOption);
        // The list is asked for the chosen organization, so an id missing from it is refused even
        // if it is a well-formed number.
        if (titleOf(ProtocolStore::divisionChoices(databasePath, request.organizationId), request.divisionId).isEmpty())
            throw AppError(QStringLiteral("Нет подразделения с номером %1 в организации").arg(request.divisionId));
    }
    return buildJournalSheet(buildJournal(databasePath, request));
}

} // namespace

// Picks a sheet builder by the positional word and hands the result to writeSheet; register goes
// its own way. For the sheets, the word, --format and --output are checked before databasePath,
// which may upgrade the database, so those mistakes leave it untouched.
int exportCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("export"),
                            QStringLiteral("Экспорт в файл электронной таблицы:\n"
                                           "  export control [--org ID] [--order ПОРЯДОК] --format F -o FILE\n"
                                           "  export programme --instruction ID --format F -o FILE\n"
                                           "  export protocol --protocol ID --format F -o FILE\n"
                                           "  export journal --kind intro|workplace [--org ID] [--division ID]\n"
                                           "                 --from ДАТА --to ДАТА --format F -o FILE\n"
                                           "CSV только для таблицы контроля и журналов, как в программе.\n"
                                           "Файл XML для реестра обученных по охране труда:\n"
                                           "  export register --from DATE --to DATE [--instruction ID] [--org ID] "
                                           "-o FILE\n"
                                           "Неполные записи не пишутся и перечисляются в stderr; более 5000 записей - "
                                           "несколько файлов FILE-1.xml, FILE-2.xml, ..."));
    commandLine.addPositional(QStringLiteral("WHAT"),
                              QStringLiteral("control, programme, protocol, journal или register"));
    // Options of every kind of export are declared together, so the parser accepts one that the
    // chosen kind does not use, such as --kind with control; it is then ignored.
    addOrganizationOption(commandLine);
    commandLine.addOption(
        {kFormatOption, QStringLiteral("Формат файла: xls, xlsx, ods или csv."), QStringLiteral("FORMAT")});
    commandLine.addOption(
        {{QStringLiteral("o"), kOutputOption}, QStringLiteral("Файл, в который писать."), QStringLiteral("FILE")});
    commandLine.addOption({kOrderOption,
                           QStringLiteral("Порядок сотрудников в таблице контроля: name (по умолчанию), name-desc, "
                                          "profession, profession-desc, division, division-desc."),
                           QStringLiteral("ORDER"), QStringLiteral("name")});
    commandLine.addOption(
        {kInstructionOption, QStringLiteral("Инструктаж (insID) для программы или реестра."), QStringLiteral("ID")});
    commandLine.addOption({kProtocolOption, QStringLiteral("Протокол (prtID)."), QStringLiteral("ID")});
    commandLine.addOption({kKindOption,
                           QStringLiteral("Журнал: intro (вводного инструктажа) или workplace (инструктажа на "
                                          "рабочем месте)."),
                           QStringLiteral("KIND")});
    commandLine.addOption(
        {kDivisionOption, QStringLiteral("Подразделение (divID) журнала; без него все."), QStringLiteral("ID")});
    commandLine.addOption({kFromOption, QStringLiteral("Первый день периода журнала или реестра, дд.мм.гггг."), QStringLiteral("DATE")});
    commandLine.addOption({kToOption, QStringLiteral("Последний день периода журнала или реестра, дд.мм.гггг."), QStringLiteral("DATE")});
    if (!commandLine.parse(arguments, context))
        return Success;
    const QString what = commandLine.positionals(1).first();
    // Handled before the --format check, because the register is an XML file with no choice of
    // format.
    if (what == QLatin1String("register")) {
        if (!commandLine.isSet(kOutputOption))
            throw UsageError(QStringLiteral("export register: нужен -o"));
        return exportRegister(commandLine, commandLine.databasePath(context), kInstructionOption, kOutputOption,
                              context);
    }
    const QStringList known{QStringLiteral("control"), QStringLiteral("programme"), QStringLiteral("protocol"),
                            QStringLiteral("journal")};
    // Checked before --format, so a mistyped word is reported as such. It also ensures that the
    // last branch of the choice below can only mean journal.
    if (!known.contains(what))
        throw UsageError(
            QStringLiteral("export: control, programme, protocol, journal или register, а не \"%1\"").arg(what));
    if (!commandLine.isSet(kFormatOption) || !commandLine.isSet(kOutputOption))
        throw UsageError(QStringLiteral("export: нужны --format и -o"));
    const FileFormat format = named(kFormats, commandLine.value(kFormatOption), kFormatOption).format;
    if (format == FileFormat::Csv && what != QLatin1String("control") && what != QLatin1String("journal"))
        throw UsageError(QStringLiteral("--format csv: только для таблицы контроля и журналов"));

    const QString databasePath = commandLine.databasePath(context);
    // Options that belong to one kind are read inside its builder, so their errors come after
    // databasePath has run.
    const Spreadsheet::Sheet sheet = what == QLatin1String("control") ? controlSheet(commandLine, databasePath, context)
        : what == QLatin1String("programme")                          ? programmeSheet(commandLine, databasePath)
        : what == QLatin1String("protocol")                           ? protocolSheet(commandLine, databasePath)
                                                                      : journalSheet(commandLine, databasePath);
    // The returned list names the cells whose text was shortened. They are told as a warning and
    // the run still counts as a success.
    const QStringList cut = Spreadsheet::writeSheet(sheet, commandLine.value(kOutputOption), format);
    if (!cut.isEmpty())
        context.err << QStringLiteral("orvenctl: текст ячеек %1 обрезан до %2 знаков (предел ячейки Excel)\n")
                           .arg(cut.join(QStringLiteral(", ")))
                           .arg(Spreadsheet::kExcelCellChars);
    return Success;
}

} // namespace Orvenctl
