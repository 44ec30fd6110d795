/*
 * Fills the printed journal's template from a journal already built. The template is chosen by the
 * journal's kind and cut into the part before the repeated row, the row itself and the part after.
 * The first part gets the journal's own values, the row is filled anew for each person, and the
 * last part goes out as it is. The pieces must be output in this order.
 */
#include "briefingjournalreport.h"

#include "output/htmlreport.h"

#include "data/conventions.h"

namespace Orven02 {

using namespace HtmlReport;

QList<QByteArray> journalPieces(const QString &appPath, const Journal &journal)
{
    const QString name = journal.kind == JournalKind::Intro ? QStringLiteral("journal_intro.html")
                                                            : QStringLiteral("journal_workplace.html");
    const QByteArray page = readTemplate(appPath, name);
    const PageEncoding encoding(page);
    const RepeatedRow row = cutRepeatedRow(page, "row", name);

    // $Division occurs with two meanings: here it is the division chosen for the journal, empty
    // when none was, and in the repeated row it is the person's. Filling the parts separately
    // keeps them apart.
    QList<QByteArray> pieces{
        replacePlaceholders(row.before,
                            {{"$Organization", encoding.encodeEscaped(journal.organization)},
                             {"$Division", encoding.encodeEscaped(journal.division)},
                             {"$Started", encoding.encode(Conventions::textFromDate(journal.from))},
                             {"$Ended", encoding.encode(Conventions::textFromDate(journal.to))}})};
    for (const JournalRow &person : journal.rows)
        pieces << replacePlaceholders(row.row,
                                      {{"$Date", encoding.encode(Conventions::textFromDate(person.date))},
                                       {"$Name", encoding.encodeEscaped(person.name)},
                                       {"$BirthYear", encoding.encode(person.birthYear)},
                                       {"$Profession", encoding.encodeEscaped(person.profession)},
                                       {"$Division", encoding.encodeEscaped(person.division)},
                                       {"$Briefing", encoding.encode(person.briefing)},
                                       {"$Reason", encoding.encodeEscaped(person.reason)},
                                       {"$Instructor", encoding.encodeEscaped(person.instructor)}});
    // A journal without rows still gives two pieces, the parts before and after, and so prints an
    // empty form.
    pieces << row.after;
    return pieces;
}

} // namespace Orven02
