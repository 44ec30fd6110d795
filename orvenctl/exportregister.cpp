/*
 * Turns a period given on the command line into register files. The options become a selection,
 * the records read for it are sorted into complete ones, which go to the XML writer, and problems,
 * which go to err. Bad dates are refused before the database is read.
 */
#include "exportregister.h"

#include "organization.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "protocols/registerrecords.h"
#include "protocols/registerxml.h"

#include <QDir>

namespace Orvenctl {

using namespace Orven02;

namespace {

const QString kFromOption = QStringLiteral("from");
const QString kToOption = QStringLiteral("to");

// YYYY-MM-DD or DD.MM.YYYY.
QDate dateOption(const CommandLine &commandLine, const QString &option)
{
    if (!commandLine.isSet(option))
        throw UsageError(QStringLiteral("export register: нужны --from и --to"));
    const QString text = commandLine.value(option);
    // The ISO form is tried first, the dotted one only when it fails: 2024-03-05 and 05.03.2024
    // give the same day.
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    const QDate date = iso.isValid() ? iso : QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        throw UsageError(QStringLiteral("--%1: дата ГГГГ-ММ-ДД или ДД.ММ.ГГГГ, а не \"%2\"").arg(option, text));
    return date;
}

} // namespace

int exportRegister(const CommandLine &commandLine, const QString &databasePath, const QString &instructionOption,
                   const QString &outputOption, const Context &context)
{
    const RegisterSelection selection{0, dateOption(commandLine, kFromOption), dateOption(commandLine, kToOption),
                                      commandLine.isSet(instructionOption) ? commandLine.idValue(instructionOption)
                                                                           : 0};
    const qint64 organizationId = chosenOrganization(commandLine, databasePath).ID;
    const QList<RegisterRecord> records = RegisterRecords::read(databasePath, organizationId, selection);
    const QList<RegisterRecord> complete = RegisterRecords::complete(records);
    // Taken from all the records and printed before the check below, so that a refusal still tells
    // which records were held back and why.
    const QString problems = RegisterRecords::problemsText(records);
    if (!problems.isEmpty())
        context.err << problems << QLatin1Char('\n');
    // Two different refusals: the period holds no records, or it holds some but none is complete.
    // No file has been written by then.
    if (complete.isEmpty())
        throw AppError(records.isEmpty() ? QStringLiteral("Нет проверяемых в протоколах периода.")
                                         : QStringLiteral("Полных записей нет: файл не записан."));
    for (const QString &file : RegisterXml::write(commandLine.value(outputOption), complete))
        context.out << QDir::toNativeSeparators(file) << QLatin1Char('\n');
    return Success;
}

} // namespace Orvenctl
