/*
 * Builds XML as UTF-8 bytes in a buffer and hands it to a QIODevice in large pieces. Markup goes
 * in as given, while text and string attributes pass through one escaping loop, which also checks
 * whether the buffer is full. What is left goes out in the destructor, so the object has to be
 * gone before anyone else writes to the same device.
 */
#include "xmlbytes.h"

#include <QIODevice>
#include <QLocale>

#include <cmath>

namespace Spreadsheet {

namespace {

// 65536 bytes. It is a threshold, not a limit: the size is looked at only after a piece of escaped
// text, so the buffer can grow past it. The constructor reserves a quarter more for that.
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
    // An XML parser turns a raw tab or line break in an attribute into a space; a character
    // reference survives.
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

// Written alike by the shortest form of a double and as an integer.
bool isSmallWhole(double value)
{
    // Negative zero is kept out, as an integer would lose its sign. NaN fails the first comparison
    // and infinity the second, so neither reaches the cast to qint64.
    return value == std::trunc(value) && std::abs(value) < 1e15 && !(value == 0 && std::signbit(value));
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// _xHHHH_ at i: what an Office Open XML reader takes for one character.
bool startsHexCode(QStringView text, qsizetype i)
{
    // The caller has already found the underscore at i. The form is seven units long, so the size
    // check covers the reads below.
    if (i + 7 > text.size() || text[i + 1] != u'x' || text[i + 6] != u'_')
        return false;
    for (qsizetype digit = i + 2; digit < i + 6; ++digit) {
        if (!isHexDigit(text[digit]))
            return false;
    }
    return true;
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

// Digits made in place: a sheet writes hundreds of thousands of them.
XmlBytes &XmlBytes::number(qint64 value)
{
    // Room enough: the longest qint64 takes 20 characters with its sign.
    char digits[24];
    char *end = digits + sizeof digits;
    char *first = end;
    // Negated as unsigned, since the smallest qint64 has no positive counterpart. The digits then
    // fill the array from its end: -42 stores 2, 4 and the minus. The loop runs at least once, so
    // 0 gives "0".
    quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        *--first = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--first = '-';
    m_buffer.append(first, end - first);
    return *this;
}

XmlBytes &XmlBytes::real(double value)
{
    if (isSmallWhole(value))
        return number(qint64(value));
    m_buffer.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
    return *this;
}

XmlBytes &XmlBytes::text(QStringView text)
{
    escaped(text, Escape::Text);
    return *this;
}

XmlBytes &XmlBytes::ooxmlText(QStringView text)
{
    escaped(text, Escape::OoxmlText);
    return *this;
}

XmlBytes &XmlBytes::attribute(const char *name, QStringView value)
{
    m_buffer.append(' ').append(name).append("=\"");
    escaped(value, Escape::Attribute);
    m_buffer.append('"');
    return *this;
}

XmlBytes &XmlBytes::attribute(const char *name, qint64 value)
{
    m_buffer.append(' ').append(name).append("=\"");
    number(value);
    m_buffer.append('"');
    return *this;
}

// Writes a carriage return, 0x0D, as _x000D_.
void XmlBytes::hexCode(char16_t code)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const char form[] = {'_', 'x', kDigits[(code >> 12) & 0xF], kDigits[(code >> 8) & 0xF],
                         kDigits[(code >> 4) & 0xF], kDigits[code & 0xF], '_'};
    m_buffer.append(form, sizeof form);
}

// UTF-8 made here rather than by QString::toUtf8(): no buffer of its own
// for each piece. A lone surrogate becomes U+FFFD, as Qt writes it.
void XmlBytes::escaped(QStringView text, Escape escape)
{
    const bool inAttribute = escape == Escape::Attribute;
    const bool ooxml = escape == Escape::OoxmlText;
    const auto byte = [this](unsigned value) { m_buffer.append(char(value)); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            // XML 1.0 forbids most control characters, and a parser would turn a raw carriage
            // return into a newline, so they go as codes. An underscore that begins such a form in
            // the text itself is coded too: "_x0041_" goes out as "_x005F_x0041_" and is read back
            // unchanged.
            if (ooxml && ((c < 0x20 && c != u'\t' && c != u'\n') || (c == u'_' && startsHexCode(text, i))))
                hexCode(char16_t(c));
            else if (const char *replacement = entity(char16_t(c), inAttribute))
                m_buffer.append(replacement);
            else
                byte(c);
            continue;
        }
        // Two bytes: U+0416 becomes D0 96.
        if (c < 0x800) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(c)) {
            const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            // A pair takes two units of the text, hence the extra step of i.
            c = pair ? QChar::surrogateToUcs4(char16_t(c), text[++i].unicode()) : char32_t(QChar::ReplacementCharacter);
        }
        if (c >= 0x10000) {
            byte(0xF0 | (c >> 18));
            byte(0x80 | ((c >> 12) & 0x3F));
        } else {
            byte(0xE0 | (c >> 12));
        }
        // The last two bytes are made alike for three-byte and four-byte characters: U+20AC
        // becomes E2, then 82 AC here.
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
    // Empties the buffer but keeps its reserved memory for the next piece.
    m_buffer.resize(0);
}

} // namespace Spreadsheet
