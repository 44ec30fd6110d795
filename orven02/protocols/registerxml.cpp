/*
 * Turns records into the register's XML and spreads them over as many files as the limit per file
 * demands. The file names are worked out first from the number of records, then the list is cut
 * into consecutive slices, one for each name; both steps use kRecordsPerFile, which keeps names
 * and slices in step. Each file's content is built in memory before it is saved. Records are
 * written as they are, so incomplete ones have to be filtered out beforehand.
 */
#include "registerxml.h"

#include "data/apperror.h"
#include "system/savefile.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

namespace Orven02 {

namespace RegisterXml {

namespace {

void writeWorker(QXmlStreamWriter &xml, const RegisterRecord &record)
{
    xml.writeStartElement(QStringLiteral("Worker"));
    xml.writeTextElement(QStringLiteral("LastName"), record.lastName);
    xml.writeTextElement(QStringLiteral("FirstName"), record.firstName);
    xml.writeTextElement(QStringLiteral("MiddleName"), record.middleName);
    // A СНИЛС wins when both numbers are present, and the foreign one is then left out. With
    // neither, no number element is written at all.
    if (!record.snils.isEmpty()) {
        xml.writeTextElement(QStringLiteral("Snils"), record.snils);
    } else if (!record.foreignSnils.isEmpty()) {
        xml.writeTextElement(QStringLiteral("IsForeignSnils"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("ForeignSnils"), record.foreignSnils);
    }
    if (!record.citizenship.isEmpty())
        xml.writeTextElement(QStringLiteral("Citizenship"), record.citizenship);
    xml.writeTextElement(QStringLiteral("Position"), record.position);
    xml.writeTextElement(QStringLiteral("EmployerInn"), record.employerInn);
    xml.writeTextElement(QStringLiteral("EmployerTitle"), record.employerTitle);
    xml.writeEndElement();
}

void writeTest(QXmlStreamWriter &xml, const RegisterRecord &record)
{
    xml.writeStartElement(QStringLiteral("Test"));
    xml.writeAttribute(QStringLiteral("isPassed"), record.passed ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("learnProgramId"), QString::number(record.programCode));
    // Written as yyyy-MM-dd, for example 2024-01-10.
    xml.writeTextElement(QStringLiteral("Date"), record.date.toString(Qt::ISODate));
    xml.writeTextElement(QStringLiteral("ProtocolNumber"), record.protocolNumber);
    xml.writeTextElement(QStringLiteral("LearnProgramTitle"), record.programTitle);
    xml.writeEndElement();
}

} // namespace

QByteArray document(const QList<RegisterRecord> &records)
{
    QByteArray bytes;
    // The writer appends to bytes through the pointer, so the array must outlive it; output to a
    // byte array is UTF-8.
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("RegistrySet"));
    for (const RegisterRecord &record : records) {
        xml.writeStartElement(QStringLiteral("RegistryRecord"));
        xml.writeAttribute(QStringLiteral("outerId"), record.outerId);
        writeWorker(xml, record);
        // The organization trains and tests its own staff.
        xml.writeStartElement(QStringLiteral("Organization"));
        xml.writeTextElement(QStringLiteral("Inn"), record.employerInn);
        xml.writeTextElement(QStringLiteral("Title"), record.employerTitle);
        xml.writeEndElement();
        writeTest(xml, record);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QStringList filePaths(const QString &path, qsizetype recordCount)
{
    // Division rounded up: 5000 records give 9999 / 5000 = 1 file, 5001 give 10000 / 5000 = 2.
    const qsizetype files = (recordCount + kRecordsPerFile - 1) / kRecordsPerFile;
    if (files <= 1)
        return {path};
    const QFileInfo info(path);
    // Only the last suffix is split off, so "staff.2024.xml" becomes "staff.2024-1.xml". A name
    // without a suffix gets no dot.
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QStringList paths;
    for (qsizetype i = 1; i <= files; ++i)
        paths << stem + QLatin1Char('-') + QString::number(i) + suffix;
    return paths;
}

QStringList write(const QString &path, const QList<RegisterRecord> &records)
{
    // filePaths returns one path even for no records, so without this check a file with an empty
    // RegistrySet would be written.
    if (records.isEmpty())
        throw AppError(QStringLiteral("Нет записей для выгрузки в реестр."));
    const QStringList paths = filePaths(path, records.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // mid() shortens the last slice by itself: 12000 records give 5000, 5000 and 2000.
        const QList<RegisterRecord> part = records.mid(i * kRecordsPerFile, kRecordsPerFile);
        // The files are saved one after another, and those already saved stay when a later one
        // fails. The error is thrown anew to name the file it concerns.
        try {
            SaveFile::save(paths.at(i), document(part));
        } catch (const AppError &error) {
            throw AppError(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(paths.at(i), error.text()));
        }
    }
    return paths;
}

} // namespace RegisterXml

} // namespace Orven02
