// The training plan: its persons on a generated organization against a
// tally made here from the table's passes and periods, the planned
// protocols it writes (exactly the chosen persons, planned, counted in the
// control table only once done, nobody twice), the schedule's counts, its
// export read back, the printed pages and the window driven as a hurried
// user would.

#include "tst_control_database.h"

#include "app/dialogs.h"
#include "control/controlsort.h"
#include "controldata.h"
#include "controls.h"
#include "kit/handover.h"
#include "plan/attendancereport.h"
#include "plan/plannedprotocols.h"
#include "plan/planschedule.h"
#include "plan/planwindow.h"
#include "plan/schedulereport.h"
#include "plan/schedulesheet.h"
#include "recordingshell.h"
#include "scriptedmessages.h"
#include "spreadsheet/writers.h"
#include "testmain.h"
#include "tst_spreadsheet_reader.h"
#include "ui/datebox.h"
#include "ui/dialogrunner.h"
#include "ui/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace Orven02;
using Spreadsheet::FileFormat;

// The data tables carry these types through addColumn() and QFETCH as meta types. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Spreadsheet::FileFormat)
Q_DECLARE_METATYPE(Orven02::RequirementRule)
Q_DECLARE_METATYPE(Orven02::PlanPeriodKind)

namespace {

// Builds the table from the database as it is at the moment of the call, so a test calls it again
// after writing to see the effect. The persons come sorted by name, which fixes the order of the
// plan's entries and of the rows in the window.
std::shared_ptr<const ControlTable> tableOf(const ControlDatabase &db, RequirementRule rule)
{
    return std::make_shared<const ControlTable>(
        buildControlTable(db.path(), db.orgID(), QLatin1String(sortOrder(ControlSort::NameAsc).orderBy), rule));
}

// instruction id | person id of every cell the plan should list, made from
// the passes and periods alone: due on the pass day plus the period, listed
// when that day is past or no later than the period's end; never passed
// only where the professions decide who must take it.
QStringList tally(const ControlTable &table, QDate lastDay, QDate today)
{
    // Instructions are the outer loop and persons the inner one. The result is compared as a list,
    // so the plan has to give its entries in this same order.
    QStringList listed;
    for (int k = 0; k < table.instructions().size(); ++k) {
        const ControlTable::Instruction &instruction = table.instructions()[k];
        for (int i = 0; i < table.persons().size(); ++i) {
            const ControlTable::Person &person = table.persons()[i];
            // An instruction that names no profession is required of everybody, under either rule.
            const bool required = table.rule() == RequirementRule::Everyone || instruction.professions.isEmpty()
                || instruction.professions.contains(person.professionId);
            const ControlTable::Pass &pass = table.passAt(k, i);
            bool due = false;
            if (!required)
                due = false;
            else if (pass.protocolId == 0)
                due = table.rule() == RequirementRule::ByProfession;
            else if (instruction.period > 0 && pass.hasDay()) {
                // A pass of 27.11.2021 with a period of 180 days falls due on 26.05.2022. The
                // first comparison matters when the period ends before today: whoever is overdue
                // is still listed. A due day equal to the last day is listed as well. Instructions
                // with period 0 and passes without a day do not get here.
                const QDate dueDay = Conventions::dateFromDayNumber(pass.day).addDays(instruction.period);
                due = dueDay < today || dueDay <= lastDay;
            }
            if (due)
                listed << QString("%1|%2").arg(instruction.id).arg(person.id);
        }
    }
    return listed;
}

// An entry holds positions in the plan's own table, not database ids. They are turned into ids
// through plan.table(), which gives the same "instruction|person" form as tally().
QStringList listedOf(const TrainingPlan &plan)
{
    QStringList listed;
    for (const PlanEntry &entry : plan.entries())
        listed << QString("%1|%2")
                      .arg(plan.table().instructions().at(entry.instruction).id)
                      .arg(plan.table().persons().at(entry.person).id);
    return listed;
}

PlanScope scopeOf(PlanPeriodKind kind)
{
    // With today at 15.06.2022 the two dates are 06.05.2022 and 29.08.2022. The empty lists leave
    // instructions and divisions unrestricted.
    return {planPeriod(kind, kControlToday, kControlToday.addDays(-40), kControlToday.addDays(75)), {}, {}};
}

// The entries of the plan's first instruction that lists at least three persons.
QList<int> someEntriesOfOneInstruction(const TrainingPlan &plan)
{
    // The hash has no order of its own, so the search below goes through the table's instructions
    // instead and picks the same one on each run.
    QHash<int, QList<int>> byInstruction;
    for (int index = 0; index < plan.entries().size(); ++index)
        byInstruction[plan.entries()[index].instruction] << index;
    for (int k = 0; k < plan.table().instructions().size(); ++k)
        if (byInstruction.value(k).size() >= 3)
            return byInstruction.value(k).mid(0, 3);
    // The result holds indexes into plan.entries(), ascending. It is empty when no instruction
    // lists three persons, so a caller that needs them checks the size first.
    return {};
}

// A small organization: two fitters of Цех 2 overdue for the briefing, one
// of Цех 1 due next month, one up to date.
struct Workshops : ControlDatabase {
    // The ids are kept for the tests, which use them to narrow the scope, add persons and look up
    // the protocols written.
    qint64 briefing;
    qint64 shop1;
    qint64 shop2;
    Workshops()
    {
        // The head of the organization goes both into the database and into the program's
        // settings, because the sheets and pages are built from AppSetings.Organization.
        exec("UPDATE tblOrganizations SET orgLongName = ?1, orgDirectorName = ?2, orgDirectorPosition = ?3 "
             "WHERE orgID = ?4",
             {"ООО «Север»", "Петров П.П.", "Генеральный директор", orgID()});
        AppSetings.Organization.FullTitle = "ООО «Север»";
        AppSetings.Organization.DirectorName = "Петров П.П.";
        AppSetings.Organization.DirectorPosition = "Генеральный директор";
        // All four persons share one profession, so their divisions and pass days are what tells
        // them apart.
        const qint64 fitter = profession("Слесарь");
        shop1 = division("Цех 1");
        shop2 = division("Цех 2");
        briefing = instruction("Повторный инструктаж", 180);
        // With a period of 180 days and today at 15.06.2022 the four fall due on 26.05.2022,
        // 05.06.2022, 05.07.2022 and 02.12.2022. This month therefore lists two persons and next
        // month three, the overdue ones included. Changing one of these day counts changes the
        // dates and row counts expected all through the tests.
        pass(person("Антонов", "Антон", "Антонович", shop2, fitter), briefing, daysAgo(200));
        pass(person("Борисов", "Борис", "Борисович", shop2, fitter), briefing, daysAgo(190));
        pass(person("Васильев", "Василий", "Васильевич", shop1, fitter), briefing, daysAgo(160));
        pass(person("Григорьев", "Григорий", "Григорьевич", shop1, fitter), briefing, daysAgo(10));
    }
};

// Gives the grid's rows as "name|division|due|planned", without row 0, the headings. A person not
// yet in a planned protocol has an empty last field, so that string ends in a bare bar.
QStringList shownPersons(const StringGrid &grid)
{
    QStringList rows;
    for (int row = 1; row < grid.rowCount(); ++row)
        rows << grid.cell(PlanColumns::Name, row) + "|" + grid.cell(PlanColumns::Division, row) + "|"
                + grid.cell(PlanColumns::Due, row) + "|" + grid.cell(PlanColumns::Planned, row);
    return rows;
}

} // namespace

