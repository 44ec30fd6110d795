// orvenctl import staff: a staff list written into an organization with the
// service program's checks; --dry-run tells what the import would add and
// keeps nothing of it: on a file it writes into a copy, on a server into a
// transaction rolled back.

#include "commands.h"
#include "organization.h"

#include "data/apperror.h"
#include "data/database.h"
#include "data/databasebackups.h"
#include "importlock.h"
#include "staffcheck.h"
#include "stafffile.h"
#include "staffimport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace Orvenctl {

using namespace BaseKeep;

namespace {

const QString kOrganizationOption = QStringLiteral("org");
const QString kDryRunOption = QStringLiteral("dry-run");
const QString kPrefixOption = QStringLiteral("prefix");
const QString kDefaultInstructionsOption = QStringLiteral("default-instructions");
const QString kSkipExistingOption = QStringLiteral("skip-existing");

// Row counts of the tables an import adds to, taken before and after it; the same type then
// carries the differences to the report.
struct RowCounts {
    qint64 persons = 0;
    qint64 divisions = 0;
    qint64 professions = 0;
    qint64 instructions = 0;
};

// The parameter ?1 is bound once and serves three of the subqueries. Professions have no
// organization in this query, so they are counted over the whole table.
RowCounts rowCounts(DbConnection &database, qint64 organizationId)
{
    DbStatement count(database,
                      QStringLiteral("SELECT (SELECT count(*) FROM tblPersons WHERE perOrgID = ?1), "
                                     "(SELECT count(*) FROM tblDivisions WHERE divOrgID = ?1), "
                                     "(SELECT count(*) FROM tblProfessions), "
                                     "(SELECT count(*) FROM tblInstructions WHERE insOrgID = ?1)"));
    count.bindAll({organizationId});
    // A SELECT made only of scalar subqueries gives exactly one row, even when the tables are
    // empty, so one step is enough.
    count.step();
    return {count.value(0).toLongLong(), count.value(1).toLongLong(), count.value(2).toLongLong(),
            count.value(3).toLongLong()};
}

// The rows the import adds, counted within its transaction, which a trial
// leaves uncommitted.
RowCounts importCounted(const QString &address, qint64 organizationId, const StaffRows &persons,
                        bool withDefaultInstructions, const RepeatedRows &repeated, bool keep)
{
    DbConnection database(address);
    DbTransaction transaction(database);
    // The wait comes before the first count: rows another import committed between the two counts
    // would be credited to this one.
    waitForOtherImports(transaction);
    const RowCounts before = rowCounts(database, organizationId);
    writeStaff(database, organizationId, persons, withDefaultInstructions, {}, repeated);
    // Counted on the same connection, which sees its own uncommitted rows; that is how a trial can
    // give real numbers. With 40 persons before and 52 after, the report says 12.
    const RowCounts after = rowCounts(database, organizationId);
    if (keep)
        transaction.commit();
    return {after.persons - before.persons, after.divisions - before.divisions, after.professions - before.professions,
            after.instructions - before.instructions};
}

// The kind of the file picks the reader. The prefix goes to the CSV reader alone; a workbook is
// read without it. A list without rows is returned as it is, and the caller refuses it.
StaffRows readStaffList(const QString &path, const QString &tblNumPrefix)
{
    // isFile() is false for a folder as well as for a missing path, so both get this message.
    if (!QFileInfo(path).isFile())
        throw AppError(QStringLiteral("Файл \"%1\" не найден").arg(QDir::toNativeSeparators(path)));
    const std::optional<StaffFileKind> kind = staffFileKind(path);
    if (!kind)
        throw AppError(QStringLiteral("Список сотрудников читается из файлов .xls, .xlsx и .csv"));
    if (*kind == StaffFileKind::Csv)
        return readStaffCsv(path, tblNumPrefix);
    const std::optional<StaffRows> rows = readStaffWorkbook(path, *kind);
    if (!rows)
        throw AppError(QStringLiteral("В файле нет списка: ячейка A1 пуста"));
    return *rows;
}

} // namespace

