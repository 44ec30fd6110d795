/*
 * Gathers the system messages from the database and the control grid and makes their texts and
 * colours. collectSystemMessages checks the directories first, then the instruction deadlines,
 * then the person documents, and finally gives each message its division by person id. Messages
 * about instructions hold only a name and an index into the shared titles; SystemMessageList::text
 * joins them when a text is read. The grid comes as a set of functions: with only the cell texts
 * the dates are parsed here, while controlGridCells lets the table answer from its values.
 */
#include "messagelist.h"

#include "controltable.h"
#include "deadline.h"

#include "data/conventions.h"
#include "data/dataset.h"

#include <QHash>

#include <algorithm>

namespace Orven02 {

namespace {

using namespace ControlLayout;

// Found as 1 or 0: PostgreSQL's EXISTS alone gives a boolean, not a number.
const QString kAnyOrganizationSql
    = QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM tblOrganizations) THEN 1 ELSE 0 END AS fFound");

// A query that looks for one row of the organization, and the alarm shown when it finds none.
struct DirectoryCheck {
    QString sql;
    QString message;
};

const QList<DirectoryCheck> kDirectoryChecks{
    {QStringLiteral(
         "SELECT CASE WHEN EXISTS (SELECT 1 FROM tblDivisions WHERE divOrgID = ?1) THEN 1 ELSE 0 END AS fFound"),
     QStringLiteral("Не заполнен справочник \"Подразделения\".")},
    {QStringLiteral(
         "SELECT CASE WHEN EXISTS (SELECT 1 FROM tblPersons WHERE perOrgID = ?1) THEN 1 ELSE 0 END AS fFound"),
     QStringLiteral("Не заполнен справочник \"Сотрудники\".")},
    {QStringLiteral(
         "SELECT CASE WHEN EXISTS (SELECT 1 FROM tblProtocols WHERE prtOrgID = ?1) THEN 1 ELSE 0 END AS fFound"),
     QStringLiteral("Не заполнен справочник \"Протоколы\".")},
};

// Documents by owner name; the key keeps one owner's documents in a fixed order.
const QString kDocumentsSql = QStringLiteral("SELECT licPersID, ") + Conventions::kPersonFullNameSql
                              + QStringLiteral(", licNumDoc, licTypeDoc, licDateValid "
                                               "FROM tblLicences JOIN tblPersons ON perID = licPersID "
                                               "WHERE licOrgID = ?1 ORDER BY perFIO, licID");

const QString kPersonDivisionsSql = QStringLiteral("SELECT perID, perDivisionID FROM tblPersons WHERE perOrgID = ?1");

// 01.01.1900: a document valid without time limit.
constexpr qint64 kNoExpiryDay = 2;

// The query must name its result fFound and give one row; the CASE form does so even when the
// table searched is empty.
bool exists(TSqlite3Dataset &ds, const QString &sql, const QVariantList &params = {})
{
    ds.setSQL(sql, params);
    ds.open();
    const bool found = ds.fieldByName(QStringLiteral("fFound")).asInteger() != 0;
    ds.close();
    return found;
}

// Goes person by person and, within a person, instruction by instruction, so the messages follow
// the order of the grid. Date columns stand two apart: instruction k is in column FirstDateCol + 2
// * k, and the same k is its index in periods and titles.
void addControlMessages(SystemMessageList &list, const ControlGridCells &grid, const QDateTime &now)
{
    if (grid.rows <= FirstPersonRow || grid.cols < FirstDateCol)
        return;
    QList<qint64> periods;
    for (int col = FirstDateCol; col < grid.cols; col += 2) {
        // Text that is not a number reads as 0, and a period of 0 gives no deadline below.
        periods << grid.cell(col, ServiceRow).toLongLong();
        // Appended in step with periods, so that k fits both; message.instruction relies on it
        // later.
        list.titles << grid.cell(col, 0).replace(QLatin1String("\r\n"), QLatin1String(" "));
    }
    const auto daysLeft = [&](int k, int row) -> std::optional<qint64> {
        const int col = FirstDateCol + 2 * k;
        if (grid.daysLeft)
            return grid.daysLeft(col, row);
        // Without a daysLeft function the cell's text must be a readable date, otherwise the cell
        // gives no deadline message.
        const std::optional<qint64> day = Deadline::dayNumberFromText(grid.cell(col, row));
        if (periods.at(k) == 0 || !day)
            return std::nullopt;
        return Deadline::daysLeft(periods.at(k), *day, now);
    };
    const auto neverPassed = [&](int k, int row) {
        const int col = FirstDateCol + 2 * k;
        return grid.neverPassed ? grid.neverPassed(col, row) : grid.cell(col, row) == kNeverPassedText;
    };
    for (int row = FirstPersonRow; row < grid.rows; ++row) {
        for (int k = 0; k < periods.size(); ++k) {
            // Tested before the deadline, so that one cell gives at most one message.
            if (neverPassed(k, row)) {
                list.messages.append({SystemMessageKind::Alarm, MessageTopic::NeverPassed, grid.cell(1, row),
                                      grid.cell(PersonIdCol, row).toLongLong(), 0, k});
                continue;
            }
            const std::optional<qint64> days = daysLeft(k, row);
            if (!days || Deadline::urgencyOf(*days) == Deadline::Urgency::Normal)
                continue;
            const qint64 left = *days;
            // The day of the deadline itself is not overdue: -1 gives a red Overdue message, 0 a
            // blue DueSoon one.
            const bool overdue = left < 0;
            list.messages.append({overdue ? SystemMessageKind::Alarm : SystemMessageKind::Notice,
                                  overdue ? MessageTopic::Overdue : MessageTopic::DueSoon, grid.cell(1, row),
                                  grid.cell(PersonIdCol, row).toLongLong(), 0, k, left});
        }
    }
}

// A left of -3 ends in "просрочена!", 0 in "сегодня!" and 5 in "через 5 дн.".
QString deadlineText(const QString &name, const QString &title, qint64 left)
{
    const QString when = left < 0    ? QStringLiteral(" просрочена!")
                         : left == 0 ? QStringLiteral("сегодня!")
                                     : QStringLiteral("через %1 дн.").arg(left);
    return name + QStringLiteral(", проверка знаний по \"") + title + QStringLiteral("\" ") + when;
}

QString neverPassedText(const QString &name, const QString &title)
{
    return name + QStringLiteral(", не проходил(а) \"") + title + QStringLiteral("\"");
}

// Unlike the instruction messages these carry their whole text, and instruction keeps its default
// of -1, by which text() knows to return it unchanged.
void addDocumentMessages(QList<SystemMessage> &messages, TSqlite3Dataset &ds, qint64 organizationId, QDate today)
{
    ds.setSQL(kDocumentsSql, {organizationId});
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) {
        // An empty or unreadable date tells nothing about expiry.
        const std::optional<qint64> expiry =
            Deadline::dayNumberFromText(ds.fieldByName(QStringLiteral("licDateValid")).asString());
        // Without the second test a document with no time limit would count as expired since 1900.
        if (!expiry || *expiry == kNoExpiryDay)
            continue;
        // Whole days between two day numbers: a document valid until tomorrow gives 1, until today
        // 0, until yesterday -1.
        const qint64 days = *expiry - Conventions::dayNumberFromDate(today);
        const Deadline::Urgency urgency = Deadline::urgencyOf(days);
        if (urgency == Deadline::Urgency::Normal)
            continue;
        QString text = ds.fieldByName(QStringLiteral("perFIO")).asString() + QStringLiteral(", удостоверение \"")
                       + ds.fieldByName(QStringLiteral("licTypeDoc")).asString() + QStringLiteral("\" № ")
                       + ds.fieldByName(QStringLiteral("licNumDoc")).asString();
        if (days < 0)
            text += QStringLiteral(", срок истёк!");
        else if (days == 0)
            text += QStringLiteral(", истекает срок сегодня!");
        else
            text += QStringLiteral(", истекает срок ") + Conventions::textFromDayNumber(*expiry);
        // The kind follows the urgency and not the sign of days, as it does for instructions, so a
        // document that is still valid can already be an Alarm.
        const SystemMessageKind kind =
            urgency == Deadline::Urgency::Urgent ? SystemMessageKind::Alarm : SystemMessageKind::Notice;
        messages.append({kind, MessageTopic::Document, text, ds.fieldByName(QStringLiteral("licPersID")).asInteger()});
    }
    ds.close();
}