// Two kinds of data serve here. The generated organization is large enough to compare whole lists
// and counts with ones worked out in the test, while Workshops has four known persons whose names,
// dates and rows can be written out in full.
class TestPlan : public QObject {
    Q_OBJECT

private slots:
    // The tests write to the global AppSetings, so each one starts from a reset state whatever the
    // one before it left.
    void init() { resetProgramState(); }
    // A handler may hold a reference to a local of its test, as the list of opened dialogs in
    // hurriedUserPlansTheMonth() is held. It has to go before another test can open a dialog.
    void cleanup() { DialogRunner::setHandler({}); }

    void planListsWhomTheTallyFindsDue_data()
    {
        QTest::addColumn<RequirementRule>("rule");
        QTest::addColumn<PlanPeriodKind>("kind");
        // Two rules by four kinds of period make eight rows, each named after both, such as
        // "everyone, quarter".
        for (const auto &[ruleName, rule] : {std::pair{"everyone", RequirementRule::Everyone},
                                             std::pair{"by profession", RequirementRule::ByProfession}}) {
            QTest::addRow("%s, this month", ruleName) << rule << PlanPeriodKind::ThisMonth;
            QTest::addRow("%s, next month", ruleName) << rule << PlanPeriodKind::NextMonth;
            QTest::addRow("%s, quarter", ruleName) << rule << PlanPeriodKind::Quarter;
            QTest::addRow("%s, dates", ruleName) << rule << PlanPeriodKind::Dates;
        }
    }
    void planListsWhomTheTallyFindsDue()
    {
        QFETCH(RequirementRule, rule);
        QFETCH(PlanPeriodKind, kind);
        ControlDatabase db;
        AppSetings.Organization.ID = generateControlOrganization(db.path(), kControlSmall, kControlToday);
        const TrainingPlan plan(tableOf(db, rule), scopeOf(kind), Clock::now());
        // The last day is taken from the plan itself, so the comparison is about who is listed
        // within the period, not about where the period ends.
        const QStringList expected = tally(plan.table(), plan.scope().period.to, kControlToday);
        QCOMPARE(listedOf(plan), expected);
        // Two empty lists would compare equal, so the organization must give enough persons for
        // the comparison to mean something.
        QVERIFY(expected.size() > 10);
        // Every kind of standing the plan lists is there.
        QSet<CellState> states;
        for (const PlanEntry &entry : plan.entries())
            states.insert(entry.state);
        QVERIFY(states.contains(CellState::Overdue));
        // A person who never passed is listed only when professions decide who must. Under the
        // other rule the state has to be absent, so this checks both directions.
        QCOMPARE(states.contains(CellState::NeverPassed), rule == RequirementRule::ByProfession);
    }

