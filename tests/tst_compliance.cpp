// The compliance overview: its counts on a generated organization tallied
// again here cell by cell from the control table, a parent's totals, the
// persons behind a count, and the window: a count clicked lists its
// persons, the export read back by an independent reader, the printed page,
// the person card, the ways a hurried user closes it and the laptop screen.

#include "tst_control_database.h"

#include "app/mdlMain.h"
#include "clippedtexts.h"
#include "control/compliancechart.h"
#include "control/compliancesummary.h"
#include "control/compliancewindow.h"
#include "control/pagecontrol.h"
#include "controldata.h"
#include "controls.h"
#include "kit/handover.h"
#include "output/mdlexcelimport.h"
#include "recordingshell.h"
#include "scriptedmessages.h"
#include "structure/divisiontree.h"
#include "testmain.h"
#include "tst_spreadsheet_reader.h"
#include "ui/dialogrunner.h"
#include "ui/stringgrid.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

using namespace Orven02;
using Spreadsheet::FileFormat;

// Both enums are used as columns of test data. QTest keeps those in QVariant, which needs the
// types declared, outside of any namespace.
Q_DECLARE_METATYPE(Spreadsheet::FileFormat)
Q_DECLARE_METATYPE(Orven02::RequirementRule)

namespace {

// Stands for the sum over the instructions where an instruction index is expected. Loops below
// start at it and count up into the indexes, so it has to come directly before index 0.
constexpr int kAll = ComplianceSummary::AllInstructions;

// A plain tally of one row and instruction: required, up to date, due
// soon, overdue, never passed.
using Tally = std::array<int, 5>;

// Counts from the states of single cells and uses nothing of the summary, so the two can be
// compared. A person counts once per instruction: one who needs two instructions adds 2 to a tally
// over all of them.
Tally tallyOf(const ControlTable &table, const QList<int> &persons, int instruction, const QDateTime &now)
{
    Tally tally{};
    const int first = instruction == kAll ? 0 : instruction;
    // With no instructions at all last is -1 and the loop does not run, so the tally stays zero.
    const int last = instruction == kAll ? int(table.instructions().size()) - 1 : instruction;
    for (const int person : persons) {
        for (int k = first; k <= last; ++k) {
            const CellState state = table.state(k, person, now);
            if (state == CellState::NotRequired)
                continue;
            // Counted before the state is looked at, so the first number equals the sum of the
            // other four.
            ++tally[0];
            // An instruction passed once for good has no deadline to miss and counts as up to
            // date.
            if (state == CellState::UpToDate || state == CellState::NoDeadline)
                ++tally[1];
            else if (state == CellState::DueSoon)
                ++tally[2];
            else if (state == CellState::Overdue)
                ++tally[3];
            else
                ++tally[4];
        }
    }
    return tally;
}

// Puts the summary's counts in the same order, so that QCOMPARE can set the two side by side.
Tally tallyOf(const ComplianceCounts &counts)
{
    return {counts[ComplianceKind::Required], counts[ComplianceKind::UpToDate], counts[ComplianceKind::DueSoon],
            counts[ComplianceKind::Overdue], counts[ComplianceKind::NeverPassed]};
}

// Builds the summary as the window gets it. The order by name carries through to the lists of
// persons the tests expect. The moment is taken once and kept in the summary; tests ask the table
// for states at summary->now(), so a cell near its deadline cannot fall on two sides.
std::shared_ptr<const ComplianceSummary> summaryOf(const ControlDatabase &db, RequirementRule rule)
{
    auto table
        = std::make_shared<const ControlTable>(buildControlTable(db.path(), db.orgID(), " ORDER BY perFIO ASC", rule));
    return std::make_shared<const ComplianceSummary>(table, divisionTree(db.path(), db.orgID()), Clock::now());
}

// The names of the persons a list shows, in its order.
QStringList listedNames(const StringGrid &grid)
{
    QStringList names;
    // Row 0 of a grid is its heading.
    for (int row = 1; row < grid.rowCount(); ++row)
        names << grid.cell(0, row);
    return names;
}

// Clicks where a user would, through the viewport. The model does not count the heading row, so
// grid row 1 is model row 0. A cell outside the visible part has to be scrolled in first, or the
// click would miss it.
void clickCell(StringGrid &grid, int col, int row)
{
    grid.scrollTo(grid.model()->index(row - 1, col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
}

// A small organization whose every count is known:
//   Завод               Иванов (overdue), Орлов (never passed)
//     Цех 1            Петров (up to date), Сергеев (due soon)
//       Участок 1      Фёдоров (up to date)
//   <b>&"              Яковлев (up to date; not of the profession the second instruction names)
//   no division        Носов (overdue)
// on "Пожарный минимум" for everyone; the fitters all passed "Работа на
// высоте" but Орлов.
struct SmallOrganization : ControlDatabase {
    // The dates are set against a period of 365 days: passed 400 or 366 days ago is overdue, 350
    // leaves 15 days and is due soon, 100 and 10 are well within the period.
    qint64 yearly;
    qint64 fitter;
    SmallOrganization()
    {
        fitter = profession("Слесарь");
        const qint64 plant = division("Завод");
        const qint64 workshop = division("Цех 1", plant);
        const qint64 section = division("Участок 1", workshop);
        // A title made of characters that mean something in HTML, for the printed page and the
        // export.
        const qint64 marked = division("<b>&\"");
        yearly = instruction("Пожарный минимум", 365);
        const qint64 fitters = instruction("Работа на высоте", 365);
        // Ties the second instruction to the fitters, so under ByProfession it is not required of
        // Яковлев, who has no profession. Under Everyone this row makes no difference.
        exec("INSERT INTO tblInstrProff (inprOrg, inprInstrID, inprProffID) VALUES (?1, ?2, ?3)",
             {orgID(), fitters, fitter});
        const qint64 ivanov = person("Иванов", "Иван", "Иванович", plant, fitter);
        person("Орлов", "Олег", "Олегович", plant, fitter);
        const qint64 petrov = person("Петров", "Пётр", "Петрович", workshop, fitter);
        const qint64 sergeev = person("Сергеев", "Сергей", "Сергеевич", workshop, fitter);
        const qint64 fedorov = person("Фёдоров", "Фёдор", "Фёдорович", section, fitter);
        const qint64 yakovlev = person("Яковлев", "Яков", "Яковлевич", marked);
        // Division 0 means that the person belongs to none.
        const qint64 nosov = person("Носов", "Николай", "Николаевич", 0, fitter);
        pass(ivanov, yearly, daysAgo(400));
        pass(petrov, yearly, daysAgo(100));
        pass(sergeev, yearly, daysAgo(350));
        pass(fedorov, yearly, daysAgo(10));
        pass(yakovlev, yearly, daysAgo(10));
        pass(nosov, yearly, daysAgo(366));
        // Орлов is left out, which makes him the one fitter who never passed it; he has no pass of
        // the yearly one either.
        for (const qint64 fitterPerson : {ivanov, petrov, sergeev, fedorov, nosov})
            pass(fitterPerson, fitters, daysAgo(20));
    }
};

// Answers the export format dialog with the format's option.
void answerFormat(const char *option)
{
    DialogRunner::setHandler([option](QDialog &dialog) {
        dialog.findChild<QRadioButton *>(QLatin1String(option))->setChecked(true);
        control<QPushButton>(&dialog, "cmdOk")->click();
        return dialog.result();
    });
}

} // namespace

class TestCompliance : public QObject {
    Q_OBJECT

private slots:
    // Tests here change AppSetings, such as the organization and the rule on professions, so each
    // one starts from a reset state.
    void init() { resetProgramState(); }
    // Some handlers hold references to local variables of their test and must not outlive it.
    void cleanup() { DialogRunner::setHandler({}); }

    // Every row and instruction of the generated organization against a
    // tally of the table's states over the persons of the division and of
    // every division below it, as the database links them.
    void countsMatchTheTableCellByCell_data()
    {
        QTest::addColumn<RequirementRule>("rule");
        QTest::newRow("everyone") << RequirementRule::Everyone;
        QTest::newRow("by profession") << RequirementRule::ByProfession;
    }
    void countsMatchTheTableCellByCell()
    {
        QFETCH(RequirementRule, rule);
        ControlDatabase db;
        // The generated organization is made the current one before anything is read.
        AppSetings.Organization.ID = generateControlOrganization(db.path(), kControlSmall, kControlToday);
        const auto summary = summaryOf(db, rule);
        const ControlTable &table = summary->table();

        QHash<qint64, qint64> parentOf;
        QStringList expectedTitles{"Всего по организации"};
        QList<qint64> topLevel;
        // A row comes as "id|parent|title". Only the first two parts are used, so the title may
        // hold anything.
        for (const QString &row : db.rows("SELECT divID, divParentID, divTitle FROM tblDivisions WHERE divOrgID = ?1 "
                                          "ORDER BY divID",
                                          {db.orgID()})) {
            const QStringList cells = row.split('|');
            parentOf.insert(cells[0].toLongLong(), cells[1].toLongLong());
            if (cells[1] == "0")
                topLevel << cells[0].toLongLong();
        }
        // The order expected of the summary: a top-level division, then its children by id. This
        // covers two levels, which is how deep the generated tree goes.
        for (const qint64 top : topLevel) {
            expectedTitles << db.rows("SELECT divTitle FROM tblDivisions WHERE divID = ?1", {top});
            expectedTitles << db.rows("SELECT divTitle FROM tblDivisions WHERE divParentID = ?1 ORDER BY divID", {top});
        }
        QStringList titles;
        for (const ComplianceRow &row : summary->rows())
            titles << row.title;
        QCOMPARE(titles, expectedTitles);
        // In a flat list no row would add up others, and the check of parent totals would be
        // empty.
        QVERIFY2(topLevel.size() < parentOf.size(), "the generated divisions form a tree");

        // Climbs from the division to the top and counts a division as under itself. An unknown id
        // has the parent 0 by default, so the climb ends there, and a person with no division is
        // under none.
        const auto isUnder = [&](qint64 division, qint64 ancestor) {
            for (qint64 at = division; at != 0; at = parentOf.value(at))
                if (at == ancestor)
                    return true;
            return false;
        };
        int notRequired = 0;
        for (int row = 0; row < summary->rows().size(); ++row) {
            const ComplianceRow &line = summary->rows()[row];
            QList<int> persons;
            // Row 0 is the whole organization and takes everyone, including persons without a
            // division.
            for (int person = 0; person < table.persons().size(); ++person)
                if (row == 0 || isUnder(table.persons()[person].divisionId, line.divisionId))
                    persons << person;
            // Begins with the sum over all instructions and goes on to each single one.
            for (int instruction = kAll; instruction < table.instructions().size(); ++instruction) {
                const Tally expected = tallyOf(table, persons, instruction, summary->now());
                QCOMPARE(tallyOf(summary->counts(row, instruction)), expected);
                // The cells that are not required: 7 persons and 2 instructions make 14 cells, and
                // with 13 of them required 1 is left.
                if (row == 0 && instruction == kAll)
                    notRequired = int(persons.size() * table.instructions().size()) - expected[0];
            }
        }
        // Under Everyone no cell may be left out. By profession some must be, or both rows of data
        // would test the same thing.
        QCOMPARE(notRequired > 0, rule == RequirementRule::ByProfession);
    }

    // The tree's levels, each row's totals its own and its sub-divisions'
    // persons, the persons of no known division last, and the share.
    void parentTotalsOwnPersonsAndSubdivisions()
    {
        SmallOrganization db;
        // Counts with Носов under "Без подразделения", whose row therefore shows 2 required on
        // each instruction instead of 1.
        db.person("Уткин", "Ульян", "Ульянович", 9999, db.fitter); // a division that is not there
        const auto summary = summaryOf(db, RequirementRule::ByProfession);
        QStringList rows;
        for (int row = 0; row < summary->rows().size(); ++row) {
            const ComplianceRow &line = summary->rows()[row];
            // One line per row: title, depth, the yearly instruction, the fitters' one, and both
            // together. The share counts those due soon as in time: in the first row 3 up to date
            // and 1 due soon out of 8 give 50,0, and over both instructions 8 and 1 out of 15 give
            // 60,0. With nobody required the share is left blank, not 0, as for the fitters'
            // instruction in "<b>&"".
            rows << QString("%1|%2|%3|%4|%5")
                        .arg(line.title)
                        .arg(line.depth)
                        .arg(complianceRowTexts(*summary, row, 0).mid(1).join(' '))
                        .arg(complianceRowTexts(*summary, row, 1).mid(1).join(' '))
                        .arg(complianceRowTexts(*summary, row, kAll).mid(1).join(' '));
        }
        // Columns: required, up to date, due soon, overdue, never passed, share.
        QCOMPARE(rows,
                 (QStringList{"Всего по организации|0|8 3 1 2 2 50,0|7 5 0 0 2 71,4|15 8 1 2 4 60,0",
                              "Завод|0|5 2 1 1 1 60,0|5 4 0 0 1 80,0|10 6 1 1 2 70,0",
                              "Цех 1|1|3 2 1 0 0 100,0|3 3 0 0 0 100,0|6 5 1 0 0 100,0",
                              "Участок 1|2|1 1 0 0 0 100,0|1 1 0 0 0 100,0|2 2 0 0 0 100,0",
                              "<b>&\"|0|1 1 0 0 0 100,0|0 0 0 0 0 |1 1 0 0 0 100,0",
                              "Без подразделения|0|2 0 0 1 1 0,0|2 1 0 0 1 50,0|4 1 0 1 2 25,0"}));
    }

    // Every count's persons: as many as the count, each of the row's
    // divisions and in the state counted.
    void drillDownListsThePersonsCounted()
    {
        ControlDatabase db;
        AppSetings.Organization.ID = generateControlOrganization(db.path(), kControlSmall, kControlToday);
        const auto summary = summaryOf(db, RequirementRule::ByProfession);
        const ControlTable &table = summary->table();
        for (int row = 0; row < summary->rows().size(); ++row) {
            // Takes in the sum over all instructions, where one person may be listed several
            // times, once per instruction.
            for (int instruction = kAll; instruction < table.instructions().size(); ++instruction) {
                for (int kind = 0; kind < kComplianceKinds; ++kind) {
                    const ComplianceKind counted = ComplianceKind(kind);
                    const QVector<ComplianceCell> cells = summary->cells(row, instruction, counted);
                    QCOMPARE(cells.size(), summary->counts(row, instruction)[counted]);
                    for (const ComplianceCell &cell : cells) {
                        // Empty for a cell that is not required, and such a cell may not be in any
                        // list.
                        const std::optional<ComplianceKind> state
                            = complianceKindOf(table.state(cell.instruction, cell.person, summary->now()));
                        // The list of the required mixes all states; every other list holds its
                        // own state alone.
                        QVERIFY(state && (counted == ComplianceKind::Required || *state == counted));
                        QVERIFY(instruction == kAll || cell.instruction == instruction);
                    }
                }
            }
        }
    }

    void clickOnACountListsItsPersons_data()
    {
        QTest::addColumn<int>("instruction"); // index in the combo
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("listed"); // name|division|profession|instruction|date
        const QString fire = "Пожарный минимум";
        // Combo index 0 means all instructions, column 4 is overdue, and grid row 1 is the whole
        // organization. Носов has no division, so that part is blank.
        QTest::newRow("overdue in the organization, all instructions")
            << 0 << 4 << 1
            << QStringList{"Иванов Иван Иванович|Завод|Слесарь|" + fire + "|" + daysAgo(400).toString("dd.MM.yyyy"),
                           "Носов Николай Николаевич||Слесарь|" + fire + "|" + daysAgo(366).toString("dd.MM.yyyy")};
        // Grid row 2 is "Завод", whose count takes in its sub-divisions; Орлов is the one fitter
        // there without a pass.
        QTest::newRow("never passed, one instruction")
            << 2 << 5 << 2 << QStringList{"Орлов Олег Олегович|Завод|Слесарь|Работа на высоте|не проходил"};
        QTest::newRow("due soon under a sub-division") << 1 << 3 << 3
                                                       << QStringList{"Сергеев Сергей Сергеевич|Цех 1|Слесарь|" + fire
                                                                      + "|" + daysAgo(350).toString("dd.MM.yyyy")};
        // Columns 0 and 6 hold no count, so a click there leaves the list empty.
        QTest::newRow("the division's name is no count") << 0 << 0 << 1 << QStringList{};
        QTest::newRow("nor is the share") << 0 << 6 << 1 << QStringList{};
    }
    void clickOnACountListsItsPersons()
    {
        QFETCH(int, instruction);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QStringList, listed);
        SmallOrganization db;
        TfrmCompliance window(summaryOf(db, RequirementRule::ByProfession), "ООО \"Север\"");
        window.show();
        // Chosen before the click, because the counts in the grid follow the instruction.
        control<QComboBox>(&window, "cmbInstruction")->setCurrentIndex(instruction);
        StringGrid *grid = control<StringGrid>(&window, "sgrdCompliance");
        clickCell(*grid, col, row);

        StringGrid *persons = control<StringGrid>(&window, "sgrdCompliancePersons");
        QStringList shown;
        for (int at = 1; at < persons->rowCount(); ++at) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << persons->cell(c, at);
            shown << cells.join('|');
        }
        QCOMPARE(shown, listed);
        // The heading of the list names the row, the column and the number of persons. The title
        // is trimmed because the grid indents sub-divisions with spaces.
        if (!listed.isEmpty())
            QCOMPARE(control<QLabel>(&window, "lblPersons")->text(),
                     QString("%1 — %2: %3").arg(grid->cell(0, row).trimmed(), grid->cell(col, 0)).arg(listed.size()));
    }