// Each message about a person belongs to the person's division.
void assignDivisions(QList<SystemMessage> &messages, TSqlite3Dataset &ds, qint64 organizationId)
{
    // With no message about a person there is nothing to look up, and reading all persons of the
    // organization is spared.
    if (std::none_of(messages.cbegin(), messages.cend(), [](const SystemMessage &m) { return m.personId != 0; }))
        return;
    QHash<qint64, qint64> divisionOf;
    ds.setSQL(kPersonDivisionsSql, {organizationId});
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
        divisionOf.insert(ds.fieldByName(QStringLiteral("perID")).asInteger(),
                          ds.fieldByName(QStringLiteral("perDivisionID")).asInteger());
    ds.close();
    // A person id missing from the hash gives 0, which stands for no division.
    for (SystemMessage &message : messages)
        message.divisionId = divisionOf.value(message.personId);
}

} // namespace

// The functions hold a pointer to the table but a copy of now, so every cell of one list is
// measured from the same moment.
ControlGridCells controlGridCells(const ControlTable &table, const QDateTime &now)
{
    const ControlTable *cells = &table;
    return {table.cols(), table.rows(), [cells](int col, int row) { return cells->text(col, row); },
            [cells, now](int col, int row) { return cells->daysLeft(col, row, now); },
            [cells, now](int col, int row) {
                // Under any other rule the answer is false, and the table yields no NeverPassed
                // messages.
                return cells->rule() == RequirementRule::ByProfession
                    && cells->stateAt(col, row, now) == CellState::NeverPassed;
            }};
}