    // Instructions and divisions chosen narrow the list to them; a division
    // ticked in the window takes its sub-divisions along.
    void scopeNarrowsTheList()
    {
        Workshops db;
        // The section lies under Цех 2, and its person, who passed 300 days ago, has been overdue
        // since 15.02.2022.
        const qint64 section = db.division("Участок 1", db.shop2);
        db.pass(db.person("Дмитриев", "Дмитрий", "Дмитриевич", section), db.briefing, daysAgo(300));
        // Another division of the same title counts apart.
        db.pass(db.person("Егоров", "Егор", "Егорович", db.division("Цех 2")), db.briefing, daysAgo(300));
        {
            // The window opens on the current month, so Васильев, due on 05.07.2022, is not in it
            // and Цех 1 has no row among the counts.
            TfrmPlan window(tableOf(db, RequirementRule::Everyone), divisionTree(db.path(), db.orgID()));
            StringGrid *counts = control<StringGrid>(&window, "sgrdPlanCounts");
            QStringList groups;
            for (int row = 1; row < counts->rowCount(); ++row)
                groups << counts->cell(1, row) + "|" + counts->cell(2, row);
            // Цех 2 stands twice, with 2 and with 1: the persons are grouped by the division
            // itself, and two divisions of one title are not added together.
            QCOMPARE(groups, (QStringList{"Участок 1|1", "Цех 2|2", "Цех 2|1"}));
            QListWidget *divisions = control<QListWidget>(&window, "lstPlanDivisions");
            // A sub-division follows its parent in the list. The text is trimmed because only the
            // title matters here, not the spaces around it.
            QCOMPARE(divisions->item(2)->text().trimmed(), QString("Участок 1"));
            // Only the parent is ticked, yet Дмитриев of Участок 1 must appear. Егоров, in the
            // other division named Цех 2, must not.
            divisions->item(1)->setCheckState(Qt::Checked); // Цех 2
            QCOMPARE(
                shownPersons(*control<StringGrid>(&window, "sgrdPlan")),
                (QStringList{"Антонов Антон Антонович|Цех 2|26.05.2022|", "Борисов Борис Борисович|Цех 2|05.06.2022|",
                             "Дмитриев Дмитрий Дмитриевич|Участок 1|15.02.2022|"}));
        }
        // Here the scope is made directly, without the window. Next month would list the overdue
        // persons too, but they are outside Цех 1. Of the two in Цех 1, Васильев is due on
        // 05.07.2022 and Григорьев not before December, so one entry is left.
        PlanScope scope{planPeriod(PlanPeriodKind::NextMonth, kControlToday), {db.briefing}, {db.shop1}};
        const TrainingPlan plan(tableOf(db, RequirementRule::Everyone), scope, Clock::now());
        QCOMPARE(plan.entries().size(), 1);
        QCOMPARE(plan.table().persons().at(plan.entries().first().person).name, QString("Васильев Василий Васильевич"));
    }

