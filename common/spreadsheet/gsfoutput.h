#pragma once

// Small helpers over libgsf's outputs: ownership, writing and closing with
// errors turned into AppError, a QIODevice that streams into an output, and
// the ZIP packages of the XML formats.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

class QXmlStreamWriter;

typedef struct _GsfOutput GsfOutput;
typedef struct _GsfOutfile GsfOutfile;

namespace Spreadsheet {

struct GsfUnref {
    void operator()(void *object) const;
};
using GsfOutputPtr = std::unique_ptr<GsfOutput, GsfUnref>;
using GsfOutfilePtr = std::unique_ptr<GsfOutfile, GsfUnref>;

// A file output at path; throws AppError when it cannot be created.
GsfOutputPtr openFileOutput(const QString &path);

// A ZIP archive written into file; throws AppError when libgsf refuses it.
GsfOutfilePtr newZipOutput(GsfOutput *file);

// A member of a container (an OLE2 stream, a ZIP entry or folder).
GsfOutputPtr newChild(GsfOutfile *container, const char *name, bool folder = false);
// A ZIP entry stored without compression.
GsfOutputPtr newStoredZipEntry(GsfOutfile *zip, const char *name);
// A ZIP entry deflated at zlib's fastest level: a sheet's XML of hundreds
// of megabytes compresses four times faster than at the default level, to
// a file a fifth larger.
GsfOutputPtr newFastZipEntry(GsfOutfile *zip, const char *name);

void writeBytes(GsfOutput *output, const QByteArray &bytes);
// Closes the output unless closed already; throws AppError with libgsf's reason when it fails.
void closeOutput(GsfOutput *output);

// Buffers what is written and passes it on to a libgsf output in large
// pieces. A failed write makes the device refuse further writes (a writer
// on it sees an error); finish() writes the rest, closes the output and
// throws AppError for any failure.
class GsfDevice final : public QIODevice {
public:
    explicit GsfDevice(GsfOutputPtr output);

    bool isSequential() const override { return true; }
    void finish();

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool flushBuffer();

    GsfOutputPtr m_output;
    QByteArray m_buffer;
    bool m_failed = false;
    int m_error = 0; // errno of the failed write
};

// One XML document written into entry through a QXmlStreamWriter, the
// entry closed after it.
void writeXmlEntry(GsfOutputPtr entry, const std::function<void(QXmlStreamWriter &)> &write);

} // namespace Spreadsheet