    // A double-click on a listed person opens the card of that person.
    void doubleClickOpensThePersonCard()
    {
        SmallOrganization db;
        TfrmCompliance window(summaryOf(db, RequirementRule::Everyone), "ООО \"Север\"");
        window.show();
        control<QComboBox>(&window, "cmbInstruction")->setCurrentIndex(1);
        // Never passed, in "Завод", on the yearly instruction: this leaves exactly one person to
        // open.
        clickCell(*control<StringGrid>(&window, "sgrdCompliance"), 5, 2);
        StringGrid *persons = control<StringGrid>(&window, "sgrdCompliancePersons");
        QCOMPARE(listedNames(*persons), (QStringList{"Орлов Олег Олегович"}));

        ScriptedMessages messages;
        QStringList opened;
        // Stands in for the card and notes which dialog opens and which person is current at that
        // moment. CurrentPersonID is how the card is told whom to show.
        DialogRunner::setHandler([&opened](QDialog &dialog) {
            opened << dialog.objectName() + "|" + QString::number(CurrentPersonID);
            return int(QDialog::Rejected);
        });
        const QPoint orlovCell = persons->cellRect(0, 1).center();
        // A real double-click begins with a single one. That click alone must not open the card,
        // so one entry is expected in the end.
        QTest::mouseClick(persons->viewport(), Qt::LeftButton, {}, orlovCell);
        QTest::mouseDClick(persons->viewport(), Qt::LeftButton, {}, orlovCell);
        const QString orlov = db.rows("SELECT perID FROM tblPersons WHERE perLastName = 'Орлов'").first();
        QCOMPARE(opened, QStringList{"frmPerson|" + orlov});
    }