    void protocolsHoldTheChosenPersonsPlanned_data()
    {
        QTest::addColumn<bool>("perDivision");
        QTest::newRow("one per instruction") << false;
        QTest::newRow("per division") << true;
    }
    void protocolsHoldTheChosenPersonsPlanned()
    {
        QFETCH(bool, perDivision);
        ControlDatabase db;
        AppSetings.Organization.ID = generateControlOrganization(db.path(), kControlSmall, kControlToday);
        const auto table = tableOf(db, RequirementRule::Everyone);
        const TrainingPlan plan(table, scopeOf(PlanPeriodKind::Quarter), Clock::now());
        const QList<int> chosen = someEntriesOfOneInstruction(plan);
        QCOMPARE(chosen.size(), 3);
        // The commission member is written as an item of the protocol like the trained persons,
        // marked by itprComMember. The queries below tell the two kinds apart by that mark.
        const QList<TCommissionMember> commission{{7, "Комаров К.К.", "Главный инженер"}};
        const QDate day = kControlToday.addDays(5);
        // Protocols are created from indexes into the plan's entries, and the ids of the new ones
        // come back. A call that writes nothing gives an empty list.
        const QList<qint64> created
            = createPlannedProtocols(db.path(), db.orgID(), plan, chosen, {day, perDivision, commission});
        QSet<qint64> divisions;
        QStringList chosenPersons;
        // The distinct divisions of the chosen persons give the number of protocols expected when
        // there is one per division. If all three share a division, that is one protocol in either
        // case.
        for (int index : chosen) {
            const ControlTable::Person &person = table->persons().at(plan.entries()[index].person);
            divisions.insert(person.divisionId);
            chosenPersons << QString::number(person.id);
        }
        QCOMPARE(created.size(), perDivision ? divisions.size() : 1);

        QStringList written;
        for (qint64 id : created) {
            // The date is stored as a day number, so the expected day is converted the same way.
            // All chosen entries belong to one instruction, so the first one's serves for every
            // protocol created.
            QCOMPARE(db.rows("SELECT prtStatus, prtDate, prtInstr FROM tblProtocols WHERE prtID = ?1", {id}),
                     QStringList{QString("Запланирован|%1|%2")
                                     .arg(Conventions::dayNumberFromDate(day))
                                     .arg(table->instructions().at(plan.entries()[chosen.first()].instruction).id)});
            // NULL and an empty string both mean that no result has been entered yet, and
            // coalesce() lets either pass.
            written << db.rows("SELECT itprIDPerson FROM tblItemsProtocols WHERE itprIDProtocol = ?1 "
                               "AND itprComMember = 0 AND coalesce(itprResult, '') = ''",
                               {id});
            // Each protocol must hold the whole commission, not only the first one created.
            QCOMPARE(db.rows("SELECT itprIDPerson, itprProf FROM tblItemsProtocols WHERE itprIDProtocol = ?1 "
                             "AND itprComMember = 1",
                             {id}),
                     QStringList{"7|Главный инженер"});
        }
        // Split over divisions, the persons come back in another order than chosen, so both lists
        // are sorted. They stay lists rather than sets, so a person written twice would still show
        // as a difference.
        written.sort();
        chosenPersons.sort();
        QCOMPARE(written, chosenPersons);

        // Planned, the protocols leave the control table as it was.
        const auto after = tableOf(db, RequirementRule::Everyone);
        // Both tables are built in the same order from the same persons and instructions, so the
        // positions k and i mean the same cell in each.
        for (int k = 0; k < table->instructions().size(); ++k)
            for (int i = 0; i < table->persons().size(); ++i)
                QCOMPARE(after->passAt(k, i).protocolId, table->passAt(k, i).protocolId);

        // The plan marks them, and a second press adds nobody.
        const TrainingPlan again(after, scopeOf(PlanPeriodKind::Quarter), Clock::now(),
                                 readPlannedPersons(db.path(), db.orgID()));
        // The old indexes still fit the new plan, because planned protocols take nobody off the
        // list: the entries are the same and now carry the id of their protocol.
        for (int index : chosen)
            QVERIFY(created.contains(again.entries()[index].plannedProtocolId));
        // The count is taken after the first press. The second must return no ids and leave the
        // number of protocols unchanged.
        const int protocols = int(db.integer("SELECT count(*) FROM tblProtocols"));
        QCOMPARE(createPlannedProtocols(db.path(), db.orgID(), again, chosen, {day, perDivision, {}}), QList<qint64>());
        QCOMPARE(db.integer("SELECT count(*) FROM tblProtocols"), protocols);
    }

    // Two engineers read the same plan; the one who presses second finds the
    // persons planned meanwhile and adds none of them again.
    void planReadBeforeAnothersPressAddsNobodyTwice()
    {
        ControlDatabase db;
        AppSetings.Organization.ID = generateControlOrganization(db.path(), kControlSmall, kControlToday);
        const auto table = tableOf(db, RequirementRule::Everyone);
        const TrainingPlan first(table, scopeOf(PlanPeriodKind::Quarter), Clock::now());
        // Both plans are made before anything is written, and neither is given the planned
        // persons. The second one therefore knows nothing of the first press, and
        // createPlannedProtocols() has to find those persons in the database.
        const TrainingPlan second(table, scopeOf(PlanPeriodKind::Quarter), Clock::now());
        const QList<int> chosen = someEntriesOfOneInstruction(first);
        const QList<qint64> created
            = createPlannedProtocols(db.path(), db.orgID(), first, chosen, {kControlToday, false, {}});
        // With one protocol per instruction asked for and all chosen entries under one
        // instruction, a single protocol results.
        QCOMPARE(created.size(), 1);
        const qint64 items = db.integer("SELECT count(*) FROM tblItemsProtocols");

        QCOMPARE(createPlannedProtocols(db.path(), db.orgID(), second, chosen, {kControlToday, false, {}}),
                 QList<qint64>());
        // The highest id is still that of the first press, so no protocol came after it. The count
        // of items below shows that nobody was added to the existing one either.
        QCOMPARE(db.integer("SELECT max(prtID) FROM tblProtocols"), created.first());
        QCOMPARE(db.integer("SELECT count(*) FROM tblItemsProtocols"), items);
    }

    // Done with its results, the protocol counts and its persons leave the plan.
    void completedProtocolTakesItsPersonsOffThePlan()
    {
        Workshops db;
        const PlanScope scope{planPeriod(PlanPeriodKind::ThisMonth, kControlToday), {}, {}};
        const TrainingPlan plan(tableOf(db, RequirementRule::Everyone), scope, Clock::now());
        QCOMPARE(plan.entries().size(), 2);
        // Entries 0 and 1 are Антонов and Борисов, the whole list of this month.
        const QList<qint64> created
            = createPlannedProtocols(db.path(), db.orgID(), plan, {0, 1}, {kControlToday, false, {}});
        QCOMPARE(created.size(), 1);
        // While the protocol is only planned, the table built anew still has both persons due.
        QCOMPARE(TrainingPlan(tableOf(db, RequirementRule::Everyone), scope, Clock::now()).entries().size(), 2);
        // The status and the results are both set before the table is built again. The protocol is
        // dated 15.06.2022, so with a period of 180 days its persons are next due on 12.12.2022,
        // outside this month.
        db.exec("UPDATE tblProtocols SET prtStatus = 'Исполнен' WHERE prtID = ?1", {created.first()});
        db.exec("UPDATE tblItemsProtocols SET itprResult = 'Сдано' WHERE itprIDProtocol = ?1", {created.first()});
        QCOMPARE(TrainingPlan(tableOf(db, RequirementRule::Everyone), scope, Clock::now()).entries().size(), 0);
    }

