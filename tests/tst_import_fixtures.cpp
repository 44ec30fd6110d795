#include "tst_import_fixtures.h"

#include "text/windows1251.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtDebug>

namespace ImportFixtures {

namespace {

const char *const kWorkbookWriter = R"(
import sys, json, datetime
job = json.load(sys.stdin)
rows = job["rows"]
def cell_value(cell):
    if isinstance(cell, dict):
        if "date" in cell:
            return datetime.datetime.strptime(cell["date"], "%d.%m.%Y")
        return cell["value"]
    return cell
def format_code(cell):
    return cell.get("format", "DD.MM.YYYY")
if job["format"] == "xls":
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Сотрудники")
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            if cell is None:
                continue
            if isinstance(cell, dict):
                sheet.write(r, c, cell_value(cell), xlwt.easyxf(num_format_str=format_code(cell)))
            else:
                sheet.write(r, c, cell)
    book.add_sheet("Второй").write(0, 0, "второй лист")
    book.save(job["path"])
else:
    import openpyxl
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Сотрудники"
    for r, row in enumerate(rows, 1):
        for c, cell in enumerate(row, 1):
            if cell is None:
                continue
            target = sheet.cell(row=r, column=c, value=cell_value(cell))
            if isinstance(cell, dict):
                target.number_format = format_code(cell)
    book.create_sheet("Второй")["A1"] = "второй лист"
    book.save(job["path"])
)";

const char *const kZipWriter = R"(
import sys, json, zipfile
job = json.load(sys.stdin)
with zipfile.ZipFile(job["path"], "w", zipfile.ZIP_DEFLATED) as package:
    for name, text in job["members"].items():
        package.writestr(name, text)
)";

const char *const kSizeClaimer = R"(
import sys, json, struct, zipfile
job = json.load(sys.stdin)
with zipfile.ZipFile(job["path"]) as package:
    local_header = package.getinfo(job["member"]).header_offset
data = bytearray(open(job["path"], "rb").read())
struct.pack_into("<I", data, local_header + 22, job["size"])
name = job["member"].encode()
end_of_directory = data.rfind(b"PK\x05\x06")
entry = struct.unpack_from("<I", data, end_of_directory + 16)[0]
while data[entry:entry + 4] == b"PK\x01\x02":
    name_length, extra_length, comment_length = struct.unpack_from("<HHH", data, entry + 28)
    if data[entry + 46:entry + 46 + name_length] == name:
        struct.pack_into("<I", data, entry + 24, job["size"])
    entry += 46 + name_length + extra_length + comment_length
open(job["path"], "wb").write(data)
)";

bool runPython(const QStringList &arguments, const QJsonObject &input)
{
    QProcess python;
    // Debian's own interpreter: another python3 earlier on PATH may lack the modules.
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    python.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        qWarning().noquote() << "fixture writer failed:" << python.readAllStandardError();
        return false;
    }
    return true;
}

bool runPython(const char *script, const QJsonObject &input)
{
    return runPython({QStringLiteral("-c"), QString::fromUtf8(script)}, input);
}

} // namespace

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
    return runPython(kWorkbookWriter, {{QStringLiteral("format"), format}, {QStringLiteral("path"), path},
                                       {QStringLiteral("rows"), rows}});
}

bool writeBiffWorkbook(const QString &path, QJsonObject job)
{
    job.insert(QStringLiteral("path"), path);
    return runPython({QStringLiteral(ORVEN_BIFF_WRITER)}, job);
}

bool writeZip(const QString &path, const QMap<QString, QByteArray> &members)
{
    QJsonObject texts;
    for (auto it = members.begin(); it != members.end(); ++it)
        texts.insert(it.key(), QString::fromUtf8(it.value()));
    return runPython(kZipWriter, {{QStringLiteral("path"), path}, {QStringLiteral("members"), texts}});
}

bool claimMemberSize(const QString &zipPath, const QString &member, quint32 size)
{
    return runPython(kSizeClaimer, {{QStringLiteral("path"), zipPath},
                                    {QStringLiteral("member"), member},
                                    {QStringLiteral("size"), qint64(size)}});
}

bool writeCsv(const QString &path, const QStringList &lines)
{
    return writeBytes(path, Windows1251::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

QString csvLine(const QString &hireDay, const QString &fullName, const QString &division, const QString &profession)
{
    QStringList fields(32, QStringLiteral("x"));
    fields[6] = hireDay;
    fields[10] = fullName;
    fields[24] = division;
    fields[30] = profession;
    return fields.join(QLatin1Char(';'));
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ImportFixtures
