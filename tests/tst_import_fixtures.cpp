/*
 * Builds the files the import tests read, and reads files back. Workbooks, ZIP packages and
 * altered ZIP entries are described as JSON jobs, whose "path" names the file to work on;
 * runPython rewrites that path for the host and hands the job to a Python script. CSV files and
 * raw bytes are written here through QFile. The writing functions answer false on failure, so a
 * test has to check the result before it relies on the file.
 */
#include "tst_import_fixtures.h"

#include "hostcommand.h"
#include "windows1251.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace ImportFixtures {

namespace {

// The independent writers run on the host (see hostcommand.h), the paths
// in their jobs as the host names them.
bool runPython(const QString &script, const QStringList &arguments, QJsonObject job)
{
    // The job is a copy, so the caller keeps its own path. A job without "path" raises no error
    // here: toString() gives an empty string.
    job.insert(QStringLiteral("path"), hostPath(job.value(QStringLiteral("path")).toString()));
    // Debian's own interpreter: another python3 earlier on PATH may lack the modules.
    const HostCommandResult python = runHostCommand(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments,
                                                    QJsonDocument(job).toJson(QJsonDocument::Compact));
    // The caller gets nothing but false, so the script's own error text goes to the test log here.
    if (!python.finished || python.exitCode != 0) {
        qWarning().noquote() << "fixture writer failed:" << python.standardError;
        return false;
    }
    return true;
}

// The writer's name is the script's one argument and selects the work: "workbook", "zip" or
// "member-size".
bool runFixtureWriter(const QString &writer, const QJsonObject &job)
{
    return runPython(QStringLiteral(ORVEN_FIXTURE_WRITERS), {writer}, job);
}

} // namespace

// JSON has no date type, so a date travels as an object with the one key "date", its text
// unparsed.
QJsonValue date(const QString &ddmmyyyy)
{
    return QJsonObject{{QStringLiteral("date"), ddmmyyyy}};
}

QJsonValue formatted(const QJsonValue &value, const QString &formatCode)
{
    return QJsonObject{{QStringLiteral("value"), value}, {QStringLiteral("format"), formatCode}};
}

bool writeWorkbook(const QString &format, const QString &path, const QJsonArray &rows)
{
    return runFixtureWriter(
        QStringLiteral("workbook"),
        {{QStringLiteral("format"), format}, {QStringLiteral("path"), path}, {QStringLiteral("rows"), rows}});
}

bool writeBiffWorkbook(const QString &path, QJsonObject job)
{
    // insert() replaces a "path" the job already has.
    job.insert(QStringLiteral("path"), path);
    return runPython(QStringLiteral(ORVEN_BIFF_WRITER), {}, job);
}

bool writeZip(const QString &path, const QMap<QString, QByteArray> &members)
{
    QJsonObject texts;
    // The contents travel as JSON text, so they must be valid UTF-8: other bytes would turn into
    // replacement characters.
    for (auto it = members.begin(); it != members.end(); ++it)
        texts.insert(it.key(), QString::fromUtf8(it.value()));
    return runFixtureWriter(QStringLiteral("zip"),
                            {{QStringLiteral("path"), path}, {QStringLiteral("members"), texts}});
}

bool claimMemberSize(const QString &zipPath, const QString &member, quint32 size)
{
    // A quint32 can exceed int, up to 4294967295; qint64 carries it into the JSON number
    // unchanged.
    return runFixtureWriter(QStringLiteral("member-size"),
                            {{QStringLiteral("path"), zipPath},
                             {QStringLiteral("member"), member},
                             {QStringLiteral("size"), qint64(size)}});
}

bool writeCsv(const QString &path, const QStringList &lines)
{
    // join() puts CR LF between lines only, so the last line gets its own; an empty list gives a
    // single CR LF.
    return writeBytes(path, toWindows1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

QString csvLine(const QString &hireDay, const QString &fullName, const QString &division, const QString &profession,
                const QStringList &registerFields)
{
    // The text after the last ";" is not a field: the filler ends the line.
    QStringList fields(31, QStringLiteral("x"));
    // Indexes count from 0: the 31 fillers take 0 to 30, so the first register field lands on 31.
    fields[6] = hireDay;
    fields[10] = fullName;
    fields[24] = division;
    fields[30] = profession;
    fields << registerFields << QStringLiteral("x");
    return fields.join(QLatin1Char(';'));
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty one give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ImportFixtures
