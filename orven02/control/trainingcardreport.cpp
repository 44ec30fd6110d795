/*
 * Fills an HTML template with a training card and returns the page as byte pieces in page order.
 * The template is cut around two repeated rows, one for instructions and one for documents, and
 * each row is filled once per list entry. The pieces form the whole page only when written out in
 * the order returned.
 */
#include "trainingcardreport.h"

#include "data/conventions.h"
#include "output/htmlreport.h"

namespace Orven02 {

namespace {

using namespace HtmlReport;

const QString kTemplate = QStringLiteral("training_card.html");

} // namespace

QList<QByteArray> trainingCardPieces(const QString &appPath, const TrainingCard &card,
                                     const TOrganization &organization, QDate printed)
{
    const QByteArray page = readTemplate(appPath, kTemplate);
    // Made from the template's own bytes; all card text goes through it so that what is inserted
    // matches the page's encoding.
    const PageEncoding encoding(page);
    const RepeatedRow instructionRow = cutRepeatedRow(page, "instruction", kTemplate);
    // The search starts after the instruction row, so the template must hold the instruction row
    // first and the document row second.
    const RepeatedRow documentRow = cutRepeatedRow(instructionRow.after, "document", kTemplate);

    // These names are replaced only in the part before the instruction row; the same placeholder
    // further down the template would stay as written.
    QList<QByteArray> pieces{replacePlaceholders(instructionRow.before,
                                                 {{"$Organization", encoding.encodeEscaped(card.organization)},
                                                  {"$PersonName", encoding.encodeEscaped(card.name)},
                                                  {"$PersonNumber", encoding.encodeEscaped(card.number)},
                                                  {"$Profession", encoding.encodeEscaped(card.profession)},
                                                  {"$Division", encoding.encodeEscaped(card.division)}})};
    int number = 0;
    // Free text is escaped so that a character such as "<" cannot break the markup. The period,
    // dates and state are composed by the card code and are only encoded. An empty list adds no
    // pieces, leaving the table without rows.
    for (const TrainingCardRow &row : card.instructions)
        pieces << replacePlaceholders(instructionRow.row,
                                      {{"$Row", QByteArray::number(++number)},
                                       {"$Instruction", encoding.encodeEscaped(row.instruction)},
                                       {"$Period", encoding.encode(row.period)},
                                       {"$PassDate", encoding.encode(row.passDate)},
                                       {"$Protocol", encoding.encodeEscaped(row.protocolNumber)},
                                       {"$NextDate", encoding.encode(row.nextDate)},
                                       {"$State", encoding.encode(row.stateText)}});
    // The stretch between the two rows goes out unchanged, so a placeholder put there would be
    // printed literally.
    pieces << documentRow.before;
    // Document rows are numbered from 1 again, since the counter is raised before use.
    number = 0;
    for (const TrainingCardDocument &document : card.documents)
        pieces << replacePlaceholders(documentRow.row,
                                      {{"$Row", QByteArray::number(++number)},
                                       {"$DocType", encoding.encodeEscaped(document.type)},
                                       {"$DocNumber", encoding.encodeEscaped(document.number)},
                                       {"$DocIssued", encoding.encodeEscaped(document.issued)},
                                       {"$DocUntil", encoding.encodeEscaped(document.validUntil)},
                                       {"$DocValidity", encoding.encode(document.validity)}});
    // These two fields come from the organization argument while the heading uses the card's own
    // organization name, so the caller must pass the person's organization for both to agree.
    pieces << replacePlaceholders(documentRow.after,
                                  {{"$PrintDate", encoding.encode(Conventions::textFromDate(printed))},
                                   {"$RespPosition", encoding.encodeEscaped(organization.ResponsPosition)},
                                   {"$RespName", encoding.encodeEscaped(organization.ResponsName)}});
    return pieces;
}

} // namespace Orven02
