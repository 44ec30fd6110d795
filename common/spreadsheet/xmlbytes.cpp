#include "xmlbytes.h"

#include <QIODevice>

namespace Spreadsheet {

namespace {

constexpr qsizetype kFlushSize = 1 << 16;

// The replacement of a character that must not stand as it is; null for any other.
const char *entity(char16_t c, bool inAttribute)
{
    switch (c) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'"':
        return inAttribute ? "&quot;" : nullptr;
    case u'\t':
        return inAttribute ? "&#9;" : nullptr;
    case u'\n':
        return inAttribute ? "&#10;" : nullptr;
    case u'\r':
        return inAttribute ? "&#13;" : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

XmlBytes::XmlBytes(QIODevice &device) : m_device(device)
{
    m_buffer.reserve(kFlushSize + kFlushSize / 4);
}

XmlBytes::~XmlBytes()
{
    flush();
}

XmlBytes &XmlBytes::markup(const char *ascii)
{
    m_buffer.append(ascii);
    return *this;
}

XmlBytes &XmlBytes::markup(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    return *this;
}

XmlBytes &XmlBytes::number(qint64 value)
{
    m_buffer.append(QByteArray::number(value));
    return *this;
}

XmlBytes &XmlBytes::text(QStringView text)
{
    escaped(text, false);
    return *this;
}

XmlBytes &XmlBytes::attribute(const char *name, QStringView value)
{
    m_buffer.append(' ').append(name).append("=\"");
    escaped(value, true);
    m_buffer.append('"');
    return *this;
}

XmlBytes &XmlBytes::attribute(const char *name, qint64 value)
{
    m_buffer.append(' ').append(name).append("=\"").append(QByteArray::number(value)).append('"');
    return *this;
}

// UTF-8 made here rather than by QString::toUtf8(): no buffer of its own
// for each piece. A lone surrogate becomes U+FFFD, as Qt writes it.
void XmlBytes::escaped(QStringView text, bool inAttribute)
{
    const auto byte = [this](unsigned value) { m_buffer.append(char(value)); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            if (const char *replacement = entity(char16_t(c), inAttribute))
                m_buffer.append(replacement);
            else
                byte(c);
            continue;
        }
        if (c < 0x800) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(c)) {
            const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            c = pair ? QChar::surrogateToUcs4(char16_t(c), text[++i].unicode()) : char32_t(QChar::ReplacementCharacter);
        }
        if (c >= 0x10000) {
            byte(0xF0 | (c >> 18));
            byte(0x80 | ((c >> 12) & 0x3F));
        } else {
            byte(0xE0 | (c >> 12));
        }
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
    if (m_buffer.size() >= kFlushSize)
        flush();
}

void XmlBytes::flush()
{
    if (m_buffer.isEmpty())
        return;
    m_device.write(m_buffer);
    m_buffer.resize(0);
}

} // namespace Spreadsheet
