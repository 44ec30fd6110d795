#pragma once

// Where a result column's texts were first stored while the column is read,
// so that the titles, statuses and reasons a long list repeats thousands of
// times are converted from UTF-8 and kept once. A column whose texts hardly
// repeat (numbers, names) stops pooling after a sample and then costs no
// more than reading without a pool.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

class TextPool {
public:
    // Where the same text was stored before, -1 when it is new.
    qsizetype find(QByteArrayView utf8);
    void remember(QByteArrayView utf8, qsizetype storedAt);

private:
    static constexpr qsizetype kSample = 256;

    QHash<QByteArray, qsizetype> m_storedAt;
    qsizetype m_read = 0;
    bool m_pooling = true;
};
