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
    // A whole number as an integer, any other in the fewest digits that
    // read back as the same double.
    XmlBytes &real(double value);
    // Character data, escaped.
    XmlBytes &text(QStringView text);
    // Character data of Office Open XML: besides the markup characters, the
    // control characters XML cannot hold (and a carriage return, which an
    // XML reader would turn into a line feed) as Excel's _xHHHH_, and an
    // underscore that would read as the start of such a form as _x005F_.
    XmlBytes &ooxmlText(QStringView text);
    // ` name="value"`, the value escaped.
    XmlBytes &attribute(const char *name, QStringView value);
    XmlBytes &attribute(const char *name, qint64 value);
    // Hands what is buffered to the device.
    void flush();

private:
    enum class Escape { Text, Attribute, OoxmlText };
    void escaped(QStringView text, Escape escape);
    void hexCode(char16_t code);

    QIODevice &m_device;
    QByteArray m_buffer;
};

} // namespace Spreadsheet
