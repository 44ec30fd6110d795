/*
 * Collects one organization's messages from its database and its control grid, keeping indexes and
 * numbers from which each deadline's text is put together when asked for. collect runs the steps
 * in a fixed order: the directories, the documents into a list of their own, the control cells,
 * then the documents appended after them. The cells come through TableDeadlines or TextDeadlines,
 * two readers with the same members, so one template serves both. Divisions are filled in near the
 * end, since they need the list of subjects with all the persons in it.
 */
#include "messagelist.h"

#include "controltable.h"
#include "deadline.h"

#include "data/conventions.h"
#include "data/dataset.h"

#include <QHash>

#include <algorithm>

namespace Orven02 {

// Two one-byte enums, two bytes of padding and three four-byte integers make the 16; another
// one-byte field fits only beside the enums, and a fourth integer would break the limit.
static_assert(sizeof(SystemMessage) == 16, "a million messages in 16 MB");

namespace {

using namespace ControlLayout;

// Whether each directory holds anything, as 1 or 0 (PostgreSQL's EXISTS
// alone gives a boolean, not a number), in one statement: a server answers
// all in one round trip.
const QString kDirectoriesFoundSql = QStringLiteral(
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM tblOrganizations) THEN 1 ELSE 0 END AS fOrganizations, "
    "CASE WHEN EXISTS (SELECT 1 FROM tblDivisions WHERE divOrgID = ?1) THEN 1 ELSE 0 END AS fDivisions, "
    "CASE WHEN EXISTS (SELECT 1 FROM tblPersons WHERE perOrgID = ?1) THEN 1 ELSE 0 END AS fPersons, "
    "CASE WHEN EXISTS (SELECT 1 FROM tblProtocols WHERE prtOrgID = ?1) THEN 1 ELSE 0 END AS fProtocols");

struct DirectoryCheck {
    QString field;
    QString message;
};

// Messages come out in this order. Organizations are checked apart, as that check also counts when
// no organization is chosen.
const QList<DirectoryCheck> kDirectoryChecks{
    {QStringLiteral("fDivisions"), QStringLiteral("Не заполнен справочник \"Подразделения\".")},
    {QStringLiteral("fPersons"), QStringLiteral("Не заполнен справочник \"Сотрудники\".")},
    {QStringLiteral("fProtocols"), QStringLiteral("Не заполнен справочник \"Протоколы\".")},
};

// Documents by owner name; the key keeps one owner's documents in a fixed order.
const QString kDocumentsSql = QStringLiteral("SELECT licPersID, ") + Conventions::kPersonFullNameSql
                              + QStringLiteral(", licNumDoc, licTypeDoc, licDateValid "
                                               "FROM tblLicences JOIN tblPersons ON perID = licPersID "
                                               "WHERE licOrgID = ?1 ORDER BY perFIO, licID");

const QString kPersonDivisionsSql = QStringLiteral("SELECT perID, perDivisionID FROM tblPersons WHERE perOrgID = ?1");

// 01.01.1900: a document valid without time limit.
constexpr qint64 kNoExpiryDay = 2;

// What a date cell tells the messages.
struct Standing {
    bool neverPassed = false;
    std::optional<qint64> daysLeft;
};

// The control table read through its values, cell by cell without a text.
class TableDeadlines {
public:
    TableDeadlines(const ControlTable &table, const QDateTime &now) : m_table(table), m_now(now) {}

    int persons() const { return int(m_table.persons().size()); }
    int instructions() const { return int(m_table.instructions().size()); }
    QString title(int instruction) const { return m_table.text(FirstDateCol + 2 * instruction, 0); }
    QString name(int person) const { return m_table.persons().at(person).name; }
    qint64 personId(int person) const { return m_table.persons().at(person).id; }
    Standing standing(int instruction, int person) const
    {
        // An empty Standing makes no message, so a cell the instruction does not require is passed
        // over even when it holds a pass.
        if (!m_table.isRequired(instruction, person))
            return {};
        const ControlTable::Pass &pass = m_table.passAt(instruction, person);
        // Without a protocol the person never passed the instruction, which is worth a message
        // only under ByProfession; under Everyone the cell stays silent.
        if (pass.protocolId == 0)
            return {m_table.rule() == RequirementRule::ByProfession, std::nullopt};
        const qint64 period = m_table.instructions().at(instruction).period;
        if (period == 0 || !pass.hasDay())
            return {};
        return {false, Deadline::daysLeft(period, pass.day, m_now)};
    }

private:
    // Both are references: the table and the time must outlive the reader, which here lives only
    // for the call to collect.
    const ControlTable &m_table;
    const QDateTime &m_now;
};

// The control grid read back from its texts.
class TextDeadlines {
public:
    TextDeadlines(const ControlGridTexts &grid, const QDateTime &now) : m_grid(grid), m_now(now)
    {
        // Date columns lie two apart, so instruction k sits in FirstDateCol + 2 * k and its period
        // at index k here. Text that is no number gives 0, which standing takes for no period.
        for (int col = FirstDateCol; col < grid.cols; col += 2)
            m_periods << grid.cell(col, ServiceRow).toLongLong();
    }

