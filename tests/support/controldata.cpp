/*
 * Fills a database with one random but repeatable organization. generateControlOrganization runs
 * the Generator's steps inside one transaction and hands the IDs returned by earlier steps to the
 * later ones, whose rows refer to them. Every random choice draws from the same engine, so the
 * order of the calls and of the draws within them decides the data: an added or moved draw changes
 * what is generated after it. The commit is reached only when no step has thrown.
 */
#include "controldata.h"

#include "data/conventions.h"
#include "data/sqlitehandle.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

const QStringList kLastNames{"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнов", "Попов", "Васильев",
                             "Соколов", "Михайлов", "Новиков", "Фёдоров", "Морозов", "Волков", "Алексеев"};
const QStringList kFirstNames{"Иван", "Пётр", "Сергей", "Алексей", "Дмитрий", "Андрей", "Николай", "Михаил"};
const QStringList kMiddleNames{"Иванович", "Петрович", "Сергеевич", "Алексеевич", "Николаевич"};
// 365 stands twice, so a yearly period is drawn in 2 of 7 cases and each other one in 1 of 7.
const QList<int> kPeriods{0, 90, 180, 365, 365, 730, 1095};
constexpr int kProfessions = 25;
// 1461 days, one of them for the leap day. Protocol dates lie 0 to 1460 days before the last day.
constexpr int kDaysInFourYears = 4 * 365 + 1;
constexpr int kCommission = 3;

class Generator {
public:
    // The connection is kept by reference and must outlive the generator.
    Generator(SqliteConnection &db, quint32 seed) : m_db(db), m_random(seed) {}

    qint64 organization(const ControlDataSize &size)
    {
        insert(QStringLiteral("INSERT INTO tblOrganizations (orgCurent, orgShortName, orgLongName) VALUES (0, ?1, ?2)"),
               {QStringLiteral("Предприятие %1").arg(size.name), QStringLiteral("ООО Предприятие %1").arg(size.name)});
        return m_db.lastInsertRowId();
    }

    std::vector<qint64> professions()
    {
        // These rows carry no organization ID, so each generated organization adds another 25 to
        // the database. Codes run from 1000 to 1024, titles from 00 to 24.
        SqliteStatement add(m_db, QStringLiteral("INSERT INTO tblProfessions (prfCode, prfTitle) VALUES (?1, ?2)"));
        std::vector<qint64> ids;
        for (int i = 0; i < kProfessions; ++i)
            ids.push_back(run(add, {QString::number(1000 + i), QStringLiteral("Профессия %1").arg(i, 2, 10, QLatin1Char('0'))}));
        return ids;
    }

    std::vector<qint64> divisions(qint64 org, int count)
    {
        // Every division starts at the top level with parent 0; divisionTree moves some of them
        // afterwards.
        SqliteStatement add(m_db, QStringLiteral("INSERT INTO tblDivisions (divOrgID, divParentID, divTitle, "
                                                 "divRespPerson) VALUES (?1, 0, ?2, 0)"));
        std::vector<qint64> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(run(add, {org, QStringLiteral("Цех %1").arg(i + 1)}));
        return ids;
    }

    std::vector<qint64> persons(qint64 org, int count, const std::vector<qint64> &divisionIds,
                                const std::vector<qint64> &professionIds)
    {
        SqliteStatement add(m_db, QStringLiteral("INSERT INTO tblPersons (perOrgID, perDivisionID, perTblNum, "
                                                 "perLastName, perFirstName, perMiddleName, perSex, "
                                                 "perProfessionID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7)"));
        std::vector<qint64> ids;
        for (int i = 0; i < count; ++i) {
            // One in ten without a patronymic.
            const QVariant middle = chance(10) ? QVariant() : QVariant(pick(kMiddleNames));
            // The index after the last name keeps names apart: the first person has number 1 and a
            // name ending in 0. A braced list is evaluated left to right, so the draws in it keep
            // a fixed order, which a repeatable result depends on.
            ids.push_back(run(add, {org, pick(divisionIds), QString::number(i + 1),
                                    pick(kLastNames) + QString::number(i), pick(kFirstNames), middle,
                                    pick(professionIds)}));
        }
        return ids;
    }

