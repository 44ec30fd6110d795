/*
 * Writes the small XML parts of an .xlsx package, one function per part, each taking a
 * QXmlStreamWriter from the root's start tag to its end tag. The parts hold together by strings
 * that have to agree: part names in the content types, targets in the two relationship lists, and
 * the rId numbers by which one part points at another. Two parts take the sheet's name from the
 * Sheet, and the core properties take the clock's time; the rest is fixed text. The functions
 * share nothing but constants and can run in any order, each on a writer of its own part.
 */
#include "xlsxparts.h"

#include "sheet.h"

#include "system/clock.h"

namespace Spreadsheet {

namespace {

// Used both as the prefix of relationship types and, in the workbook, as the namespace bound to
// r:, so a change here reaches both.
const QString kOfficeRelationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kOfficeTypes = QStringLiteral("application/vnd.openxmlformats-officedocument.");
// Where the parts lie in the package (xlsxwrite.cpp).
const char *const kWorkbookPart = "xl/workbook.xml";

// Leaves the root element open: the caller may still add attributes, as long as no child has been
// written, and has to end it with writeEndElement().
void startRoot(QXmlStreamWriter &xml, const QString &name, const QString &defaultNamespace)
{
    xml.writeStartElement(name);
    xml.writeAttribute(QStringLiteral("xmlns"), defaultNamespace);
}

// The attributes land in the empty element because QXmlStreamWriter keeps its tag open until the
// next node is written. An id of 1 gives "rId1", which has to be unique within its own
// relationship list only.
void writeRelationship(QXmlStreamWriter &xml, int id, const QString &type, const char *target)
{
    xml.writeEmptyElement(QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId") + QString::number(id));
    xml.writeAttribute(QStringLiteral("Type"), type);
    xml.writeAttribute(QStringLiteral("Target"), QLatin1String(target));
}

void writeOverride(QXmlStreamWriter &xml, const char *part, const QString &type)
{
    xml.writeEmptyElement(QStringLiteral("Override"));
    // Part names in the content types start at the package root, so "xl/workbook.xml" becomes
    // "/xl/workbook.xml". The constant itself goes without the slash because it also serves as a
    // relationship target.
    xml.writeAttribute(QStringLiteral("PartName"), QLatin1Char('/') + QLatin1String(part));
    xml.writeAttribute(QStringLiteral("ContentType"), type);
}

} // namespace

void writeXlsxContentTypes(QXmlStreamWriter &xml)
{
    startRoot(xml, QStringLiteral("Types"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    // Types by file extension, for parts with no Override of their own: both .rels parts get
    // theirs from here.
    const std::pair<const char *, QString> defaults[] = {
        {"rels", QStringLiteral("application/vnd.openxmlformats-package.relationships+xml")},
        {"xml", QStringLiteral("application/xml")},
    };
    for (const auto &[extension, type] : defaults) {
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QLatin1String(extension));
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    }
    // An Override wins over the Default of its extension. Each name has to match the entry
    // writeXlsx makes in the ZIP; a part that is renamed or added needs its line here as well.
    writeOverride(xml, "docProps/app.xml", kOfficeTypes + QStringLiteral("extended-properties+xml"));
    writeOverride(xml, "docProps/core.xml", QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
    writeOverride(xml, "xl/styles.xml", kOfficeTypes + QStringLiteral("spreadsheetml.styles+xml"));
    writeOverride(xml, kWorkbookPart, kOfficeTypes + QStringLiteral("spreadsheetml.sheet.main+xml"));
    writeOverride(xml, "xl/worksheets/sheet1.xml", kOfficeTypes + QStringLiteral("spreadsheetml.worksheet+xml"));
    xml.writeEndElement();
}

void writeXlsxPackageRelationships(QXmlStreamWriter &xml)
{
    startRoot(xml, QStringLiteral("Relationships"), kPackageRelationships);
    // Targets here are relative to the package root, so the workbook's carries its folder, unlike
    // those in writeXlsxWorkbookRelationships.
    writeRelationship(xml, 1, kOfficeRelationships + QStringLiteral("/officeDocument"), kWorkbookPart);
    writeRelationship(xml, 2, QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
                      "docProps/core.xml");
    writeRelationship(xml, 3, kOfficeRelationships + QStringLiteral("/extended-properties"), "docProps/app.xml");
    xml.writeEndElement();
}

// Targets relative to the workbook's folder.
void writeXlsxWorkbookRelationships(QXmlStreamWriter &xml)
{
    startRoot(xml, QStringLiteral("Relationships"), kPackageRelationships);
    // The id has to stay 1: writeXlsxWorkbook names its sheet's part by "rId1". The styles are
    // found by their relationship type, so no other part written here repeats their id.
    writeRelationship(xml, 1, kOfficeRelationships + QStringLiteral("/worksheet"), "worksheets/sheet1.xml");
    writeRelationship(xml, 2, kOfficeRelationships + QStringLiteral("/styles"), "styles.xml");
    xml.writeEndElement();
}

void writeXlsxWorkbook(QXmlStreamWriter &xml, const Sheet &sheet)
{
    startRoot(xml, QStringLiteral("workbook"), kXlsxMainNamespace);
    // Has to come before the first child, while the root's tag is still open; without it the r:
    // prefix of the sheet's r:id would be unbound.
    xml.writeAttribute(QStringLiteral("xmlns:r"), kOfficeRelationships);
    xml.writeStartElement(QStringLiteral("bookViews"));
    // The worksheet's sheetView refers to this view by workbookViewId="0", its position in
    // bookViews, so it is written even though it has no attributes.
    xml.writeEmptyElement(QStringLiteral("workbookView"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("sheets"));
    xml.writeEmptyElement(QStringLiteral("sheet"));
    // The name goes in unchanged, as the writer escapes attribute values; writeXlsx has checked it
    // against Excel's rules beforehand.
    xml.writeAttribute(QStringLiteral("name"), sheet.name());
    xml.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("r:id"), QStringLiteral("rId1"));
    xml.writeEndElement();
    xml.writeEndElement();
}

void writeXlsxAppProperties(QXmlStreamWriter &xml, const Sheet &sheet)
{
    startRoot(xml, QStringLiteral("Properties"),
              QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
    xml.writeAttribute(QStringLiteral("xmlns:vt"),
                       QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"));
    xml.writeTextElement(QStringLiteral("Application"), QStringLiteral("Orven"));
    // Opens a vt:vector and leaves it open for the caller to fill and end. The size has to equal
    // the number of children written after it.
    const auto vector = [&xml](int size, const QString &baseType) {
        xml.writeStartElement(QStringLiteral("vt:vector"));
        xml.writeAttribute(QStringLiteral("size"), QString::number(size));
        xml.writeAttribute(QStringLiteral("baseType"), baseType);
    };
    xml.writeStartElement(QStringLiteral("HeadingPairs"));
    // One heading pair takes two variants, a label and the number of parts under it: "Worksheets"
    // and 1. TitlesOfParts then lists that many titles, so a second sheet would change both the
    // count and the list.
    vector(2, QStringLiteral("variant"));
    xml.writeStartElement(QStringLiteral("vt:variant"));
    xml.writeTextElement(QStringLiteral("vt:lpstr"), QStringLiteral("Worksheets"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("vt:variant"));
    xml.writeTextElement(QStringLiteral("vt:i4"), QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("TitlesOfParts"));
    vector(1, QStringLiteral("lpstr"));
    xml.writeTextElement(QStringLiteral("vt:lpstr"), sheet.name());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

void writeXlsxCoreProperties(QXmlStreamWriter &xml)
{
    // startRoot does not fit here: the root has a prefixed name and the part no default namespace,
    // so the prefixes are declared one by one below.
    xml.writeStartElement(QStringLiteral("cp:coreProperties"));
    const std::pair<const char *, const char *> prefixes[] = {
        {"cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
        {"dcterms", "http://purl.org/dc/terms/"},
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance"},
    };
    for (const auto &[prefix, uri] : prefixes)
        xml.writeAttribute(QStringLiteral("xmlns:") + QLatin1String(prefix), QLatin1String(uri));
    // The Z is quoted and therefore literal text, so the time has to be turned to UTC first: 15:00
    // at UTC+3 is written as 12:00:00Z. It is read once, which makes the created and modified
    // times equal.
    const QString now = Clock::now().toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
    for (const char *name : {"dcterms:created", "dcterms:modified"}) {
        xml.writeStartElement(QLatin1String(name));
        // The type attribute tells the reader which date form the text has; it relies on the xsi
        // and dcterms prefixes declared on the root.
        xml.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("dcterms:W3CDTF"));
        xml.writeCharacters(now);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace Spreadsheet
