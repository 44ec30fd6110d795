#include "readxlsxpackage.h"

#include "readcells.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QXmlStreamReader>

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <vector>

namespace Spreadsheet {

namespace {

constexpr gsf_off_t kMebibyte = 1024 * 1024;
// Far above the parts of any staff list; what a damaged or hostile package
// may claim beyond it is refused before anything is read.
constexpr gsf_off_t kPartSizeLimit = 256 * kMebibyte;
constexpr gsf_off_t kReadPiece = kMebibyte;

QString messageOf(GError *error)
{
    const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("неизвестная ошибка");
    g_clear_error(&error);
    return text;
}

// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml", "_rels/.rels" for the package.
QString relationshipsPartOf(const QString &source)
{
    const int slash = int(source.lastIndexOf(QLatin1Char('/')));
    return source.left(slash + 1) + QStringLiteral("_rels/") + source.mid(slash + 1) + QStringLiteral(".rels");
}

// Targets are relative to the source part's folder unless they start with "/".
QString resolvedTarget(const QString &source, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    const QString folder = source.left(int(source.lastIndexOf(QLatin1Char('/'))) + 1);
    return QDir::cleanPath(folder + target);
}

} // namespace

XlsxPackage::XlsxPackage(const QString &path)
    : m_path(path)
{
    requireExistingFile(path);
    GError *error = nullptr;
    GsfInput *file = gsf_input_stdio_new(QFile::encodeName(path).constData(), &error);
    if (!file)
        throw unreadableFile(path, messageOf(error));
    m_zip = gsf_infile_zip_new(file, &error);
    g_object_unref(file); // the ZIP reader keeps its own reference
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
    std::vector<const char *> names;
    for (const QByteArray &piece : pieces)
        names.push_back(piece.constData());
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
    const auto release = qScopeGuard([member] { g_object_unref(member); });
    const gsf_off_t claimed = gsf_input_size(member);
    if (claimed > kPartSizeLimit)
        fail(QStringLiteral("часть %1 слишком велика: %2 МБ, допускается не более %3 МБ")
                 .arg(name)
                 .arg(claimed / kMebibyte)
                 .arg(kPartSizeLimit / kMebibyte));
    // In pieces: memory grows with what the part really holds, not with the
    // size its ZIP entry claims.
    QByteArray bytes;
    while (gsf_input_remaining(member) > 0) {
        const qsizetype piece = qsizetype(std::min<gsf_off_t>(gsf_input_remaining(member), kReadPiece));
        const qsizetype start = bytes.size();
        bytes.resize(start + piece);
        if (!gsf_input_read(member, size_t(piece), reinterpret_cast<guint8 *>(bytes.data() + start)))
            fail(QStringLiteral("часть %1 не читается").arg(name));
    }
    return bytes;
}

QList<Relationship> XlsxPackage::relationships(const QString &source) const
{
    const QString relsName = relationshipsPartOf(source);
    if (!hasPart(relsName))
        return {};
    QList<Relationship> result;
    QXmlStreamReader xml(part(relsName));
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
        if (relationship.type.endsWith(typeSuffix))
            return relationship.target;
    }
    return {};
}

} // namespace Spreadsheet
