// The staff import of 20,000 persons in 200 divisions with 300 professions
// into a fresh database, from a Windows-1251 .csv, an .xlsx written by
// openpyxl and an .xls written by xlwt, one line per format:
//   BENCH import_<format> persons=.. read_ms=.. write_ms=.. peak_mb=..
// read_ms: reading the file into the import grid; write_ms: importing the
// grid (divisions, professions, persons, default instructions); each the
// median of 3 runs, every run into a fresh database. peak_mb: the peak
// resident memory during that format's runs.

#include "benchclock.h"
#include "benchdatabase.h"
#include "data/dataset.h"
#include "stafffile.h"
#include "staffgrid.h"
#include "staffimport.h"
#include "ui/stringgridmodel.h"
#include "text/windows1251.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using namespace BaseKeep;
using namespace BenchClock;

namespace {

// These counts also go to the Python script as arguments, so the .csv and both workbooks describe
// the same staff.
constexpr int kPersons = 20000;
constexpr int kDivisions = 200;
constexpr int kProfessions = 300;

// Numbers run from 1 to 200: persons 0 and 200 both fall into division 1, and each division gets
// 100 persons.
QString divisionOf(int person) { return QStringLiteral("Подразделение %1").arg(person % kDivisions + 1); }
QString professionOf(int person) { return QStringLiteral("Профессия %1").arg(person % kProfessions + 1); }
// The person's number in the last name keeps full names distinct, while first and middle names
// repeat after 97 and 89 persons.
QString fullNameOf(int person)
{
    return QStringLiteral("Фамилия%1 Имя%2 Отчество%3").arg(person).arg(person % 97).arg(person % 89);
}
// Offsets of 0 to 7999 days give dates from 1 January 2000 to 25 November 2021; person 8000 starts
// over at the first.
QDate hireDayOf(int person) { return QDate(2000, 1, 1).addDays(person % 8000); }

bool writeCsv(const QString &path)
{
    QString text;
    for (int person = 0; person < kPersons; ++person) {
        // Every line has 32 fields, of which four are filled and the rest stay empty. Unlike the
        // workbooks, this file has neither a heading row nor personnel numbers.
        QStringList fields(32);
        fields[6] = hireDayOf(person).toString(QStringLiteral("dd.MM.yyyy"));
        fields[10] = fullNameOf(person);
        fields[24] = divisionOf(person);
        fields[30] = professionOf(person);
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(Windows1251::encode(text)) > 0;
}

// The same persons as a workbook of other programs: openpyxl for .xlsx,
// xlwt for .xls, dates as date cells.
bool writeWorkbook(const QString &path, const char *format)
{
    // The script's person() repeats the formulas of divisionOf, professionOf, fullNameOf and
    // hireDayOf, so a change to one side has to be made on the other. Any kind other than "xlsx"
    // takes the xlwt branch; the heading and 20,000 persons fit within the 65,536 rows of an .xls
    // sheet.
    const char *script = R"(
import sys, datetime
persons, divisions, professions, path, kind = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
heading = ["Таб. №", "Ф.И.О.", "Должность", "Подразделение", "Дата приема"]
def person(p):
    return [1000 + p, "Фамилия%d Имя%d Отчество%d" % (p, p % 97, p % 89), "Профессия %d" % (p % professions + 1),
            "Подразделение %d" % (p % divisions + 1), datetime.date(2000, 1, 1) + datetime.timedelta(days=p % 8000)]
if kind == "xlsx":
    import openpyxl
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet("Сотрудники")
    sheet.append(heading)
    for p in range(persons):
        row = person(p)
        hired = openpyxl.cell.WriteOnlyCell(sheet, value=row[4])
        hired.number_format = "DD.MM.YYYY"
        sheet.append(row[:4] + [hired])
    book.save(path)
else:
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Сотрудники")
    date_style = xlwt.easyxf(num_format_str="DD.MM.YYYY")
    for c, text in enumerate(heading):
        sheet.write(0, c, text)
    for p in range(persons):
        row = person(p)
        for c in range(4):
            sheet.write(p + 1, c, row[c])
        sheet.write(p + 1, 4, row[4], date_style)
    book.save(path)
)";
    QProcess python;
    // With -c, sys.argv[0] is the option itself, so the values after the script arrive as
    // sys.argv[1] to [5] and have to keep this order.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), QString::number(kPersons),
                  QString::number(kDivisions), QString::number(kProfessions), path, QString::fromLatin1(format)});
    // Waits at most five minutes. A Python that does not start, a timeout, a crash and a nonzero
    // exit code, as after a failed import of openpyxl or xlwt, all come back as false.
    return python.waitForFinished(300000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

QString freshDatabase(const QTemporaryDir &dir, int run)
{
    const QString path = dir.filePath(QStringLiteral("orven%1.db").arg(run));
    copyTemplateDatabase(path);
    TSqlite3Dataset dataset;
    dataset.setFileName(path);
    // Gives the database an organization for the import, to which main passes 1 as the
    // organization's id.
    dataset.execSQL(QStringLiteral("INSERT INTO tblOrganizations (orgShortName) VALUES (?)"), {QStringLiteral("Завод")});
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("staff.csv"));
    const QString xlsx = dir.filePath(QStringLiteral("staff.xlsx"));
    const QString xls = dir.filePath(QStringLiteral("staff.xls"));
    // All three files are written before the first measurement, so generating them enters no
    // timing. The first failure skips the remaining files and ends the benchmark.
    if (!writeCsv(csv) || !writeWorkbook(xlsx, "xlsx") || !writeWorkbook(xls, "xls")) {
        std::fprintf(stderr, "import bench: the staff files could not be written\n");
        return 1;
    }

    const std::pair<QString, const char *> files[] = {{csv, "csv"}, {xlsx, "xlsx"}, {xls, "xls"}};
    for (const auto &[path, name] : files) {
        // Starts the peak over for each format; otherwise a later line could show the higher peak
        // of an earlier one.
        resetPeakMemory();
        std::vector<double> readTimes;
        std::vector<double> writeTimes;
        int persons = 0;
        for (int run = 0; run < kRuns; ++run) {
            StringGridModel grid;
            grid.setFixedRows(1);
            // Covers both parsing the file and filling the grid. A workbook reader that returns no
            // value is taken as an empty set of rows.
            readTimes.push_back(millisecondsOf([&] {
                const StaffRows rows = staffFileKind(path) == StaffFileKind::Csv
                                           ? readStaffCsv(path, QStringLiteral("Excel_"))
                                           : readStaffWorkbook(path, *staffFileKind(path)).value_or(StaffRows());
                StaffGrid::fill(grid, rows);
            }));
            // Made between the two timed steps, so that copying the template counts in neither.
            const QString database = freshDatabase(dir, run);
            // Collecting the persons from the grid is inside the timed call and so part of
            // write_ms.
            writeTimes.push_back(millisecondsOf([&] { importStaff(database, 1, StaffGrid::persons(grid), true); }));
            // Leaves out the fixed row: 20,001 grid rows are 20,000 persons.
            persons = grid.gridRowCount() - 1;
        }
        std::printf("BENCH import_%s persons=%d read_ms=%.0f write_ms=%.0f peak_mb=%.0f\n", name, persons,
                    median(readTimes), median(writeTimes), peakMegabytes());
        // Shows each format's line as soon as it is measured, even when the output goes to a pipe
        // and is buffered.
        std::fflush(stdout);
    }
    return 0;
}
