#pragma once

// XML written as UTF-8 into a buffer handed to a device in large pieces,
// for the parts of a file that repeat by the hundred thousand (a sheet's
// cells), where QXmlStreamWriter's work per call outweighs the rest of
// the export. The caller writes the markup; texts and attribute values are
// escaped here. A failed write is the device's to report.

#include <QByteArray>
#include <QString>

class QIODevice;

namespace Spreadsheet {

class XmlBytes {
public:
    explicit XmlBytes(QIODevice &device);
    XmlBytes(const XmlBytes &) = delete;
    XmlBytes &operator=(const XmlBytes &) = delete;
    ~XmlBytes();

    // Markup, as it is.
    XmlBytes &markup(const char *ascii);
    XmlBytes &markup(const QByteArray &bytes);
    XmlBytes &number(qint64 value);
    // Character data, escaped.
    XmlBytes &text(QStringView text);
    // ` name="value"`, the value escaped.
    XmlBytes &attribute(const char *name, QStringView value);
    XmlBytes &attribute(const char *name, qint64 value);
    // Hands what is buffered to the device.
    void flush();

private:
    void escaped(QStringView text, bool inAttribute);

    QIODevice &m_device;
    QByteArray m_buffer;
};

} // namespace Spreadsheet