    // Each month's count is its persons in the list, every person counted once.
    void scheduleCountsAreTheList()
    {
        ControlDatabase db;
        AppSetings.Organization.ID = generateControlOrganization(db.path(), kControlSmall, kControlToday);
        const TrainingPlan plan(tableOf(db, RequirementRule::ByProfession), scopeOf(PlanPeriodKind::Quarter),
                                Clock::now());
        const PlanSchedule schedule(plan);
        // Today is 15.06.2022, so the quarter is April to June, and each month is represented by
        // its first day.
        QCOMPARE(schedule.months(), (QList<QDate>{QDate(2022, 4, 1), QDate(2022, 5, 1), QDate(2022, 6, 1)}));
        QHash<std::pair<int, int>, int> expected; // instruction, month: count
        for (const PlanEntry &entry : plan.entries()) {
            // The first month also takes those without a due day, who never passed, and those due
            // before the quarter. A person due on 15.02.2022 is counted in April.
            int month = 0;
            if (entry.due && *entry.due >= QDate(2022, 6, 1))
                month = 2;
            else if (entry.due && *entry.due >= QDate(2022, 5, 1))
                month = 1;
            ++expected[{entry.instruction, month}];
        }
        int total = 0;
        for (const ScheduleRow &row : schedule.rows()) {
            // An instruction with nobody in a month has no entry in the hash, and value() gives 0
            // for it without adding one.
            for (int month = 0; month < 3; ++month)
                QCOMPARE(int(row.byMonth[month].size()), expected.value({row.instruction, month}));
            total += schedule.total(row);
        }
        // The rows are checked one by one above, so an instruction missing from the schedule
        // altogether would show only in this sum.
        QCOMPARE(total, plan.entries().size());
    }

    void scheduleExportReadsBack_data()
    {
        QTest::addColumn<FileFormat>("format");
        QTest::newRow("xls") << FileFormat::Xls;
        QTest::newRow("xlsx") << FileFormat::Xlsx;
        QTest::newRow("ods") << FileFormat::Ods;
        QTest::newRow("csv") << FileFormat::Csv;
    }
    void scheduleExportReadsBack()
    {
        QFETCH(FileFormat, format);
        Workshops db;
        // Two months are asked for. Антонов, due on 26.05.2022, is overdue and goes into the first
        // of them, so June has 2 persons and July 1.
        const TrainingPlan plan(tableOf(db, RequirementRule::Everyone),
                                {{QDate(2022, 6, 1), QDate(2022, 7, 31)}, {}, {}}, Clock::now());
        const QString path = db.folder().filePath("план." + formatName(format));
        Spreadsheet::writeSheet(buildScheduleSheet(PlanSchedule(plan), AppSetings.Organization, true), path, format);
        const QJsonObject sheet = readSpreadsheet(format, path);
        // Reads a cell by its name in any of the formats. In a CSV file the name is split by hand:
        // "B7" gives row 6 and field 1. That works for one letter and one digit, which is all this
        // sheet needs.
        const auto text = [&sheet](const char *name) {
            if (sheet.contains("raw")) // CSV: the fields of each row
                return sheet.value("rows").toArray().at(name[1] - '1').toArray().at(name[0] - 'A').toString();
            // Numbers are turned into text, so a count of 2 compares equal whether the format
            // keeps it as a number or, like CSV, as characters.
            const QJsonObject cell = seenCell(sheet, name);
            return cell.contains("number") ? QString::number(cell.value("number").toDouble())
                                           : cell.value("text").toString();
        };
        // The approval stands in the last column, above the title in row 4.
        QCOMPARE((QStringList{text("D1"), text("D2"), text("D3")}),
                 (QStringList{"УТВЕРЖДАЮ", "Генеральный директор", "____________ Петров П.П."}));
        QCOMPARE(text("A4"), "План-график обучения и проверки знаний");
        QCOMPARE(text("A5"), "ООО «Север», с 01.06.2022 по 31.07.2022");
        QCOMPARE((QStringList{text("A6"), text("B6"), text("C6"), text("D6")}),
                 (QStringList{"Инструктаж", "июнь 2022", "июль 2022", "Всего"}));
        QCOMPARE((QStringList{text("A7"), text("B7"), text("C7"), text("D7")}),
                 (QStringList{"Повторный инструктаж", "2", "1", "3"}));
        // The row under the counts holds the names. It is there because the last argument of
        // buildScheduleSheet() asks for them.
        QCOMPARE((QStringList{text("B8"), text("C8")}), (QStringList{"Антонов А.А., Борисов Б.Б.", "Васильев В.В."}));
    }