    // A grid with fewer rows than FirstPersonRow has no persons rather than a negative number of
    // them.
    int persons() const { return std::max(0, m_grid.rows - FirstPersonRow); }
    int instructions() const { return int(m_periods.size()); }
    QString title(int instruction) const { return m_grid.cell(dateCol(instruction), 0); }
    QString name(int person) const { return m_grid.cell(1, FirstPersonRow + person); }
    qint64 personId(int person) const { return m_grid.cell(PersonIdCol, FirstPersonRow + person).toLongLong(); }
    Standing standing(int instruction, int person) const
    {
        const QString text = m_grid.cell(dateCol(instruction), FirstPersonRow + person);
        if (text == kNeverPassedText)
            return {true, std::nullopt};
        const std::optional<qint64> day = Deadline::dayNumberFromText(text);
        const qint64 period = m_periods.at(instruction);
        if (period == 0 || !day)
            return {};
        return {false, Deadline::daysLeft(period, *day, m_now)};
    }

private:
    static int dateCol(int instruction) { return FirstDateCol + 2 * instruction; }

    const ControlGridTexts &m_grid;
    const QDateTime &m_now;
    QList<qint64> m_periods;
};

// The message a date cell makes, if any.
std::optional<SystemMessage> deadlineMessage(const Standing &standing, int instruction)
{
    // The subject stays 0 here; addControlMessages sets it once it knows the person's index.
    if (standing.neverPassed)
        return SystemMessage{SystemMessageKind::Alarm, MessageTopic::NeverPassed, 0, instruction};
    if (!standing.daysLeft || Deadline::urgencyOf(*standing.daysLeft) == Deadline::Urgency::Normal)
        return std::nullopt;
    // Past this point a count of -3 gives Overdue as an Alarm, while 0 or more gives DueSoon as a
    // Notice.
    const bool overdue = *standing.daysLeft < 0;
    return SystemMessage{overdue ? SystemMessageKind::Alarm : SystemMessageKind::Notice,
                         overdue ? MessageTopic::Overdue : MessageTopic::DueSoon, 0, instruction,
                         qint32(*standing.daysLeft)};
}

// Person by person, each person's instructions in the table's order. The
// cells are walked twice, to count and then to fill: a million messages
// are reserved once, with room for the later ones, instead of copied as
// the list grows.
template<typename Deadlines>
void addControlMessages(SystemMessageList &list, const Deadlines &control, std::size_t later)
{
    const int persons = control.persons();
    const int instructions = control.instructions();
    if (persons == 0 || instructions == 0)
        return;
    // Every title goes in, even one without messages, so that a message's instruction number is
    // also its index in titles; this needs titles empty at the start.
    for (int k = 0; k < instructions; ++k)
        list.titles << control.title(k).replace(QLatin1String("\r\n"), QLatin1String(" "));
    std::size_t count = 0;
    // Counting uses the same test as filling, so the reserve matches what is pushed.
    for (int person = 0; person < persons; ++person)
        for (int k = 0; k < instructions; ++k)
            count += deadlineMessage(control.standing(k, person), k) ? 1 : 0;
    list.messages.reserve(list.messages.size() + count + later);
    for (int person = 0; person < persons; ++person) {
        // The index this person's subject will get if a cell makes a message. With 5 subjects in
        // the list it is 5, and all of the person's deadlines share it; a person without messages
        // adds none.
        const qint32 subject = qint32(list.subjects.size());
        bool named = false;
        for (int k = 0; k < instructions; ++k) {
            std::optional<SystemMessage> message = deadlineMessage(control.standing(k, person), k);
            if (!message)
                continue;
            if (!named)
                list.subjects.append({control.name(person), control.personId(person)});
            named = true;
            message->subject = subject;
            list.messages.push_back(*message);
        }
    }
}

QString deadlineText(const QString &name, const QString &title, qint64 left)
{
    // The day count picks the ending: below 0 is overdue, 0 is today, and 3 gives "через 3 дн.".
    const QString when = left < 0    ? QStringLiteral(" просрочена!")
                         : left == 0 ? QStringLiteral("сегодня!")
                                     : QStringLiteral("через %1 дн.").arg(left);
    return name + QStringLiteral(", проверка знаний по \"") + title + QStringLiteral("\" ") + when;
}

QString neverPassedText(const QString &name, const QString &title)
{
    return name + QStringLiteral(", не проходил(а) \"") + title + QStringLiteral("\"");
}

void addDocumentMessages(SystemMessageList &list, TSqlite3Dataset &ds, qint64 organizationId, QDate today)
{
    ds.setSQL(kDocumentsSql, {organizationId});
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) {
        // An empty or unreadable date tells nothing about expiry.
        const std::optional<qint64> expiry =
            Deadline::dayNumberFromText(ds.fieldByName(QStringLiteral("licDateValid")).asString());
        if (!expiry || *expiry == kNoExpiryDay)
            continue;
        // Both are day numbers, so a document that expires on day 45010 has 10 days left on day
        // 45000 and -1 on day 45011.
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
        // The kind follows the urgency and not the sign of days as for instructions, so a document
        // that is still valid can be an Alarm.
        const SystemMessageKind kind =
            urgency == Deadline::Urgency::Urgent ? SystemMessageKind::Alarm : SystemMessageKind::Notice;
        list.add(kind, MessageTopic::Document, text, ds.fieldByName(QStringLiteral("licPersID")).asInteger());
    }
    ds.close();
}

