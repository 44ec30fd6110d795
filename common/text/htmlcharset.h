#pragma once

// The charset an HTML page is written in, found as Qt finds it: a byte order
// mark, else the charset the page's <meta> declares, else UTF-8. Windows-1251
// comes from our own table (Qt for Windows has no codec for it); any other
// charset from Qt's codecs, and one Qt does not know counts as UTF-8.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class HtmlCharset {
public:
    explicit HtmlCharset(QByteArrayView page);

    QString decode(QByteArrayView bytes) const;
    // The text in the charset; a character it lacks becomes an HTML
    // character reference, so nothing is lost.
    QByteArray encode(const QString &text) const;

private:
    bool m_windows1251 = false;
    QByteArray m_qtName = "UTF-8"; // the codec of any other charset
};