    // The chart's bars: the shares of the top-level rows, first at the top,
    // following the instruction chosen.
    void chartShowsTheTopLevelShares()
    {
        SmallOrganization db;
        TfrmCompliance window(summaryOf(db, RequirementRule::ByProfession), "ООО \"Север\"");
        // A horizontal bar chart draws its first value at the bottom, so the values are stored
        // from last to first. Reading them backwards gives the order seen on the screen, top down.
        const auto bars = [&window] {
            QChart *chart = control<QChartView>(&window, "chtCompliance")->chart();
            auto *series = static_cast<QHorizontalBarSeries *>(chart->series().first());
            QStringList values;
            for (int i = series->barSets().first()->count() - 1; i >= 0; --i)
                values << QString::number(series->barSets().first()->at(i), 'f', 1);
            return values;
        };
        // "Завод" has 7 of 10 in time, "<b>&"" 1 of 1 and "Без подразделения" 1 of 2. The total
        // and the sub-divisions have no bar.
        QCOMPARE(bars(), (QStringList{"70.0", "100.0", "50.0"}));
        control<QComboBox>(&window, "cmbInstruction")->setCurrentIndex(2);
        // On the fitters' instruction nobody in "<b>&"" is required. The grid leaves that share
        // blank, but a bar needs a number and gets 0.
        QCOMPARE(bars(), (QStringList{"80.0", "0.0", "100.0"}));
    }