// Arguments, organization and list are checked in that order, all before a copy is made or a
// transaction begun. A refusal up to that point therefore leaves nothing to undo.
int importCommand(const QStringList &arguments, const Context &context)
{
    CommandLine commandLine(QStringLiteral("import"),
                            QStringLiteral("Импорт списка сотрудников в организацию, с проверками программы "
                                           "BaseKeep:\n  import staff FILE --org ID [--dry-run] [--skip-existing]"));
    commandLine.addPositional(QStringLiteral("staff"), QStringLiteral("Что импортировать: staff."));
    commandLine.addPositional(QStringLiteral("FILE"), QStringLiteral("Список в .xls, .xlsx или .csv."));
    addOrganizationOption(commandLine);
    commandLine.addOption({kDryRunOption, QStringLiteral("Ничего не записывать, только сказать, что добавится.")});
    commandLine.addOption(
        {kPrefixOption, QStringLiteral("Префикс табельного номера (для .csv)."), QStringLiteral("PREFIX")});
    commandLine.addOption({kDefaultInstructionsOption, QStringLiteral("Добавить инструктажи по умолчанию.")});
    commandLine.addOption({kSkipExistingOption,
                           QStringLiteral("Пропустить сотрудников, чьи табельные номера уже есть в организации, "
                                          "и инструктажи по умолчанию, которые в ней уже есть "
                                          "(без неё они добавляются ещё раз).")});
    if (!commandLine.parse(arguments, context))
        return Success;
    // Both words are needed: first() and at(1) below take "staff" and the file's path from this
    // list.
    const QStringList positionals = commandLine.positionals(2);
    if (positionals.first() != QLatin1String("staff"))
        throw UsageError(QStringLiteral("import: staff, а не \"%1\"").arg(positionals.first()));
    // There is no fallback to the current organization here, unlike in the commands that call
    // chosenOrganization: the list goes only to an organization named outright.
    if (!commandLine.isSet(kOrganizationOption))
        throw UsageError(QStringLiteral("import staff: нужна --org"));

    const QString databasePath = commandLine.databasePath(context);
    // The lookup throws for an unknown number, so a mistyped --org is refused before the list is
    // read.
    const qint64 organizationId = organizationById(databasePath, commandLine.idValue(kOrganizationOption)).ID;
    const StaffRows persons = readStaffList(positionals.at(1), commandLine.value(kPrefixOption));
    if (persons.isEmpty())
        throw AppError(QStringLiteral("Нет данных для импорта"));
    // All the empty cells go into one message, so the user can fill them in one pass. A single one
    // stops the whole import.
    const QList<QPoint> empty = StaffCheck::emptyRequiredCells(persons);
    if (!empty.isEmpty())
        throw AppError(StaffCheck::emptyCellsMessage(empty));

    // A trial on a file writes into a copy, so that the file itself is
    // never opened for writing; every check the import makes runs.
    QTemporaryDir trialFolder;
    const bool dryRun = commandLine.isSet(kDryRunOption);
    // Three cases: a trial on a file works on the copy, a trial on a server works on the real
    // address and relies on the commit being left out, and a real import works on the address
    // given.
    const bool copied = dryRun && !DbConnection::isServerAddress(databasePath);
    // The copy lies in trialFolder, which is declared outside the try block and so lives until the
    // command returns. By then importCounted has closed its connection, and the folder can be
    // deleted with the copy in it.
    const QString target = copied ? trialFolder.filePath(QStringLiteral("trial.db")) : databasePath;
    try {
        if (copied)
            DatabaseBackups::copyDatabase(databasePath, target);
    } catch (const AppError &error) {
        // Thrown again with a prefix, so that the user can tell a failed copy from a failed
        // import.
        throw AppError(QStringLiteral("Не удалось сделать пробную копию базы данных: %1").arg(error.text()));
    }
    // One option sets both members of RepeatedRows below, so persons and default instructions are
    // skipped together or added together.
    const Repeated repeated = commandLine.isSet(kSkipExistingOption) ? Repeated::Skip : Repeated::Add;
    // The last argument is the keep flag. It is false for every trial, so the copy is left
    // uncommitted too.
    const RowCounts added = importCounted(target, organizationId, persons, commandLine.isSet(kDefaultInstructionsOption),
                                          {repeated, repeated}, !dryRun);
    context.out << (dryRun ? QStringLiteral("Будет добавлено") : QStringLiteral("Добавлено"))
                << QStringLiteral(": сотрудников %1, подразделений %2, профессий %3, инструктажей %4\n")
                       .arg(added.persons)
                       .arg(added.divisions)
                       .arg(added.professions)
                       .arg(added.instructions);
    return Success;
}

} // namespace Orvenctl
