/*
 * Runs an external Python script on a saved spreadsheet and turns its JSON output into an object
 * that tests query by cell name. The format name serves both as the script's argument and as a
 * file extension in tests, so changing one affects both.
 */
#include "tst_spreadsheet_reader.h"

#include <QJsonDocument>
#include <QProcess>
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
    QProcess reader;
    // Debian's own interpreter: another python3 earlier on PATH may lack the modules.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(ORVEN_SPREADSHEET_READER), formatName(format), path});
    // waitForFinished also returns false when the interpreter cannot start, not only after 60
    // seconds. The exit status is tested before the code, which means nothing after a crash.
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        qWarning().noquote() << "reader failed:" << reader.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

QJsonObject seenCell(const QJsonObject &sheet, const QString &name)
{
    // A missing level yields an empty object, so chained lookups need no checks.
    return sheet.value(QStringLiteral("cells")).toObject().value(name).toObject();
}
