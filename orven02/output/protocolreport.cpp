/*
 * Builds the printed protocol as three encoded pieces of HTML: a header template with its
 * placeholders filled in, one table row per person, and a closing part. They make a whole page
 * only in that order, because the persons table is opened before the rows and closed after them.
 * protocolPieces checks the dates first, then reads the templates and encodes generated text to
 * match the header template. Whether the commission is empty decides, for both the header and the
 * closing part, between template text and generated blocks.
 */
#include "protocolreport.h"

#include "htmlreport.h"

#include "data/apperror.h"
#include "data/conventions.h"

namespace Orven02 {

using namespace HtmlReport;

namespace {

// The small caption under a name line. Every cell stands inside its row:
// a stray cell breaks the layout of the whole page in the print program.
QString captionRow(const QString &what)
{
    return QStringLiteral("<tr><td></td><td style=\"font-size:x-small\" >(Ф.И.О., %1)</td></tr>").arg(what);
}

// Replaces the parser's error with one that names the field and quotes the rejected text, so the
// user can tell which of the two dates to correct.
QDate checkedDate(const QString &text, const QString &what)
{
    try {
        return Conventions::dateFromText(text);
    } catch (const AppError &) {
        throw AppError(QStringLiteral("%1 не заполнена или заполнена неверно: \"%2\"").arg(what, text));
    }
}

QString orderDateText(const ProtocolPrintData &data)
{
    if (Conventions::isBlankDate(data.orderDate))
        return QStringLiteral("от «_____» __________________&nbsp; &nbsp;20_______&nbsp;г.&nbsp;&nbsp;№ &nbsp; "
                              "____________");
    const QDate order = checkedDate(data.orderDate, QStringLiteral("Дата приказа"));
    return QStringLiteral("от <span class=\"auto-style5\">«%1» %2 %3 г. № %4 </span>")
        .arg(order.toString(QStringLiteral("dd")), genitiveMonth(order.month()),
             order.toString(QStringLiteral("yyyy")), escaped(data.orderNumber));
}

QString memberLine(const ProtocolPrintMember &member)
{
    return escaped(Conventions::ShortFIO(member.name)) + QStringLiteral(", ") + escaped(member.position);
}

// The commission must not be empty, since first() is taken unchecked; protocolPieces calls this
// only when there is someone in it. With three people, the first goes on the chairman's line and
// the loop adds two member lines, each with its caption.
QString commissionBlock(const QList<ProtocolPrintMember> &commission)
{
    QString block = QStringLiteral("<table style=\"width: 100%\">");
    block += QStringLiteral("<tr><td style=\"width: 10%\">председателя:</td><td style=\"text-decoration: "
                            "underline\">")
             + memberLine(commission.first()) + QStringLiteral("</td></tr>");
    block += captionRow(QStringLiteral("должность"));
    block += QStringLiteral("<tr><td>членов:</td><td></td></tr>");
    for (qsizetype i = 1; i < commission.size(); ++i)
        block += QStringLiteral("<tr><td></td><td style=\"text-decoration: underline\">") + memberLine(commission.at(i))
                 + QStringLiteral("</td></tr>") + captionRow(QStringLiteral("должность"));
    return block + QStringLiteral("</table>");
}

// Ends the table row but does not begin it: the caller has to write the opening tr and the first
// cell.
QString signatureLine(const ProtocolPrintMember &member)
{
    return QStringLiteral("<td>_________________________________(") + escaped(Conventions::ShortFIO(member.name))
           + QStringLiteral(")</td></tr>");
}

// Also closes body and html, because this block stands in place of the footer template. Like
// commissionBlock, it needs at least a chairman.
QString signatureBlock(const QList<ProtocolPrintMember> &commission)
{
    // The persons table is closed first: the block stands under it.
    QString block = QStringLiteral("</tbody></table><table style=\"width: 100%\">");
    block += QStringLiteral("<tr><td style=\"width: 15%\">Председатель комиссии</td>") + signatureLine(commission.first());
    block += captionRow(QStringLiteral("подпись"));
    block += QStringLiteral("<tr><td>Члены комиссии:</td><td></td></tr>");
    for (qsizetype i = 1; i < commission.size(); ++i)
        block += QStringLiteral("<tr><td></td>") + signatureLine(commission.at(i)) + captionRow(QStringLiteral("подпись"));
    return block + QStringLiteral("</table><p>&nbsp;</p></body></html>");
}

QString personRows(const ProtocolPrintData &data)
{
    QString rows;
    for (const ProtocolPrintPerson &person : data.persons) {
        // Result, document and register number share one cell, and empty parts are left out: "A",
        // "5" and "7" give "A,5, рег. № 7". Escaping is done once, on the joined text.
        QString result = person.document.isEmpty() ? person.result : person.result + QLatin1Char(',') + person.document;
        if (!person.registerNum.isEmpty())
            result += QStringLiteral(", рег. № ") + person.registerNum;
        // The six values go into one arg() call, which fills all places in a single pass, so a
        // "%2" inside a name is not taken for a placeholder. Division and reason belong to the
        // protocol and repeat in each row.
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6&nbsp;</td>"
                               "<td>&nbsp;</td></tr>")
                    .arg(escaped(person.number), escaped(person.name), escaped(person.profession),
                         escaped(data.division), escaped(result), escaped(data.reason));
    }
    return rows;
}

} // namespace

QList<QByteArray> protocolPieces(const QString &appPath, const ProtocolPrintData &data)
{
    // Both dates are checked before a template is read, so a wrong date stops the work at once.
    const QDate date = checkedDate(data.protocolDate, QStringLiteral("Дата протокола"));
    const QString orderData = orderDateText(data);

    QByteArray header = readTemplate(appPath, QStringLiteral("protocol_header.html"));
    const QByteArray footer = readTemplate(appPath, QStringLiteral("protocol_footer.html"));
    const PageEncoding page(header);
    header = replacePlaceholder(header, "$NumProt", page.encodeEscaped(data.number));
    header = replacePlaceholder(header, "$TitleOrg", page.encodeEscaped(data.organizationFullTitle));
    header = replacePlaceholder(header, "$TitleInstruction", page.encodeEscaped(data.instruction));
    header = replacePlaceholder(header, "$Day", page.encode(date.toString(QStringLiteral("dd"))));
    header = replacePlaceholder(header, "$Month", page.encode(genitiveMonth(date.month())));
    header = replacePlaceholder(header, "$Year", page.encode(date.toString(QStringLiteral("yyyy"))));
    // Encoded without escaping, as orderDateText returns markup that would otherwise be printed as
    // text.
    header = replacePlaceholder(header, "$OrderData", page.encode(orderData));

    const bool blankCommission = data.commission.isEmpty();
    // The template is inserted as the bytes read from disk, so it has to be in the same encoding
    // as the header template.
    const QByteArray commission = blankCommission ? readTemplate(appPath, QStringLiteral("protocol_comission.html"))
                                                  : page.encode(commissionBlock(data.commission));
    header = replacePlaceholder(header, "$Comission", commission);

    return {header, page.encode(personRows(data)),
            blankCommission ? footer : page.encode(signatureBlock(data.commission))};
}

} // namespace Orven02
