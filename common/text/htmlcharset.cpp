#include "htmlcharset.h"

#include "windows1251.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// As far as Qt looks for the <meta> that declares it.
constexpr qsizetype kDeclarationScope = 1024;

// The charset a <meta> declares, in either form ("<meta charset=...>" or the
// content "text/html; charset=..."), lower case; empty when none does.
QByteArray declaredCharset(QByteArrayView page)
{
    const QByteArray head = page.first(qMin(page.size(), kDeclarationScope)).toByteArray().toLower();
    const qsizetype meta = head.indexOf("<meta");
    const qsizetype charset = meta < 0 ? -1 : head.indexOf("charset=", meta);
    if (charset < 0)
        return {};
    qsizetype from = charset + qsizetype(sizeof("charset=") - 1);
    if (from < head.size() && (head.at(from) == '"' || head.at(from) == '\''))
        ++from;
    qsizetype to = from;
    while (to < head.size() && !QByteArrayView("\"'>/;").contains(head.at(to)))
        ++to;
    return head.mid(from, to - from).trimmed();
}

// The text one character (code point) at a time, so that one the charset
// lacks (encodeCharacter gives no bytes) becomes a character reference
// instead of a question mark.
template <typename EncodeCharacter> QByteArray encodedEach(const QString &text, EncodeCharacter encodeCharacter)
{
    QByteArray bytes;
    for (const char32_t codePoint : text.toUcs4()) {
        const QByteArray encoded = encodeCharacter(QString::fromUcs4(&codePoint, 1));
        bytes += encoded.isEmpty() ? "&#" + QByteArray::number(quint32(codePoint)) + ';' : encoded;
    }
    return bytes;
}

QByteArray windows1251Character(const QString &character)
{
    const auto byte = character.size() == 1 ? Windows1251::byteOf(character.front()) : std::nullopt;
    return byte ? QByteArray(1, *byte) : QByteArray();
}

} // namespace

HtmlCharset::HtmlCharset(QByteArrayView page)
{
    if (!QStringConverter::encodingForData(page) && Windows1251::isNamedBy(declaredCharset(page))) {
        m_windows1251 = true;
        return;
    }
    const QStringDecoder declared = QStringDecoder::decoderForHtml(page);
    if (declared.isValid())
        m_qtName = declared.name();
}

QString HtmlCharset::decode(QByteArrayView bytes) const
{
    if (m_windows1251)
        return Windows1251::decode(bytes);
    QStringDecoder decoder(m_qtName.constData());
    return decoder.decode(bytes);
}

QByteArray HtmlCharset::encode(const QString &text) const
{
    if (m_windows1251)
        return encodedEach(text, &windows1251Character);
    if (QStringConverter::encodingForName(m_qtName.constData()) == QStringConverter::Utf8)
        return text.toUtf8();
    QStringEncoder encoder(m_qtName.constData());
    QStringDecoder decoder(m_qtName.constData());
    return encodedEach(text, [&](const QString &character) {
        const QByteArray encoded = encoder.encode(character);
        return QString(decoder.decode(encoded)) == character ? encoded : QByteArray();
    });
}