    std::vector<qint64> instructions(qint64 org, int count)
    {
        SqliteStatement add(m_db, QStringLiteral("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) "
                                                 "VALUES (?1, ?2, ?3)"));
        std::vector<qint64> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(run(add, {org, QStringLiteral("Инструктаж по охране труда %1").arg(i + 1), pick(kPeriods)}));
        return ids;
    }

    // Two rounds per instruction, each round the whole staff in groups.
    void protocols(qint64 org, const std::vector<qint64> &instructionIds, const std::vector<qint64> &personIds,
                   const std::vector<qint64> &divisionIds, qint64 lastDayNumber)
    {
        SqliteStatement protocol(m_db, QStringLiteral("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, "
                                                      "prtStatus, prtInstr, prtDiv, prtReason) "
                                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
        SqliteStatement item(m_db, QStringLiteral("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, "
                                                  "itprIDOrg, itprComMember, itprProf, itprResult) "
                                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
        // A copy is shuffled, so that personIds keeps its order for the steps that index it later.
        std::vector<qint64> staff = personIds;
        // Counts on across instructions and rounds, so no two protocols of the organization share
        // a number.
        int number = 0;
        for (const qint64 instruction : instructionIds) {
            for (int round = 0; round < 2; ++round) {
                std::shuffle(staff.begin(), staff.end(), m_random);
                // Each pass takes the next slice of the shuffled staff, so every person is
                // examined exactly once per round. With no staff the loop does not run.
                for (std::size_t from = 0; from < staff.size();) {
                    // The last group takes what is left and may be smaller than 5: with 200
                    // persons and 190 already placed, a draw of 15 becomes 10. At least one person
                    // is always taken, so the loop ends.
                    const std::size_t group = std::min<std::size_t>(between(5, 20), staff.size() - from);
                    const qint64 day = lastDayNumber - between(0, kDaysInFourYears - 1);
                    const qint64 id = run(protocol, {org, QString::number(++number), day,
                                                     chance(10) ? QStringLiteral("Запланирован") : QStringLiteral("Исполнен"),
                                                     instruction, pick(divisionIds),
                                                     QStringLiteral("Повторный@  .  .    @")});
                    for (std::size_t i = from; i < from + group; ++i)
                        run(item, {id, staff[i], org, 0, QStringLiteral("Профессия"),
                                   chance(10) ? QStringLiteral("Не сдано") : QStringLiteral("Сдано")});
                    // Members are drawn from the whole staff, independently of the group, so an
                    // examined person may also sit on the commission. Their result stays NULL.
                    for (int i = 0; i < kCommission; ++i)
                        run(item, {id, pick(personIds), org, 1, QStringLiteral("Комиссия"), QVariant()});
                    from += group;
                }
            }
        }
    }

    // One person in four holds a document; one in five of those has no expiry.
    void documents(qint64 org, const std::vector<qint64> &personIds, qint64 lastDayNumber)
    {
        SqliteStatement add(m_db, QStringLiteral("INSERT INTO tblLicences (licOrgID, licPersID, licTypeDoc, "
                                                 "licNumDoc, licDateValid) VALUES (?1, ?2, ?3, ?4, ?5)"));
        // Takes indexes 0, 4, 8 and so on, which makes 50 documents for 200 persons.
        for (std::size_t i = 0; i < personIds.size(); i += 4) {
            // The value 2 marks a document without expiry. The others end between 60 days before
            // the last day and 400 days after it.
            const qint64 valid = chance(5) ? 2 : lastDayNumber + between(-60, 400);
            run(add, {org, personIds[i], QStringLiteral("Удостоверение"), QString::number(i), valid});
        }
    }

    // About a third of the instructions name 2 to 8 of the professions.
    void instructionProfessions(qint64 org, const std::vector<qint64> &instructionIds,
                                std::vector<qint64> professionIds)
    {
        SqliteStatement add(m_db, QStringLiteral("INSERT INTO tblInstrProff (inprOrg, inprInstrID, inprProffID) "
                                                 "VALUES (?1, ?2, ?3)"));
        for (const qint64 instruction : instructionIds) {
            if (!chance(3))
                continue;
            // Shuffling and then taking the first few gives distinct professions, which separate
            // picks would not. The shuffled list is the function's own copy. The upper bound of 8
            // must stay within the 25 professions there are.
            std::shuffle(professionIds.begin(), professionIds.end(), m_random);
            const int named = between(2, 8);
            for (int i = 0; i < named; ++i)
                run(add, {org, instruction, professionIds[std::size_t(i)]});
        }
    }

    // Every fourth division moves under an earlier top-level one: a tree of two levels.
    void divisionTree(const std::vector<qint64> &divisionIds)
    {
        SqliteStatement move(m_db, QStringLiteral("UPDATE tblDivisions SET divParentID = ?1 WHERE divID = ?2"));
        // Indexes 3, 7, 11 and so on are the ones moved, the same that the loop below visits.
        const auto isMoved = [](std::size_t i) { return i % 4 == 3; };
        for (std::size_t i = 3; i < divisionIds.size(); i += 4) {
            // The parent comes from the indexes before i. If the draw hits a moved division, the
            // one before it is taken, which is always top-level: for i = 7 a draw of 3 becomes 2.
            // Without this step the tree could grow a third level.
            std::size_t parent = std::size_t(between(0, int(i) - 1));
            if (isMoved(parent))
                --parent;
            run(move, {divisionIds[parent], divisionIds[i]});
        }
    }

private:
    void insert(const QString &sql, const QVariantList &values)
    {
        SqliteStatement statement(m_db, sql);
        run(statement, values);
    }

    // The reset makes the prepared statement ready for the next set of values, so one statement
    // serves a whole loop. The returned ID has a meaning only after an INSERT; divisionTree runs
    // an UPDATE and ignores it.
    qint64 run(SqliteStatement &statement, const QVariantList &values)
    {
        statement.bindAll(values);
        statement.run();
        statement.reset();
        return m_db.lastInsertRowId();
    }

    // Both bounds are included. The standard fixes the engine's sequence but not how the
    // distribution or std::shuffle uses it, so another standard library may give other data for
    // the same seed.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int oneIn) { return between(1, oneIn) == 1; }
    // The list must not be empty: the upper bound would be -1, below the lower one.
    template <class List>
    typename List::value_type pick(const List &list) { return list[between(0, int(list.size()) - 1)]; }

    SqliteConnection &m_db;
    std::mt19937 m_random;
};

} // namespace

qint64 generateControlOrganization(const QString &databasePath, const ControlDataSize &size, QDate lastDay,
                                   quint32 seed)
{
    SqliteConnection db(databasePath);
    // Declared after the connection, so it is destroyed before the connection is. One transaction
    // also spares SQLite a commit for every row, and the large size has 10000 * 2 * 30 = 600000
    // examination rows.
    TransactionGuard transaction(db);
    Generator generate(db, seed);
    const qint64 lastDayNumber = Conventions::dayNumberFromDate(lastDay);
    const qint64 org = generate.organization(size);
    const std::vector<qint64> professionIds = generate.professions();
    // One division per hundred persons, but at least five: 200 persons give 5, 2000 give 20 and
    // 10000 give 100.
    const std::vector<qint64> divisionIds = generate.divisions(org, std::max(5, size.persons / 100));
    const std::vector<qint64> personIds = generate.persons(org, size.persons, divisionIds, professionIds);
    const std::vector<qint64> instructionIds = generate.instructions(org, size.instructions);
    generate.protocols(org, instructionIds, personIds, divisionIds, lastDayNumber);
    generate.documents(org, personIds, lastDayNumber);
    // Last, so that everything above stays the same for a seed.
    generate.instructionProfessions(org, instructionIds, professionIds);
    generate.divisionTree(divisionIds);
    transaction.commit();
    return org;
}