    // The printed schedule: landscape, the head who approves it, the counts
    // and, asked for, the names; every value escaped.
    void printedScheduleHoldsTheHeadAndCounts()
    {
        Workshops db;
        TOrganization organization = AppSetings.Organization;
        // The name is made of what could spoil a page: a tag, an ampersand and the name of one of
        // the template's own fields. The change is made in a copy, so AppSetings keeps the plain
        // name.
        organization.DirectorName = "<Петров> & $Period";
        const TrainingPlan plan(tableOf(db, RequirementRule::Everyone),
                                {{QDate(2022, 6, 1), QDate(2022, 7, 31)}, {}, {}}, Clock::now());
        AppSetings.AppPath = QStringLiteral(ORVEN_BIN_DIR "/");
        // The page comes in pieces, and joining them lets the text be searched as a whole.
        const QByteArray page = schedulePieces(AppSetings.AppPath, PlanSchedule(plan), organization, true).join("\n");
        const QString html = QString::fromUtf8(page);
        QVERIFY(html.contains("size: A4 landscape"));
        // The markup is escaped, and $Period inside the value stays as written: text that was put
        // in must not be taken for a field and filled in turn.
        QVERIFY(html.contains("Генеральный директор<br>____________ &lt;Петров&gt; &amp; $Period<br>"));
        QVERIFY(html.contains("<h2>ООО «Север»<br>с 01.06.2022 по 31.07.2022</h2>"));
        QVERIFY(
            html.contains("<th class=\"month\">июнь<br>2022</th><th class=\"month\">июль<br>2022</th><th>Всего</th>"));
        QVERIFY(html.contains("<td>Повторный инструктаж</td><td class=\"number\">2</td><td class=\"number\">1</td>"
                              "<td class=\"number\">3</td>"));
        // The names have a row for each month that has persons, while the counts above have one
        // row per instruction.
        QVERIFY(
            html.contains("<tr><td>Повторный инструктаж</td><td>июнь 2022</td><td>Антонов А.А., Борисов Б.Б.</td></tr>"
                          "<tr><td>Повторный инструктаж</td><td>июль 2022</td><td>Васильев В.В.</td></tr>"));
        const QString withoutNames
            = QString::fromUtf8(schedulePieces(AppSetings.AppPath, PlanSchedule(plan), organization, false).join("\n"));
        // Without the names the field for them has to be gone from the page too, not left standing
        // as $Names.
        QVERIFY(!withoutNames.contains("Антонов") && !withoutNames.contains("$Names"));
    }

    // The sheet lists a planned protocol's persons with their division and
    // profession and an empty column to sign.
    void attendanceSheetListsTheProtocolsPersons()
    {
        Workshops db;
        const TrainingPlan plan(tableOf(db, RequirementRule::Everyone),
                                {planPeriod(PlanPeriodKind::ThisMonth, kControlToday), {}, {}}, Clock::now());
        // This month lists Антонов and Борисов as entries 0 and 1, and one protocol holds them
        // both, so first() is the protocol wanted.
        const qint64 id
            = createPlannedProtocols(db.path(), db.orgID(), plan, {0, 1}, {kControlToday, false, {}}).first();
        const std::optional<AttendanceSheet> sheet = readAttendanceSheet(db.path(), db.orgID(), id);
        QVERIFY(sheet);
        QCOMPARE(sheet->instruction, QString("Повторный инструктаж"));
        QCOMPARE(sheet->date, QString("15.06.2022"));
        QCOMPARE(sheet->persons.size(), 2);
        // The profession comes from the person's own record; the plan gave only the two indexes.
        QCOMPARE(sheet->persons[1].name + "|" + sheet->persons[1].division + "|" + sheet->persons[1].profession,
                 QString("Борисов Борис Борисович|Цех 2|Слесарь"));
        const QString html = QString::fromUtf8(
            attendancePieces(QStringLiteral(ORVEN_BIN_DIR "/"), *sheet, AppSetings.Organization).join("\n"));
        QVERIFY(html.contains("<tr><td class=\"number\">2</td><td>Борисов Борис Борисович</td><td>Цех 2</td>"
                              "<td>Слесарь</td><td class=\"sign\"></td></tr>"));
        // No protocol has this id, and the answer is an empty optional, not a sheet without
        // persons.
        QVERIFY(!readAttendanceSheet(db.path(), db.orgID(), id + 100));
    }

