/*
 * Collects the rows of a briefing journal from done protocols and supplies the journal's title,
 * captions and cell texts. buildJournal checks the period, reads the candidates with one query and
 * sorts them in code: briefingKindOf tells the kind of briefing, journalOf the journal it belongs
 * to, and rows of the other journal or of none are dropped. The table of briefings links the kind
 * codes, the reason words and the printed names. journalColumns and journalRowTexts must stay in
 * step, as a text is matched to its caption by position alone.
 */
#include "briefingjournal.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "data/database.h"
#include "protocolreason.h"
#include "quickinstruction.h"

#include <array>

namespace Orven02 {

namespace {

// One kind of briefing under its three names. The code is plain ASCII and is compared as Latin-1;
// the other two are Cyrillic and have to be read as UTF-8.
struct Briefing {
    const char *code;
    const char *reasonWord; // the protocol editor's reason naming it
    const char *shown; // the workplace journal's "Вид инструктажа"
};

// The codes "intro", "unplanned" and "targeted" are also written out in journalOf and
// buildJournal, so a code changed here must be changed there too.
constexpr std::array<Briefing, 5> kBriefings{{
    {"intro", "Вводный", "вводный"},
    {"primary", "Первичный", "первичный на рабочем месте"},
    {"repeated", "Повторный", "повторный"},
    {"unplanned", "Внеплановый", "внеплановый"},
    {"targeted", "Целевой", "целевой"},
}};

// The pointer leads into the static table and stays valid. An empty or unknown code gives null,
// which callers use as the test for "is a briefing".
const Briefing *briefingOf(const QString &code)
{
    for (const Briefing &briefing : kBriefings)
        if (code == QLatin1String(briefing.code))
            return &briefing;
    return nullptr;
}

QString reasonOf(const QString &storedReason)
{
    // The stored text is unpacked first, and the blanks around the reason are cut so that the
    // comparisons with whole words can match.
    return ProtocolReasons::unpack(storedReason).reason.trimmed();
}

QString firstWord(const QString &text)
{
    // Stops at the first character that is no letter: "Повторный, по графику" gives "Повторный",
    // while a text beginning with a digit or a sign gives an empty word.
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    return text.left(end);
}

bool isReasonWord(const QString &reason)
{
    // The whole reason is compared, not its first word: "Внеплановый" alone is a reason word,
    // "Внеплановый: новый станок" is not and so remains worth printing.
    for (const Briefing &briefing : kBriefings)
        if (reason.compare(QString::fromUtf8(briefing.reasonWord), Qt::CaseInsensitive) == 0)
            return true;
    return reason.compare(QuickInstruction::kReason, Qt::CaseInsensitive) == 0;
}

// The persons examined in the done protocols of the organization's period,
// each with what the journal needs of the person's division and of the
// protocol's first commission member; date order, then the order of entry.
// Made when asked, as the full name's SQL is another file's static text.
QString rowsSql()
{
    // buildJournal reads the columns by number: 0 date, 1 reason, 2 instruction kind, 3 full name,
    // 4 birth day, 5 profession in the protocol, 6 the person's own profession, 7 division, 8
    // first commission member, 9 the division's responsible person. A column put in between shifts
    // the rest. Columns 8 and 9 join name and position with a bar for instructorText. The left
    // join keeps persons without a division, and the text ends in a blank so that further clauses
    // can be appended.
    return QStringLiteral("SELECT prtDate, prtReason, insKind, ") + Conventions::kPersonFullNameSql
        + QStringLiteral(", perBirthDay, itprProf, (SELECT prfTitle FROM tblProfessions WHERE prfID = "
                         "perProfessionID), divTitle, "
                         "(SELECT COALESCE(m.perLastName, '') || ' ' || COALESCE(m.perFirstName, '') || ' ' || "
                         "        COALESCE(m.perMiddleName, '') || '|' || COALESCE(c.itprProf, '') "
                         "   FROM tblItemsProtocols c JOIN tblPersons m ON m.perID = c.itprIDPerson "
                         "  WHERE c.itprIDProtocol = prtID AND c.itprComMember = 1 ORDER BY c.itprID LIMIT 1), "
                         "(SELECT COALESCE(r.perLastName, '') || ' ' || COALESCE(r.perFirstName, '') || ' ' || "
                         "        COALESCE(r.perMiddleName, '') || '|' || "
                         "        COALESCE((SELECT prfTitle FROM tblProfessions WHERE prfID = r.perProfessionID), '') "
                         "   FROM tblPersons r WHERE r.perID = divRespPerson) "
                         "FROM tblProtocols JOIN tblInstructions ON insID = prtInstr "
                         "JOIN tblItemsProtocols ON itprIDProtocol = prtID AND COALESCE(itprComMember, 0) = 0 "
                         "JOIN tblPersons ON perID = itprIDPerson LEFT JOIN tblDivisions ON divID = perDivisionID "
                         "WHERE prtOrgID = ?1 AND prtStatus = ?2 AND prtDate BETWEEN ?3 AND ?4 ");
}

// Parameter 5 exists only when this clause is appended, so its value must be bound under the same
// condition.
const QString kDivisionSql = QStringLiteral("AND perDivisionID = ?5 ");
const QString kOrderSql = QStringLiteral("ORDER BY prtDate, prtID, itprID");

// "Иванов Иван Иванович|мастер" as "Иванов И.И., мастер"; empty for none.
QString instructorText(const QVariant &namePosition)
{
    const QString text = namePosition.toString();
    // The subquery yields NULL when it finds nobody, which arrives here as an empty text.
    if (text.isEmpty())
        return {};
    const QString name = text.section(QLatin1Char('|'), 0, 0).trimmed();
    // Takes everything after the first bar, so a position that itself contains a bar is kept
    // whole.
    const QString position = text.section(QLatin1Char('|'), 1).trimmed();
    const QString shortName = Conventions::ShortFIO(name);
    return position.isEmpty() ? shortName : shortName + QStringLiteral(", ") + position;
}

QString birthYearOf(const QVariant &day)
{
    const qint64 number = day.toLongLong();
    // An absent, zero or negative day number counts as unknown and leaves the cell empty instead
    // of printing a made-up year.
    return day.isNull() || number <= 0 ? QString() : QString::number(Conventions::dateFromDayNumber(number).year());
}

QString textOf(DbConnection &connection, const QString &sql, const QVariantList &values)
{
    DbStatement statement(connection, sql);
    statement.bindAll(values);
    // A query that finds no row gives an empty text, the same as an empty value.
    return statement.step() ? statement.value(0).toString() : QString();
}

} // namespace

QString briefingKindOf(const QString &instructionKind, const QString &storedReason)
{
    // An instruction's own kind decides alone: if it is not a briefing the result is empty, even
    // when the protocol's reason begins with "Повторный".
    if (!instructionKind.isEmpty())
        return briefingOf(instructionKind) ? instructionKind : QString();
    // Without a kind the first word of the reason decides, in any letter case: "повторный, по
    // графику" gives "repeated". An empty word matches no entry.
    const QString word = firstWord(reasonOf(storedReason));
    for (const Briefing &briefing : kBriefings)
        if (word.compare(QString::fromUtf8(briefing.reasonWord), Qt::CaseInsensitive) == 0)
            return QLatin1String(briefing.code);
    return {};
}

std::optional<JournalKind> journalOf(const QString &kindCode)
{
    // Checked first because what is left after "intro" goes to the workplace journal, and an
    // unknown code must not end up there.
    if (!briefingOf(kindCode))
        return std::nullopt;
    return kindCode == QLatin1String("intro") ? JournalKind::Intro : JournalKind::Workplace;
}

QString journalTitle(JournalKind kind)
{
    return kind == JournalKind::Intro ? QStringLiteral("Журнал регистрации вводного инструктажа")
                                      : QStringLiteral("Журнал регистрации инструктажа на рабочем месте");
}

QStringList journalColumns(JournalKind kind)
{
    // The introductory journal has 8 columns and the workplace one 12; journalRowTexts returns the
    // same numbers of texts in the same order.
    if (kind == JournalKind::Intro)
        return {QStringLiteral("Дата"),
                QStringLiteral("Ф.И.О. инструктируемого"),
                QStringLiteral("Год рождения"),
                QStringLiteral("Профессия, должность инструктируемого"),
                QStringLiteral("Наименование структурного подразделения, в которое направляется инструктируемый"),
                QStringLiteral("Ф.И.О., должность инструктирующего"),
                QStringLiteral("Подпись инструктирующего"),
                QStringLiteral("Подпись инструктируемого")};
    return {QStringLiteral("Дата"),
            QStringLiteral("Ф.И.О. инструктируемого"),
            QStringLiteral("Год рождения"),
            QStringLiteral("Профессия, должность инструктируемого"),
            QStringLiteral("Вид инструктажа (первичный на рабочем месте, повторный, внеплановый, целевой)"),
            QStringLiteral("Причина проведения внепланового (целевого) инструктажа"),
            QStringLiteral("Ф.И.О., должность инструктирующего (допускающего)"),
            QStringLiteral("Подпись инструктирующего"),
            QStringLiteral("Подпись инструктируемого"),
            QStringLiteral("Стажировка на рабочем месте: количество смен (с __ по __)"),
            QStringLiteral("Стажировку прошёл (подпись)"),
            QStringLiteral("Знания проверил, допуск к работе произвёл (подпись, дата)")};
}

QStringList journalRowTexts(JournalKind kind, const JournalRow &row)
{
    const QString date = Conventions::textFromDate(row.date);
    if (kind == JournalKind::Intro)
        return {date, row.name, row.birthYear, row.profession, row.division, row.instructor, {}, {}};
    // Seven filled texts and five empty ones make up the 12 workplace columns. The division is not
    // among them; only the introductory journal prints it per person.
    return {date, row.name, row.birthYear, row.profession, row.briefing, row.reason, row.instructor, {}, {}, {},
            {},   {}};
}

Journal buildJournal(const QString &databasePath, const JournalRequest &request)
{
    // Checked before the database is opened. Equal dates pass and give a journal of one day, since
    // BETWEEN includes both ends.
    if (request.to < request.from)
        throw AppError(QStringLiteral("Период журнала кончается (%1) раньше, чем начинается (%2)")
                           .arg(Conventions::textFromDate(request.to), Conventions::textFromDate(request.from)));
    Journal journal{request.kind, {}, {}, request.from, request.to, {}};
    DbConnection connection(databasePath, DbConnection::Access::ReadOnly);
    // An empty full title counts as missing, so the short one is used then as well.
    journal.organization = textOf(
        connection,
        QStringLiteral("SELECT COALESCE(NULLIF(orgLongName, ''), orgShortName) FROM tblOrganizations WHERE orgID = ?1"),
        {request.organizationId});
    if (request.divisionId != 0)
        journal.division = textOf(connection, QStringLiteral("SELECT divTitle FROM tblDivisions WHERE divID = ?1"),
                                  {request.divisionId});

    const bool oneDivision = request.divisionId != 0;
    DbStatement rows(connection, rowsSql() + (oneDivision ? kDivisionSql : QString()) + kOrderSql);
    // The values follow the parameter numbers 1 to 4 of the query; dates are bound as day numbers,
    // the form in which prtDate is read back below.
    QVariantList values{request.organizationId, QuickInstruction::kDoneStatus,
                        Conventions::dayNumberFromDate(request.from), Conventions::dayNumberFromDate(request.to)};
    if (oneDivision)
        values << request.divisionId;
    rows.bindAll(values);
    while (rows.step()) {
        const QString reason = rows.value(1).toString();
        const QString kind = briefingKindOf(rows.value(2).toString(), reason);
        // Comparing an empty optional with a kind gives unequal, so protocols that are no briefing
        // are dropped here too. Past this line briefingOf(kind) cannot be null, which the lookup
        // of the shown name below depends on.
        if (journalOf(kind) != request.kind)
            continue;
        JournalRow row;
        row.date = Conventions::dateFromDayNumber(rows.integer(0));
        // Collapses the doubled blanks that a missing part of the name can leave.
        row.name = rows.value(3).toString().simplified();
        row.birthYear = birthYearOf(rows.value(4));
        row.profession = rows.value(5).toString().isEmpty() ? rows.value(6).toString() : rows.value(5).toString();
        row.division = rows.value(7).toString();
        row.briefing = QString::fromUtf8(briefingOf(kind)->shown);
        const QString told = reasonOf(reason);
        // The reason is printed for these two kinds only, and only when it says more than a reason
        // word: "Внеплановый" leaves the cell empty, "Внеплановый: новый станок" is printed in
        // full.
        if ((kind == QLatin1String("unplanned") || kind == QLatin1String("targeted")) && !isReasonWord(told))
            row.reason = told;
        row.instructor = instructorText(rows.value(8));
        // Without a commission member the division's responsible person stands in; if there is
        // none either, the cell stays empty.
        if (row.instructor.isEmpty())
            row.instructor = instructorText(rows.value(9));
        journal.rows.append(row);
    }
    return journal;
}

} // namespace Orven02
