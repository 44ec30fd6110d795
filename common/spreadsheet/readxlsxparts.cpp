/*
 * Follows the relationships from the package to the workbook part, and from there to the first
 * sheet, the shared strings and the styles. The workbook part yields only a relationship id and
 * the date system; its own relationships turn that id into a part name. The sheet's cells are not
 * read here. Shared strings and styles are optional and leave their lists empty when no
 * relationship names them. List positions matter in both, since cells refer to entries by index.
 */
#include "readxlsxparts.h"

#include "readxlsxpackage.h"

#include <QHash>
#include <QXmlStreamReader>


namespace Spreadsheet {

namespace {

// Called after a reading loop: QXmlStreamReader reports atEnd() on malformed XML too, so without
// this check a damaged part would pass for a short one.
void failOnXmlError(const XlsxPackage &package, const QString &part, const QXmlStreamReader &xml)
{
    if (xml.hasError())
        package.fail(QStringLiteral("часть %1 повреждена: %2").arg(part, xml.errorString()));
}

struct WorkbookPart {
    QString firstSheetId; // the relationship id of the first <sheet>
    bool dates1904 = false;
};

WorkbookPart readWorkbookPart(const XlsxPackage &package, const QString &part)
{
    WorkbookPart workbook;
    QXmlStreamReader xml(package.part(part));
    // <workbookPr> comes before <sheets>, so reading ends at the first sheet.
    while (workbook.firstSheetId.isEmpty() && !xml.atEnd()) {
        // Every token is visited rather than every child element, so nesting does not matter and
        // nothing needs skipping.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView date1904 = attributes.value(QLatin1String("date1904"));
            // An XML boolean may be written either way; a missing attribute leaves the flag false.
            workbook.dates1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            // r:id, whichever namespace prefix the writer chose.
            for (const QXmlStreamAttribute &attribute : attributes) {
                // The namespace test passes over a plain "id" attribute. A <sheet> without a
                // qualified id leaves firstSheetId empty, and the loop goes on to the next sheet.
                if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                    workbook.firstSheetId = attribute.value().toString();
            }
        }
    }
    failOnXmlError(package, part, xml);
    return workbook;
}

QStringList readSharedStrings(const XlsxPackage &package, const QString &part)
{
    QStringList strings;
    QXmlStreamReader xml(package.part(part));
    while (!xml.atEnd()) {
        // An <si> without text still adds an empty string, because dropping it would shift the
        // index of every later one.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings << readRichText(xml);
    }
    failOnXmlError(package, part, xml);
    return strings;
}

QVector<NumberFormat> readCellFormats(const XlsxPackage &package, const QString &part)
{
    // Formats defined by the file, by id. They are looked up while the <xf> entries are read,
    // which works because <numFmts> precedes <cellXfs> in a styles part.
    QHash<int, NumberFormat> ownFormats;
    QVector<NumberFormat> cellFormats;
    bool inCellFormats = false; // <xf> also appears in <cellStyleXfs>, which cells do not use
    QXmlStreamReader xml(package.part(part));
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            inCellFormats = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // A missing numFmtId reads as 0. The value is used only for <numFmt> and <xf>.
        const int id = attributes.value(QLatin1String("numFmtId")).toInt();
        if (xml.name() == QLatin1String("numFmt"))
            ownFormats.insert(id, NumberFormat(attributes.value(QLatin1String("formatCode")).toString()));
        else if (xml.name() == QLatin1String("cellXfs"))
            inCellFormats = true;
        else if (inCellFormats && xml.name() == QLatin1String("xf"))
            cellFormats << (ownFormats.contains(id) ? ownFormats.value(id) : NumberFormat::builtIn(id));
    }
    failOnXmlError(package, part, xml);
    return cellFormats;
}

} // namespace

QString readRichText(QXmlStreamReader &xml)
{
    QString text;
    // Counts the open elements, starting with the one the reader is on. Text and phonetic elements
    // are consumed with their end tags and leave the count alone. For two runs
    // <r><t>a</t></r><r><t>b</t></r> it goes 1, 2, 1, 2, 1, 0 and the result is "ab".
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("t"))
                text += xml.readElementText();
            else if (xml.name() == QLatin1String("rPh"))
                xml.skipCurrentElement(); // the phonetic reading of Asian text, not shown in the cell
            else
                ++depth;
        }
    }
    // After an XML error this is only the text read so far; the callers check hasError() once
    // their own loops end.
    return text;
}

XlsxWorkbook readWorkbookParts(const XlsxPackage &package)
{
    // The empty source name stands for the package itself.
    const QString workbookPart = targetOfType(package.relationships(QString()), QLatin1StringView("/officeDocument"));
    if (workbookPart.isEmpty())
        package.fail(QStringLiteral("это не книга Excel (.xlsx): в архиве нет описания книги"));
    const WorkbookPart entry = readWorkbookPart(package, workbookPart);
    const QList<Relationship> links = package.relationships(workbookPart);

    XlsxWorkbook workbook;
    workbook.dates1904 = entry.dates1904;
    for (const Relationship &link : links) {
        // The empty check keeps a workbook without a sheet id from matching a relationship that
        // has no Id.
        if (!entry.firstSheetId.isEmpty() && link.id == entry.firstSheetId)
            workbook.firstSheet = link.target;
    }
    if (workbook.firstSheet.isEmpty())
        package.fail(QStringLiteral("в книге нет листа"));
    const QString sharedStrings = targetOfType(links, QLatin1StringView("/sharedStrings"));
    if (!sharedStrings.isEmpty())
        workbook.sharedStrings = readSharedStrings(package, sharedStrings);
    const QString styles = targetOfType(links, QLatin1StringView("/styles"));
    if (!styles.isEmpty())
        workbook.cellFormats = readCellFormats(package, styles);
    return workbook;
}

} // namespace Spreadsheet