    // Top-level divisions sharing a title, or without one, keep a caption
    // each on the chart's axis.
    void chartCaptionsEveryBar()
    {
        // An empty table is enough here, since the captions come from the divisions alone.
        const ComplianceSummary summary(std::make_shared<const ControlTable>(),
                                        {{1, 0, "Цех", 0}, {2, 0, "Цех", 0}, {3, 0, "", 0}}, Clock::now());
        const std::unique_ptr<QChart> chart(complianceChart(summary, ComplianceSummary::AllInstructions));
        QStringList captions = static_cast<QBarCategoryAxis *>(chart->axes(Qt::Vertical).first())->categories();
        // The axis takes a category once and drops a repeated one, so two equal captions would
        // leave a bar without its own.
        QCOMPARE(captions.size(), 3);
        // The last category is the top bar. Equal titles are told apart by zero-width spaces,
        // which cannot be seen; they are taken out before comparing.
        QCOMPARE(captions.last().remove(QChar(0x200B)), QString("Цех"));
        QCOMPARE(captions.first(), QString("Без названия"));
    }

    void exportWritesTheOverview_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<FileFormat>("format");
        QTest::newRow("xls") << "optExcel2003" << FileFormat::Xls;
        QTest::newRow("xlsx") << "optExcel2007" << FileFormat::Xlsx;
        QTest::newRow("ods") << "optOpenOffice" << FileFormat::Ods;
    }
    void exportWritesTheOverview()
    {
        QFETCH(QString, option);
        QFETCH(FileFormat, format);
        SmallOrganization db;
        TfrmCompliance window(summaryOf(db, RequirementRule::ByProfession), "ООО \"Север\"");
        control<QComboBox>(&window, "cmbInstruction")->setCurrentIndex(1);
        const QString path = db.folder().filePath("сводка." + formatName(format));
        ScriptedMessages messages;
        messages.answerFileNames({path});
        // Keeps the option's text alive while the handler points into it.
        const QByteArray optionName = option.toLatin1();
        answerFormat(optionName.constData());
        // The format dialog, the file name and the writing all run inside this click, so the
        // answers are prepared before it.
        control<QToolButton>(&window, "tbtnExportCompliance")->click();
        QCOMPARE(messages.texts(), QStringList());

        const QJsonObject sheet = readSpreadsheet(format, path);
        // A numeric cell is turned into text with a point whatever the locale, so "57.1" also
        // proves that the share was stored as a number with one decimal.
        const auto text = [&sheet](const char *name) {
            const QJsonObject cell = seenCell(sheet, name);
            return cell.contains("number") ? QString::number(cell.value("number").toDouble())
                                           : cell.value("text").toString();
        };
        QCOMPARE(text("A1"), "Сводка по соответствию: Пожарный минимум на 15.06.2022");
        QCOMPARE((QStringList{text("A2"), text("B2"), text("G2")}),
                 (QStringList{"Подразделение", "Обязаны", "В срок, %"}));
        // Row 3 is the total: 3 up to date and 1 due soon of 7 required give 57.1.
        QCOMPARE((QStringList{text("A3"), text("B3"), text("C3"), text("D3"), text("E3"), text("F3"), text("G3")}),
                 (QStringList{"Всего по организации", "7", "3", "1", "2", "1", "57.1"}));
        // Row 5 is a sub-division, and its depth of 1 is shown by four leading spaces.
        QCOMPARE((QStringList{text("A5"), text("B5"), text("G5")}), (QStringList{"    Цех 1", "3", "100"}));
        // The title is written as it is, with no HTML escaping. G8 is 0 and not blank: Носов is
        // required and overdue.
        QCOMPARE((QStringList{text("A7"), text("G8")}), (QStringList{"<b>&\"", "0"}));
    }

    // The printed page names the organization, the instruction and the day,
    // and every value from the database is escaped; a value naming a
    // placeholder stays as it is.
    void printedPageHoldsTheEscapedValues()
    {
        SmallOrganization db;
        // The template is read from the program folder and the report written there, so the test's
        // own folder takes its place.
        AppSetings.AppPath = db.folder().path();
        TfrmCompliance window(summaryOf(db, RequirementRule::Everyone), "ООО \"Север\" & <К> $Date");
        // Records what would be opened, so no browser starts during the test.
        ShellRecording shell;
        ScriptedMessages messages;
        // The program folder's own template, and its folder of reports.
        QDir().mkpath(db.folder().filePath("reports"));
        QDir().mkpath(db.folder().filePath("temples"));
        QVERIFY(QFile::copy(ORVEN_BIN_DIR "/temples/compliance.html", db.folder().filePath("temples/compliance.html")));
        control<QToolButton>(&window, "tbtnPrintCompliance")->click();
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(shell->started.size(), 1);

        QFile file(db.folder().filePath("reports/report.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        QVERIFY(page.contains("<h2>ООО &quot;Север&quot; &amp; &lt;К&gt; $Date<br>Все инструктажи на 15.06.2022</h2>"));
        QVERIFY(page.contains("<th>Скоро срок</th>"));
        // Under Everyone Яковлев needs both instructions, hence 2 where the rule by profession
        // would give 1.
        QVERIFY(page.contains("pt\">&lt;b&gt;&amp;&quot;</td><td class=\"number\">2</td>"));
        QVERIFY(!page.contains("<b>&\""));
        QVERIFY(page.contains("pt\">Участок 1</td><td class=\"number\">2</td><td class=\"number\">2</td>"));
        // The one dollar sign left is from the organization's name, so the template's own
        // placeholders were all filled and the "$Date" in the name was not.
        QCOMPARE(page.count('$'), 1);
    }

    void hurriedUserClosesIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close box";
        QTest::newRow("Закрыть") << "button";
    }
    void hurriedUserClosesIt()
    {
        QFETCH(QString, how);
        SmallOrganization db;
        TfrmCompliance window(summaryOf(db, RequirementRule::Everyone), "ООО \"Север\"");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Fills the list of persons first, so the window is closed in the middle of work, and
        // Escape goes to the grid that was just filled and still has to reach the dialog.
        clickCell(*control<StringGrid>(&window, "sgrdCompliance"), 1, 1);
        if (how == "escape")
            QTest::keyClick(control<StringGrid>(&window, "sgrdCompliancePersons"), Qt::Key_Escape);
        else if (how == "close box")
            window.close();
        else
            control<QPushButton>(&window, "btnClose")->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    // On the 1366×768 laptop the window fits the screen, every caption of
    // its grids shows whole, the grid's columns need no scrolling, and the
    // chart has room for each bar's caption.
    void readableOnTheLaptopScreen()
    {
        ControlDatabase db;
        AppSetings.Organization.ID = generateControlOrganization(db.path(), kControlMedium, kControlToday);
        TfrmCompliance window(summaryOf(db, RequirementRule::ByProfession), "ООО \"Север\"");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = window.screen()->availableGeometry();
        // A window manager may place the window partly off the screen, so a size that fits is
        // accepted as well.
        QVERIFY2(screen.contains(window.frameGeometry())
                     || window.frameGeometry().size().boundedTo(screen.size()) == window.frameGeometry().size(),
                 qPrintable(QString("%1x%2").arg(window.width()).arg(window.height())));
        QVERIFY(window.width() <= 1366 && window.height() <= 768);
        window.resize(1366, 768);
        // Puts rows into the list of persons, so that its texts are looked at too and not only an
        // empty grid.
        clickCell(*control<StringGrid>(&window, "sgrdCompliance"), 1, 2);
        // Lets the pending layout and paint events run before anything is measured.
        QTest::qWait(1);
        QCOMPARE(clippedTexts(window), QStringList());

        StringGrid *grid = control<StringGrid>(&window, "sgrdCompliance");
        int columns = 0;
        for (int col = 0; col < grid->colCount(); ++col)
            columns += grid->colWidth(col);
        QVERIFY2(columns <= grid->viewport()->width(),
                 qPrintable(QString("%1 > %2").arg(columns).arg(grid->viewport()->width())));
        // At least 22 pixels for each top-level row: ten of them need a height of 220.
        QVERIFY(control<QChartView>(&window, "chtCompliance")->height() >= 22 * int(window.summary().topRows().size()));
    }

    // A long division title reads whole on the chart too: the chart takes
    // the width its captions need, the pane scrolling sideways if it must.
    void longDivisionTitleReadsWholeOnTheChart()
    {
        SmallOrganization db;
        // Changed before the summary is built, because the window takes its titles from there.
        db.exec("UPDATE tblDivisions SET divTitle = 'Административно-хозяйственный отдел по обеспечению "
                "производства' WHERE divTitle = 'Завод'");
        TfrmCompliance window(summaryOf(db, RequirementRule::ByProfession), "ООО \"Север\"");
        window.resize(1366, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(1);
        QVERIFY2(clippedTexts(window).isEmpty(), qPrintable(clippedTexts(window).join('\n')));
    }

    // From the main window: the "Вид" menu item and the control page's
    // button both open the overview, over the page's own table once built.
    void opensFromTheMenuAndTheControlPage()
    {
        ProgramFolder folder;
        const qint64 orgID = generateControlOrganization(folder.databasePath(), kControlSmall, Clock::today());
        // The main window learns the current organization from this file, so it is written and
        // closed before the window is built.
        QFile settings(folder.filePath("orven.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QString("[CurrentOrganization]\nID=%1\nShortTitle=Предприятие S\n").arg(orgID).toUtf8());
        settings.close();
        ScriptedMessages messages;
        TfrmMain main(folder.path(), TfrmMain::Loading::WhenSeen);
        main.resize(1366, 768);
        main.show();
        // The pages load while the event loop runs; until then the control page may have no table
        // to share.
        QTRY_VERIFY(main.pagesLoaded());

        QStringList seen;
        const ControlTable *opened = nullptr;
        // Notes the title, the number required in the whole organization, and which table the
        // window stands on. The cast holds because nothing else in this test opens a dialog. The
        // pointer is only compared later, since the table may be gone once its window closes.
        DialogRunner::setHandler([&](QDialog &dialog) {
            auto &window = static_cast<TfrmCompliance &>(dialog);
            seen << window.windowTitle() + "|" + control<StringGrid>(&window, "sgrdCompliance")->cell(1, 1);
            opened = &window.summary().table();
            return int(QDialog::Rejected);
        });
        auto *page = control<PageControl>(&main, "tshControl");
        control<QAction>(&main, "mnuViewCompliance")->trigger();
        // The same object, not an equal one: the overview uses the page's table instead of
        // building it a second time.
        QCOMPARE(opened, page->currentTable().get());
        control<QToolButton>(&main, "tbtnCompliance")->click();
        QCOMPARE(opened, page->currentTable().get());

        // Another rule than the page's grid: a table of its own.
        AppSetings.ConsiderInstructionProfessions = !AppSetings.ConsiderInstructionProfessions;
        control<QAction>(&main, "mnuViewCompliance")->trigger();
        // The page's table was built under the old rule and no longer counts as current, so the
        // overview had to build its own.
        QVERIFY(opened && opened != page->currentTable().get());
        QVERIFY(page->currentTable() == nullptr);

        // The first window opened under the rule for everyone, where the number required is simply
        // persons times instructions.
        const QString everyone = QString::number(kControlSmall.persons * kControlSmall.instructions);
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen.first(), "Сводка по соответствию|" + everyone);
        QCOMPARE(control<QAction>(&main, "mnuViewCompliance")->text(), "Сводка по соответствию...");
        QCOMPARE(messages.texts(), QStringList());
    }
};

ORVEN_TEST_MAIN(TestCompliance)
#include "tst_compliance.moc"
