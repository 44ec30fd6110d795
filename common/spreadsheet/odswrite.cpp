// OpenDocument spreadsheet: a ZIP written by libgsf whose first entry is the
// uncompressed "mimetype", then the XML parts streamed into their entries.

#include "formatwriters.h"

#include "gsfoutput.h"
#include "odsxml.h"

#include "data/apperror.h"

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-output.h>

#include <functional>

namespace Spreadsheet {

namespace {

const QByteArray kMimeType = QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

void writeXmlEntry(GsfOutputPtr entry, const std::function<void(QXmlStreamWriter &)> &write)
{
    GsfDevice device(std::move(entry));
    QXmlStreamWriter xml(&device);
    xml.writeStartDocument();
    write(xml);
    xml.writeEndDocument();
    device.finish();
}

} // namespace

void writeOds(const Sheet &sheet, const QString &path)
{
    GsfOutputPtr file = openFileOutput(path);
    GError *error = nullptr;
    GsfOutfilePtr zip(gsf_outfile_zip_new(file.get(), &error));
    if (!zip) {
        const QString reason = error ? QString::fromUtf8(error->message) : QString();
        g_clear_error(&error);
        throw AppError(QStringLiteral("ошибка записи (%1)").arg(reason));
    }

    GsfOutputPtr mimeType = newStoredZipEntry(zip.get(), "mimetype");
    writeBytes(mimeType.get(), kMimeType);
    closeOutput(mimeType.get());

    GsfOutputPtr metaInf = newChild(zip.get(), "META-INF", true);
    writeXmlEntry(newChild(GSF_OUTFILE(metaInf.get()), "manifest.xml"), writeOdsManifest);
    closeOutput(metaInf.get());
    writeXmlEntry(newChild(zip.get(), "meta.xml"), writeOdsMeta);
    writeXmlEntry(newChild(zip.get(), "styles.xml"), writeOdsStyles);
    writeXmlEntry(newFastZipEntry(zip.get(), "content.xml"),
                  [&sheet](QXmlStreamWriter &xml) { writeOdsContent(xml, sheet); });

    closeOutput(GSF_OUTPUT(zip.get()));
    closeOutput(file.get());
}

} // namespace Spreadsheet