// Each message about a person belongs to the person's division.
void assignDivisions(QList<MessageSubject> &subjects, TSqlite3Dataset &ds, qint64 organizationId)
{
    if (std::none_of(subjects.cbegin(), subjects.cend(), [](const MessageSubject &s) { return s.personId != 0; }))
        return;
    QHash<qint64, qint64> divisionOf;
    ds.setSQL(kPersonDivisionsSql, {organizationId});
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
        divisionOf.insert(ds.fieldByName(QStringLiteral("perID")).asInteger(),
                          ds.fieldByName(QStringLiteral("perDivisionID")).asInteger());
    ds.close();
    // QHash::value gives 0 for a person id the query did not return, which reads as no division.
    for (MessageSubject &subject : subjects)
        subject.divisionId = divisionOf.value(subject.personId);
}

template<typename Deadlines>
SystemMessageList collect(const QString &databasePath, qint64 organizationId, const Deadlines &control,
                          const QDateTime &now)
{
    SystemMessageList list;
    TSqlite3Dataset ds;
    ds.setFileName(databasePath);
    ds.setSQL(kDirectoriesFoundSql, {organizationId});
    ds.open();
    // Reads the open result's current row, so every check comes before the close below.
    const auto found = [&ds](const QString &field) { return ds.fieldByName(field).asInteger() != 0; };
    if (!found(QStringLiteral("fOrganizations")))
        list.add(SystemMessageKind::Alarm, MessageTopic::Directory,
                 QStringLiteral("Не заполнен справочник \"Организации\"."));
    // Without an organization the rest has nothing to look at: the list ends with this notice,
    // after the organizations alarm if there is one.
    if (organizationId == 0) {
        list.add(SystemMessageKind::Notice, MessageTopic::Status, QStringLiteral("Не выбрана текущая организация."));
        return list;
    }
    for (const DirectoryCheck &check : kDirectoryChecks)
        if (!found(check.field))
            list.add(SystemMessageKind::Alarm, MessageTopic::Directory, check.message);
    ds.close();
    // Kept apart so that their number is known when addControlMessages reserves room, though they
    // come after the control messages in the list.
    SystemMessageList documents;
    addDocumentMessages(documents, ds, organizationId, now.date());
    addControlMessages(list, control, documents.messages.size());
    // Each is added anew, which gives its subject an index in this list; the one it had in
    // documents would point elsewhere.
    for (qsizetype i = 0; i < documents.size(); ++i)
        list.add(documents.messages[std::size_t(i)].kind, MessageTopic::Document, documents.text(i),
                 documents.personId(i));
    assignDivisions(list.subjects, ds, organizationId);
    if (list.messages.empty())
        list.add(SystemMessageKind::AllClear, MessageTopic::Status, QStringLiteral("Нет системных сообщений."));
    return list;
}

} // namespace

// index must lie between 0 and size() - 1. A message from add has instruction -1 and its subject
// is the whole text; a deadline's subject is the person's name, joined here with the title.
QString SystemMessageList::text(qsizetype index) const
{
    const SystemMessage &message = messages.at(std::size_t(index));
    const QString &subject = subjects.at(message.subject).text;
    if (message.instruction < 0)
        return subject;
    const QString &title = titles.at(message.instruction);
    return message.topic == MessageTopic::NeverPassed ? neverPassedText(subject, title)
                                                      : deadlineText(subject, title, message.daysLeft);
}

void SystemMessageList::add(SystemMessageKind kind, MessageTopic topic, const QString &text, qint64 personId)
{
    // The size before the append is the index the new subject gets, so the message must be pushed
    // first.
    messages.push_back({kind, topic, qint32(subjects.size())});
    subjects.append({text, personId});
}

SystemMessageList collectSystemMessages(const QString &databasePath, qint64 organizationId,
                                        const ControlTable &control, const QDateTime &now)
{
    return collect(databasePath, organizationId, TableDeadlines(control, now), now);
}

SystemMessageList collectSystemMessages(const QString &databasePath, qint64 organizationId,
                                        const ControlGridTexts &control, const QDateTime &now)
{
    return collect(databasePath, organizationId, TextDeadlines(control, now), now);
}

// Compares with SystemMessageKind's values as text: 0 is green, 1 red and 2 blue, so the numbers
// there and here must change together.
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
