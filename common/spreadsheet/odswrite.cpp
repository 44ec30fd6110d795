// OpenDocument spreadsheet: a ZIP written by libgsf whose first entry is the
// uncompressed "mimetype", then the XML parts streamed into their entries.

#include "formatwriters.h"

#include "gsfoutput.h"
#include "odsxml.h"

#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output.h>

namespace Spreadsheet {

namespace {

// The whole content of the "mimetype" entry, with no line break after it; the manifest's "/" entry
// gives the same type.
const QByteArray kMimeType = QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

} // namespace

void writeOds(const Sheet &sheet, const QString &path)
{
    GsfOutputPtr file = openFileOutput(path);
    GsfOutfilePtr zip = newZipOutput(file.get());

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