// The index must lie within messages. For an instruction message message.text is only the person's
// name, and the title comes from titles, so the two lists must stay together.
QString SystemMessageList::text(qsizetype index) const
{
    const SystemMessage &message = messages.at(index);
    if (message.instruction < 0)
        return message.text;
    const QString &title = titles.at(message.instruction);
    return message.topic == MessageTopic::NeverPassed ? neverPassedText(message.text, title)
                                                      : deadlineText(message.text, title, message.daysLeft);
}

SystemMessageList collectSystemMessages(const QString &databasePath, qint64 organizationId,
                                        const ControlGridCells &control, const QDateTime &now)
{
    SystemMessageList list;
    QList<SystemMessage> &messages = list.messages;
    TSqlite3Dataset ds;
    ds.setFileName(databasePath);
    if (!exists(ds, kAnyOrganizationSql))
        messages.append({SystemMessageKind::Alarm, MessageTopic::Directory,
                         QStringLiteral("Не заполнен справочник \"Организации\".")});
    // The checks below all need an organization id. The list ends here with this notice, which
    // follows the alarm above if there are no organizations at all.
    if (organizationId == 0) {
        messages.append({SystemMessageKind::Notice, MessageTopic::Status, QStringLiteral("Не выбрана текущая организация.")});
        return list;
    }
    // Every empty directory gives its own message; one found empty does not stop the rest.
    for (const DirectoryCheck &check : kDirectoryChecks)
        if (!exists(ds, check.sql, {organizationId}))
            messages.append({SystemMessageKind::Alarm, MessageTopic::Directory, check.message});
    addControlMessages(list, control, now);
    addDocumentMessages(messages, ds, organizationId, now.date());
    // Comes after all messages about persons have been added, since it changes only those already
    // in the list.
    assignDivisions(messages, ds, organizationId);
    // Added only to an empty list, so the green line never stands beside another message.
    if (messages.isEmpty())
        messages.append({SystemMessageKind::AllClear, MessageTopic::Status, QStringLiteral("Нет системных сообщений.")});
    return list;
}

// Takes the number of a SystemMessageKind as text, the form the grid stores; any other text gives
// a default QColor, whose isValid() is false.
QColor messageColour(const QString &storedKind)
{
    if (storedKind == QLatin1String("0"))
        return QColor(0, 128, 0);
    if (storedKind == QLatin1String("1"))
        return QColor(255, 0, 0);
    if (storedKind == QLatin1String("2"))
        return QColor(0, 0, 255);
    return {};
}

} // namespace Orven02
