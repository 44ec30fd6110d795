/*
 * Opens the ZIP archive once, in the constructor, and looks members up by their slash-separated
 * names on demand. relationships() finds the .rels member that belongs to a part, reads it through
 * part() and resolves the targets to names that can be passed straight back to part(). Problems
 * found after opening are raised through fail(), which adds the file's path.
 */
#include "readxlsxpackage.h"

#include "gsfinput.h"
#include "readcells.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QXmlStreamReader>

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>

#include <vector>

namespace Spreadsheet {

namespace {

// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml", "_rels/.rels" for the package.
QString relationshipsPartOf(const QString &source)
{
    // Without a slash lastIndexOf() gives -1, so the folder is empty and the whole source is the
    // name; that is how "" becomes "_rels/.rels".
    const int slash = int(source.lastIndexOf(QLatin1Char('/')));
    return source.left(slash + 1) + QStringLiteral("_rels/") + source.mid(slash + 1) + QStringLiteral(".rels");
}

// Targets are relative to the source part's folder unless they start with "/".
QString resolvedTarget(const QString &source, const QString &target)
{
    // Member names in the archive have no leading slash: "/xl/styles.xml" is looked up as
    // "xl/styles.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    const QString folder = source.left(int(source.lastIndexOf(QLatin1Char('/'))) + 1);
    // cleanPath() folds the ".." steps, which a member lookup would not: "../docProps/app.xml"
    // from "xl/workbook.xml" becomes "docProps/app.xml".
    return QDir::cleanPath(folder + target);
}

} // namespace

XlsxPackage::XlsxPackage(const QString &path)
    : m_path(path)
{
    requireExistingFile(path);
    GsfInput *file = openFileInput(path);
    GError *error = nullptr;
    m_zip = gsf_infile_zip_new(file, &error);
    g_object_unref(file); // the ZIP reader keeps its own reference
    // A throw here skips the destructor, so nothing may be held at this point: m_zip is null and
    // the input is already released.
    if (!m_zip)
        throw unreadableFile(path, QStringLiteral("это не книга Excel (.xlsx): %1").arg(messageOf(error)));
}

XlsxPackage::~XlsxPackage()
{
    g_object_unref(m_zip);
}

GsfInput *XlsxPackage::openPart(const QString &name) const
{
    const QList<QByteArray> pieces = name.toUtf8().split('/');
    // These pointers lead into the byte arrays of pieces, which must stay unchanged until the
    // lookup returns.
    std::vector<const char *> names;
    for (const QByteArray &piece : pieces)
        names.push_back(piece.constData());
    // The lookup takes a null-terminated array: "xl/styles.xml" is passed as "xl", "styles.xml",
    // nullptr.
    names.push_back(nullptr);
    return gsf_infile_child_by_aname(m_zip, names.data());
}

bool XlsxPackage::hasPart(const QString &name) const
{
    GsfInput *member = openPart(name);
    if (member)
        g_object_unref(member);
    return member != nullptr;
}

QByteArray XlsxPackage::part(const QString &name) const
{
    GsfInput *member = openPart(name);
    if (!member)
        fail(QStringLiteral("нет части %1").arg(name));
    // Releases the member on a normal return and also when reading it throws.
    const auto release = qScopeGuard([member] { g_object_unref(member); });
    return readWholeMember(member, name, m_path);
}

QList<Relationship> XlsxPackage::relationships(const QString &source) const
{
    const QString relsName = relationshipsPartOf(source);
    if (!hasPart(relsName))
        return {};
    QList<Relationship> result;
    QXmlStreamReader xml(part(relsName));
    // The root <Relationships> is entered because neither branch skips it. Each child is consumed
    // to its end, so the next call finds its sibling, and the root's end tag stops the loop.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            result.append({attributes.value(QLatin1String("Id")).toString(),
                           attributes.value(QLatin1String("Type")).toString(),
                           resolvedTarget(source, attributes.value(QLatin1String("Target")).toString())});
            xml.skipCurrentElement();
        } else if (xml.name() != QLatin1String("Relationships")) {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        fail(QStringLiteral("часть %1 повреждена: %2").arg(relsName, xml.errorString()));
    return result;
}

void XlsxPackage::fail(const QString &reason) const
{
    throw unreadableFile(m_path, reason);
}

QString targetOfType(const QList<Relationship> &relationships, QLatin1StringView typeSuffix)
{
    for (const Relationship &relationship : relationships) {
        // The transitional and strict variants of the format differ in the URI's beginning but
        // share its last segment, so only the end is compared.
        if (relationship.type.endsWith(typeSuffix))
            return relationship.target;
    }
    return {};
}

} // namespace Spreadsheet
