/*
 * Turns a spreadsheet file into JSON by running the reader script as a separate process, passing
 * it the format's short name and the file's host path, then picks single cells out of the parsed
 * result.
 */
#include "tst_spreadsheet_reader.h"

#include "hostcommand.h"

#include <QJsonDocument>
#include <QtDebug>

QString formatName(Spreadsheet::FileFormat format)
{
    switch (format) {
    case Spreadsheet::FileFormat::Xls:
        return QStringLiteral("xls");
    case Spreadsheet::FileFormat::Xlsx:
        return QStringLiteral("xlsx");
    case Spreadsheet::FileFormat::Ods:
        return QStringLiteral("ods");
    case Spreadsheet::FileFormat::Csv:
        return QStringLiteral("csv");
    }
    // Reached only by a value outside the four enumerators; the result is then a null string.
    return {};
}

QString exportOptionName(Spreadsheet::FileFormat format)
{
    switch (format) {
    case Spreadsheet::FileFormat::Xls:
        return QStringLiteral("optExcel2003");
    case Spreadsheet::FileFormat::Xlsx:
        return QStringLiteral("optExcel2007");
    case Spreadsheet::FileFormat::Ods:
        return QStringLiteral("optOpenOffice");
    case Spreadsheet::FileFormat::Csv:
        return QStringLiteral("optCSV");
    }
    return {};
}

QJsonObject readSpreadsheet(Spreadsheet::FileFormat format, const QString &path)
{
    // Debian's own interpreter: another python3 earlier on PATH may lack the modules.
    const HostCommandResult reader
        = runHostCommand(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(ORVEN_SPREADSHEET_READER), formatName(format), hostPath(path)});
    // A run that did not finish is refused whatever its exitCode holds.
    if (!reader.finished || reader.exitCode != 0) {
        qWarning().noquote() << "reader failed:" << reader.standardError;
        return {};
    }
    // Output that is not JSON, or whose top level is an array, also ends as an empty object, but
    // without a warning.
    return QJsonDocument::fromJson(reader.standardOutput).object();
}

QJsonObject seenCell(const QJsonObject &sheet, const QString &name)
{
    // A missing key yields an undefined value, which toObject() turns into an empty object, so the
    // chain also accepts the empty sheet of a failed read.
    return sheet.value(QStringLiteral("cells")).toObject().value(name).toObject();
}
