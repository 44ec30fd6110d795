/*
 * Writes files and ZIP entries through libgsf and turns its failures into AppError. A file output
 * comes first, a container is laid over it, and entries are made in the container. XML reaches an
 * entry through GsfDevice, which gathers small writes into large ones and holds back a failure
 * until finish() can throw it, since a QIODevice reports errors by return value.
 */
#include "gsfoutput.h"

#include "data/apperror.h"
#include "system/filenames.h"
#include "system/writefailure.h"

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <QXmlStreamWriter>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Spreadsheet {

namespace {

constexpr qsizetype kBufferSize = 1 << 16;

// error: errno taken at once after the failed call.
[[noreturn]] void throwWriteFailure(GsfOutput *output, int error)
{
    // libgsf may have recorded no error of its own, so null is expected here.
    const GError *reason = gsf_output_error(output);
    throw AppError(WriteFailure::reason(error, reason ? QString::fromUtf8(reason->message)
                                                      : QStringLiteral("неизвестная ошибка")));
}

void initGsf()
{
    // Threads that arrive together wait until the first has finished the initialisation.
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

GsfOutputPtr ownChild(GsfOutput *child, const char *name)
{
    if (!child)
        throw AppError(QStringLiteral("не удалось создать часть файла «%1»").arg(QString::fromUtf8(name)));
    return GsfOutputPtr(child);
}

} // namespace

// Drops one reference; the object lives on while libgsf or another owner holds its own.
void GsfUnref::operator()(void *object) const
{
    g_object_unref(object);
}

GsfOutputPtr openFileOutput(const QString &path)
{
    initGsf();
    // Written in place: the caller already writes under a temporary name,
    // and libgsf's own temporary file would outlive a failed write.
    FILE *file = FileNames::openFile(path, "wb");
    // errno has to be read before another call can change it.
    if (!file)
        throw AppError(QStringLiteral("файл не открывается для записи (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    // FALSE hands the FILE over: libgsf closes it together with the output.
    return GsfOutputPtr(gsf_output_stdio_new_FILE(FileNames::forGLib(path).constData(), file, FALSE));
}

GsfOutfilePtr newZipOutput(GsfOutput *file)
{
    GError *error = nullptr;
    GsfOutfilePtr zip(gsf_outfile_zip_new(file, &error));
    if (!zip) {
        const QString reason = error ? QString::fromUtf8(error->message) : QString();
        g_clear_error(&error);
        throw AppError(QStringLiteral("ошибка записи (%1)").arg(reason));
    }
    return zip;
}

GsfOutputPtr newChild(GsfOutfile *container, const char *name, bool folder)
{
    return ownChild(gsf_outfile_new_child(container, name, folder), name);
}

GsfOutputPtr newStoredZipEntry(GsfOutfile *zip, const char *name)
{
    // The property list ends with nullptr; without it the variadic call would read past its
    // arguments.
    return ownChild(gsf_outfile_new_child_full(zip, name, FALSE, "compression-level", GSF_ZIP_STORED, nullptr), name);
}

GsfOutputPtr newFastZipEntry(GsfOutfile *zip, const char *name)
{
    return ownChild(gsf_outfile_new_child_full(zip, name, FALSE, "deflate-level", 1, nullptr), name);
}

void writeBytes(GsfOutput *output, const QByteArray &bytes)
{
    if (!gsf_output_write(output, size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData())))
        throwWriteFailure(output, errno);
}

void closeOutput(GsfOutput *output)
{
    // A container closes its sink itself.
    if (gsf_output_is_closed(output))
        return;
    if (!gsf_output_close(output))
        throwWriteFailure(output, errno);
}

GsfDevice::GsfDevice(GsfOutputPtr output)
    : m_output(std::move(output))
{
    m_buffer.reserve(kBufferSize);
    open(QIODevice::WriteOnly);
}

void GsfDevice::finish()
{
    // Uses the errno saved at the failure, because later calls may have changed the current one.
    if (m_failed)
        throwWriteFailure(m_output.get(), m_error);
    // The rest of the buffer has to go out before the output is closed. Both come before close(),
    // so a failure in either leaves by exception.
    if (!flushBuffer())
        throwWriteFailure(m_output.get(), errno);
    closeOutput(m_output.get());
    close();
}

qint64 GsfDevice::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    m_buffer.append(data, size);
    // The whole buffer goes out once it reaches 65,536 bytes: 65,000 held plus 1,000 new are
    // written as one piece of 66,000.
    if (m_buffer.size() >= kBufferSize && !flushBuffer()) {
        // From here writeData() returns -1 at once, so nothing is written after the gap.
        m_failed = true;
        m_error = errno;
        return -1;
    }
    return size;
}

bool GsfDevice::flushBuffer()
{
    const bool written = gsf_output_write(m_output.get(), size_t(m_buffer.size()),
                                          reinterpret_cast<const guint8 *>(m_buffer.constData()));
    // Emptied after a failure too, so the same bytes are not sent twice.
    m_buffer.clear();
    return written;
}

// Takes over the entry. The callback writes just the content between the document's start and end,
// and must leave the device open.
void writeXmlEntry(GsfOutputPtr entry, const std::function<void(QXmlStreamWriter &)> &write)
{
    GsfDevice device(std::move(entry));
    QXmlStreamWriter xml(&device);
    xml.writeStartDocument();
    write(xml);
    xml.writeEndDocument();
    // Write errors met by the XML writer surface here as AppError, so this call must come last.
    device.finish();
}

} // namespace Spreadsheet
