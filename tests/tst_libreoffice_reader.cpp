#include "tst_libreoffice_reader.h"

#include "tst_spreadsheet_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtDebug>

namespace {

// ";" and '"', UTF-8, from line 1, language 0, every text cell quoted,
// numbers as stored, values rather than what the cells show.
const QString kCsvOut = QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true,false");
// The program's own CSV: ";" and '"', UTF-8, from line 1, Russian decimal
// comma, quoted fields not forced to text, and no guessing of dates, so a
// date written as text stays text.
const QString kCsvIn = QStringLiteral("--infilter=Text - txt - csv (StarCalc):59,34,76,1,,1049,false,false");

constexpr int kOfficeTimeoutMs = 180000;

// Converts the files into outDir by the output filter; returns what LibreOffice printed.
QString convert(const QString &command, const QString &profile, const QStringList &paths,
                const QStringList &importOptions, const QString &outDir, const QString &output = kCsvOut)
{
    if (paths.isEmpty())
        return {};
    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // File names pass to and from LibreOffice as UTF-8 whatever the caller's locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    office.setProcessEnvironment(environment);
    office.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded)};
    arguments << importOptions << QStringLiteral("--convert-to") << output << QStringLiteral("--outdir") << outDir << paths;
    office.start(command, arguments);
    const bool finished = office.waitForFinished(kOfficeTimeoutMs);
    QString printed = QString::fromUtf8(office.readAll());
    if (!finished || office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0)
        printed += QStringLiteral("\n%1 did not finish well: %2").arg(command, office.errorString());
    return printed;
}

} // namespace

QString libreOfficeCommand()
{
    for (const QString &name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QHash<QString, QJsonObject> readWithLibreOffice(const QString &command, const QStringList &paths)
{
    QTemporaryDir work;
    const QString profile = work.filePath(QStringLiteral("profile"));
    const QString outDir = work.filePath(QStringLiteral("converted"));
    QStringList csv;
    QStringList others;
    for (const QString &path : paths)
        (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0 ? csv : others) << path;
    QString printed = convert(command, profile, others, {}, outDir);
    printed += convert(command, profile, csv, {kCsvIn}, outDir);

    QHash<QString, QJsonObject> seen;
    for (const QString &path : paths) {
        const QString converted = QDir(outDir).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv"));
        if (QFileInfo::exists(converted))
            seen.insert(path, readSpreadsheet(Spreadsheet::FileFormat::Csv, converted));
    }
    if (seen.size() != paths.size())
        qWarning().noquote() << "LibreOffice said:" << printed;
    return seen;
}

QStringList saveWithLibreOffice(const QString &command, const QString &path, const QStringList &suffixes,
                                const QString &outDir)
{
    QTemporaryDir work;
    const QString profile = work.filePath(QStringLiteral("profile"));
    QStringList saved;
    QString printed;
    for (const QString &suffix : suffixes) {
        printed += convert(command, profile, {path}, {}, outDir, suffix);
        const QString target = QDir(outDir).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('.') + suffix);
        if (QFileInfo::exists(target))
            saved << target;
    }
    if (saved.size() != suffixes.size())
        qWarning().noquote() << "LibreOffice said:" << printed;
    return saved;
}
