/*
 * Turns a training card into the byte pieces of a printable page. The template is cut at its marks
 * into a head, an instruction row, a middle part, a document row and a tail; the two rows are
 * filled once per item, the other parts appear once. Values are converted to the encoding detected
 * from the template before they are inserted, so the pieces fit together as one page.
 */
#include "trainingcardreport.h"

#include "data/apperror.h"
#include "data/conventions.h"
#include "output/htmlreport.h"

namespace Orven02 {

namespace {

using namespace HtmlReport;

const QString kTemplate = QStringLiteral("training_card.html");

// The template around a row that repeats: the row stands between the lines
// <!--name--> and <!--/name-->.
struct RepeatedRow {
    QByteArray before;
    QByteArray row;
    QByteArray after;
};

// Removes one line break at most: "a\r\n\r\n" becomes "a\r\n". A bare "\n" stays.
QByteArray withoutLastLineBreak(QByteArray text)
{
    if (text.endsWith("\r\n"))
        text.chop(2);
    return text;
}

RepeatedRow cutRow(const QByteArray &page, const QByteArray &name)
{
    // The line break belongs to the mark, so a template saved with bare "\n" endings, or with a
    // space after the mark, ends in the error below.
    const QByteArray opening = "<!--" + name + "-->\r\n";
    const QByteArray closing = "<!--/" + name + "-->\r\n";
    const qsizetype start = page.indexOf(opening);
    // Searching from the opening mark skips a closing mark that stands earlier. When start is -1,
    // the test below rejects the page whatever this search returns.
    const qsizetype end = page.indexOf(closing, start);
    if (start < 0 || end < 0)
        throw AppError(QStringLiteral("В шаблоне \"%1\" нет строки %2").arg(kTemplate, QString::fromLatin1(name)));
    const qsizetype rowStart = start + opening.size();
    // For the name x, "A\r\n<!--x-->\r\nB\r\n<!--/x-->\r\nC" gives A before, B as the row and C
    // after.
    return {withoutLastLineBreak(page.left(start)), withoutLastLineBreak(page.mid(rowStart, end - rowStart)),
            withoutLastLineBreak(page.mid(end + closing.size()))};
}

} // namespace

QList<QByteArray> trainingCardPieces(const QString &appPath, const TrainingCard &card,
                                     const TOrganization &organization, QDate printed)
{
    const QByteArray page = readTemplate(appPath, kTemplate);
    const PageEncoding encoding(page);
    const RepeatedRow instructionRow = cutRow(page, "instruction");
    // Cut from what follows the instruction row, so the template must keep the instruction block
    // ahead of the document block; the reverse order throws.
    const RepeatedRow documentRow = cutRow(instructionRow.after, "document");

    // These placeholders are filled only in the part above the instruction row; repeated further
    // down they would be printed as they stand.
    QList<QByteArray> pieces{replacePlaceholders(instructionRow.before,
                                                 {{"$Organization", encoding.encodeEscaped(card.organization)},
                                                  {"$PersonName", encoding.encodeEscaped(card.name)},
                                                  {"$PersonNumber", encoding.encodeEscaped(card.number)},
                                                  {"$Profession", encoding.encodeEscaped(card.profession)},
                                                  {"$Division", encoding.encodeEscaped(card.division)}})};
    int number = 0;
    for (const TrainingCardRow &row : card.instructions)
        pieces << replacePlaceholders(instructionRow.row,
                                      {{"$Row", QByteArray::number(++number)},
                                       {"$Instruction", encoding.encodeEscaped(row.instruction)},
                                       {"$Period", encoding.encode(row.period)},
                                       {"$PassDate", encoding.encode(row.passDate)},
                                       {"$Protocol", encoding.encodeEscaped(row.protocolNumber)},
                                       {"$NextDate", encoding.encode(row.nextDate)},
                                       {"$State", encoding.encode(row.stateText)}});
    // Goes out unchanged, so a placeholder put between the two lists would not be replaced. A
    // person without documents still gets this part, with no rows after it.
    pieces << documentRow.before;
    // The documents are numbered from 1 again.
    number = 0;
    for (const TrainingCardDocument &document : card.documents)
        pieces << replacePlaceholders(documentRow.row,
                                      {{"$Row", QByteArray::number(++number)},
                                       {"$DocType", encoding.encodeEscaped(document.type)},
                                       {"$DocNumber", encoding.encodeEscaped(document.number)},
                                       {"$DocIssued", encoding.encodeEscaped(document.issued)},
                                       {"$DocUntil", encoding.encodeEscaped(document.validUntil)},
                                       {"$DocValidity", encoding.encode(document.validity)}});
    // The tail carries the signature of the organization passed in, which is separate from the
    // person's organization printed in the head.
    pieces << replacePlaceholders(documentRow.after,
                                  {{"$PrintDate", encoding.encode(Conventions::textFromDate(printed))},
                                   {"$RespPosition", encoding.encodeEscaped(organization.ResponsPosition)},
                                   {"$RespName", encoding.encodeEscaped(organization.ResponsName)}});
    return pieces;
}

} // namespace Orven02
