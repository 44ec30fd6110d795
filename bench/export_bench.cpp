// The control table export on a generated grid of 10,000 persons and 30
// instructions (and of 50,000 and 60, XL: benchsizes.h), one line per format:
//   BENCH export_<format> cells=.. ms=.. peak_mb=..
//   BENCH export_XL_<format> cells=.. ms=.. peak_mb=..
// ms: building the sheet from the grid's cells and writing the file (the
// median of 3 runs); cells: the cells of the sheet; peak_mb: the peak
// resident memory during that format's runs, the grid included (printed
// alone first).

#include "benchclock.h"
#include "benchsizes.h"
#include "control/controlsheet.h"
#include "spreadsheet/writers.h"
#include "ui/stringgridmodel.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <cstdio>

using namespace Orven02;
using namespace BenchClock;

namespace {

// The control grid's layout: captions, the service row with ids and
// periods, then one row per person; about one date cell in eight empty.
void fillControlGrid(StringGridModel &grid, const QDate &today, const ControlDataSize &size)
{
    const int instructions = size.instructions;
    const int cols = 5 + 2 * instructions;
    const int rows = 2 + size.persons;
    QVector<QString> cells(qsizetype(cols) * rows);
    auto at = [&cells, cols](int col, int row) -> QString & { return cells[qsizetype(row) * cols + col]; };
    const QStringList captions = {QStringLiteral("Таб.номер"), QStringLiteral("ФИО"), QStringLiteral("Профессия"),
                                  QStringLiteral("Подразделение")};
    for (int col = 0; col < 4; ++col)
        at(col, 0) = captions[col];
    for (int k = 0; k < instructions; ++k) {
        at(5 + 2 * k, 1) = QString::number(k + 1);
        at(6 + 2 * k, 0) = QStringLiteral("Инструктаж\r\nпо\r\nохране\r\nтруда\r\n№%1").arg(k + 1);
        at(6 + 2 * k, 1) = QString::number(k % 5 == 0 ? 0 : 90 * (k % 4 + 1));
    }
    for (int person = 0; person < size.persons; ++person) {
        const int row = 2 + person;
        at(0, row) = QStringLiteral("%1").arg(person + 1, 5, 10, QLatin1Char('0'));
        at(1, row) = QStringLiteral("Фамилия%1 Имя%2 Отчество%3").arg(person).arg(person % 97).arg(person % 89);
        at(2, row) = QStringLiteral("Профессия %1").arg(person % 120);
        at(3, row) = QStringLiteral("Подразделение %1").arg(person % 40);
        at(4, row) = QString::number(person + 1);
        for (int k = 0; k < instructions; ++k) {
            if ((person + k) % 8 == 0)
                continue;
            at(5 + 2 * k, row) = QString::number(person * instructions + k + 1);
            at(6 + 2 * k, row) = today.addDays(-((person * 7 + k * 13) % 1400)).toString(QStringLiteral("dd.MM.yyyy"));
        }
    }
    grid.setFixedRows(1);
    grid.setContents(cols, rows, std::move(cells));
}

// Each format's line for the grid of the size; L's lines keep their
// names of old.
void benchSize(const ControlDataSize &size, const QString &folder)
{
    const QDateTime now(QDate(2024, 6, 20), QTime(12, 0));
    StringGridModel grid;
    fillControlGrid(grid, now.date(), size);
    const QString prefix = size.persons == kControlLarge.persons ? QString() : QLatin1String(size.name) + QLatin1Char('_');
    std::printf("# export %s: the control grid alone holds %.0f MB\n", size.name, peakMegabytes());

    const std::pair<Spreadsheet::FileFormat, const char *> formats[] = {
        {Spreadsheet::FileFormat::Xls, "xls"},
        {Spreadsheet::FileFormat::Xlsx, "xlsx"},
        {Spreadsheet::FileFormat::Ods, "ods"},
        {Spreadsheet::FileFormat::Csv, "csv"},
    };
    for (const auto &[format, name] : formats) {
        const QString path = folder + QStringLiteral("/control.") + QLatin1String(name);
        resetPeakMemory();
        qint64 cells = 0;
        const double ms = medianMilliseconds([&] {
            const Spreadsheet::Sheet sheet = buildControlSheet(grid.textGrid(), now);
            Spreadsheet::writeSheet(sheet, path, format);
            cells = qint64(sheet.rowCount()) * sheet.columnCount();
        });
        std::printf("BENCH export_%s%s cells=%lld ms=%.0f peak_mb=%.0f\n", qPrintable(prefix), name,
                    static_cast<long long>(cells), ms, peakMegabytes());
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    for (const ControlDataSize &size : benchSizes({kControlLarge}))
        benchSize(size, dir.path());
    return 0;
}