    // The window: the persons due, a group clicked and "Создать протоколы"
    // pressed open the editor on the new protocol; pressed again, nobody is
    // added twice; pressed with nothing chosen, a warning and nothing written.
    void hurriedUserPlansTheMonth()
    {
        Workshops db;
        connectDialogOpeners();
        QStringList opened;
        // Stands in for the user at each dialog: it notes the dialog's name and the protocol
        // current at that moment, then leaves it as if cancelled. The protocols are thus seen to
        // be written before the editor opens, whatever is done in it.
        DialogRunner::setHandler([&opened](QDialog &dialog) {
            opened << dialog.objectName() + "|" + QString::number(CurrentProtocolID);
            return int(QDialog::Rejected);
        });
        ScriptedMessages messages;
        TfrmPlan window(tableOf(db, RequirementRule::Everyone), divisionTree(db.path(), db.orgID()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StringGrid *persons = control<StringGrid>(&window, "sgrdPlan");
        QCOMPARE(
            shownPersons(*persons),
            (QStringList{"Антонов Антон Антонович|Цех 2|26.05.2022|", "Борисов Борис Борисович|Цех 2|05.06.2022|"}));
        // The index is the enum's value, so the entries of the box have to stand in the order of
        // PlanPeriodKind.
        control<QComboBox>(&window, "cmbPeriod")->setCurrentIndex(int(PlanPeriodKind::NextMonth));
        // One row of headings and three persons: Васильев, due on 05.07.2022, has joined the two
        // overdue.
        QCOMPARE(persons->rowCount(), 4);

        // Nobody is chosen yet, so the button must warn once and write nothing.
        control<QPushButton>(&window, "btnCreateProtocols")->click();
        QCOMPARE(messages.texts().size(), 1);
        QCOMPARE(db.integer("SELECT count(*) FROM tblProtocols WHERE prtStatus = 'Запланирован'"), 0);

        StringGrid *counts = control<StringGrid>(&window, "sgrdPlanCounts");
        // The row is checked before it is clicked, since the click goes by position: row 1 is now
        // Цех 1 and row 2 is Цех 2.
        QCOMPARE(counts->cell(1, 2) + "|" + counts->cell(2, 2), QString("Цех 2|2"));
        // Clicking a row of the counts chooses that group's persons, which is what the button then
        // works on.
        QTest::mouseClick(counts->viewport(), Qt::LeftButton, {}, counts->cellRect(0, 2).center());
        control<QPushButton>(&window, "btnCreateProtocols")->click();
        // The protocol must carry the division of the group. If none was written, value(0) gives
        // an empty string and the comparison below fails in an orderly way.
        const QString created
            = db.rows("SELECT prtID FROM tblProtocols WHERE prtStatus = 'Запланирован' AND prtDiv = ?1", {db.shop2})
                  .value(0);
        QCOMPARE(opened, QStringList{"frmProtocol|" + created});
        QCOMPARE(shownPersons(*persons).mid(0, 2),
                 (QStringList{"Антонов Антон Антонович|Цех 2|26.05.2022|протокол " + created,
                              "Борисов Борис Борисович|Цех 2|05.06.2022|протокол " + created}));

        // All three are chosen now, two of them already planned. Only Васильев is added, which
        // makes 3 trained persons over both protocols, and the editor opens a second time for the
        // new one.
        persons->selectAll();
        control<QPushButton>(&window, "btnCreateProtocols")->click();
        QCOMPARE(db.integer("SELECT count(*) FROM tblItemsProtocols WHERE itprComMember = 0 AND itprIDProtocol IN "
                            "(SELECT prtID FROM tblProtocols WHERE prtStatus = 'Запланирован')"),
                 3);
        QCOMPARE(opened.size(), 2);

        // Escape pressed in the list must reach the window and close it.
        QTest::keyClick(persons, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // From the window: the schedule exported to the file chosen, printed
    // through the print program, and the attendance sheet of the planned
    // protocol of the row, or a warning on a row of nobody planned.
    void windowExportsAndPrints()
    {
        Workshops db;
        // With the program's folder moved to the test's own, the report is written there and not
        // beside the program. The templates are looked for there as well, so they are copied in.
        AppSetings.AppPath = db.folder().path();
        QDir().mkpath(db.folder().filePath("reports"));
        QDir().mkpath(db.folder().filePath("temples"));
        // QFile::copy() does not create folders, so the target folder has to exist before this.
        for (const char *name : {"plan_schedule.html", "attendance.html"})
            QVERIFY(QFile::copy(QString(ORVEN_BIN_DIR "/temples/") + name, db.folder().filePath("temples/") + name));
        ScriptedMessages messages;
        ShellRecording shell;
        TfrmPlan window(tableOf(db, RequirementRule::Everyone), divisionTree(db.path(), db.orgID()));

        const QString path = db.folder().filePath("план.xlsx");
        // The answer is given before the click, because the export asks for the file name while
        // the click is still being handled.
        messages.answerFileNames({path});
        // Plays the user in the format dialog: picks a format and presses OK. The dialog's own
        // result is returned, so the export goes on only if the button really accepted it.
        DialogRunner::setHandler([](QDialog &dialog) {
            dialog.findChild<QRadioButton *>("optExcel2007")->setChecked(true);
            control<QPushButton>(&dialog, "cmdOk")->click();
            return dialog.result();
        });
        control<QToolButton>(&window, "tbtnExportSchedule")->click();
        // From here on no dialog is expected to need the export's answers.
        DialogRunner::setHandler({});
        QCOMPARE(messages.texts(), QStringList());
        const QJsonObject sheet = readSpreadsheet(FileFormat::Xlsx, path);
        QCOMPARE(seenCell(sheet, "A7").value("text").toString(), "Повторный инструктаж");
        // The window still shows this month, so the count is 2: Антонов and Борисов.
        QCOMPARE(seenCell(sheet, "B7").value("number").toDouble(), 2.0);

        control<QToolButton>(&window, "tbtnPrintSchedule")->click();
        QCOMPARE(shell->started.size(), 1);
        // Reads the file anew at each call, because both kinds of print go to the same
        // report.html. A file that cannot be opened gives an empty string, which fails the checks
        // for text.
        const auto page = [&db] {
            QFile file(db.folder().filePath("reports/report.html"));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QVERIFY(page().contains("План-график обучения и проверки знаний"));

        StringGrid *persons = control<StringGrid>(&window, "sgrdPlan");
        // Row 1 is Антонов, who is in no protocol yet. The warning is shown and the print program
        // is not started again.
        persons->setCurrentCell(PlanColumns::Name, 1);
        control<QToolButton>(&window, "tbtnPrintAttendance")->click();
        QCOMPARE(messages.texts(), QStringList{"Выберите сотрудника, уже включённого в запланированный протокол."});
        QCOMPARE(shell->started.size(), 1);

        const TrainingPlan plan(tableOf(db, RequirementRule::Everyone),
                                {planPeriod(PlanPeriodKind::ThisMonth, kControlToday), {}, {}}, Clock::now());
        // The protocol is written outside the window, for entry 1 alone, Борисов.
        createPlannedProtocols(db.path(), db.orgID(), plan, {1}, {kControlToday, false, {}});
        // The change of period makes the window list its persons again, now with the planned
        // protocol. Борисов is still in row 2, as he is overdue in either period.
        control<QComboBox>(&window, "cmbPeriod")->setCurrentIndex(int(PlanPeriodKind::NextMonth));
        persons->setCurrentCell(PlanColumns::Name, 2); // Борисов
        control<QToolButton>(&window, "tbtnPrintAttendance")->click();
        QCOMPARE(shell->started.size(), 2);
        QVERIFY(page().contains("<td>Борисов Борис Борисович</td><td>Цех 2</td><td>Слесарь</td>"));
        // The sheet holds the persons of the protocol, not those of the list, so Антонов must not
        // be on it.
        QVERIFY(!page().contains("Антонов"));
    }

    // Enter in the date boxes, another period, a wrong date typed: nothing
    // is written, the window stays, a wrong date keeps the last list shown;
    // the close box and "Закрыть" close it.
    void hurriedUserTypesAndCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close box";
        QTest::newRow("Закрыть") << "button";
    }
    void hurriedUserTypesAndCloses()
    {
        QFETCH(QString, how);
        Workshops db;
        ScriptedMessages messages;
        connectDialogOpeners();
        // Leaves any dialog at once, so that one opened by mistake cannot hold the test up.
        DialogRunner::setHandler([](QDialog &) { return int(QDialog::Rejected); });
        TfrmPlan window(tableOf(db, RequirementRule::Everyone), divisionTree(db.path(), db.orgID()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StringGrid *persons = control<StringGrid>(&window, "sgrdPlan");
        // Everybody is chosen first, so that if Enter did press the create button there would be
        // something to write and the count below would show it.
        persons->selectAll();
        auto *date = control<DateBox>(&window, "dtpProtocolDate");
        date->setFocus();
        // The key goes to the part of the box that holds the focus, if there is one, as it would
        // when typed. In a dialog Enter can press the default button, so it must neither create
        // protocols nor close the window.
        QTest::keyClick(date->focusWidget() ? date->focusWidget() : date, Qt::Key_Return);
        QVERIFY(window.isVisible());
        QCOMPARE(db.integer("SELECT count(*) FROM tblProtocols WHERE prtStatus = 'Запланирован'"), 0);

        control<QComboBox>(&window, "cmbPeriod")->setCurrentIndex(int(PlanPeriodKind::Dates));
        auto *to = control<DateBox>(&window, "dtpPlanTo");
        QVERIFY(to->isEnabled());
        // There is no month 13. The text is set from code, so the signal that ends an edit is sent
        // by hand.
        to->setText("31.13.2022");
        emit to->editingFinished();
        // The headings and the two persons of June, the last list that was shown.
        QCOMPARE(persons->rowCount(), 3);
        // This is a real date but lies before the start, 01.06.2022. The list stays as it was, and
        // the label says which period it belongs to.
        to->setText("01.05.2022");
        emit to->editingFinished();
        QCOMPARE(persons->rowCount(), 3);
        QCOMPARE(control<QLabel>(&window, "lblPlanPersons")->text(),
                 QString("Период задан неверно (нет даты или начало позже конца), показан список с 01.06.2022 по "
                         "30.06.2022."));
        // A correct end brings the list back to life: 05.07.2022 now lies within the period, so
        // Васильев is the third person.
        to->setText("31.07.2022");
        emit to->editingFinished();
        QCOMPARE(persons->rowCount(), 4);
        QCOMPARE(db.integer("SELECT count(*) FROM tblProtocols WHERE prtStatus = 'Запланирован'"), 0);

        if (how == "close box")
            window.close();
        else
            control<QPushButton>(&window, "btnClose")->click();
        QVERIFY(!window.isVisible());
        // Both ways out give the same result, so a caller cannot mistake closing the window for an
        // acceptance.
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }
};

ORVEN_TEST_MAIN(TestPlan)
#include "tst_plan.moc"
