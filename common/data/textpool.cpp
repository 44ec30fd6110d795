#include "textpool.h"

qsizetype TextPool::find(QByteArrayView utf8)
{
    if (!m_pooling)
        return -1;
    ++m_read;
    return m_storedAt.value(QByteArray::fromRawData(utf8.data(), utf8.size()), -1);
}

void TextPool::remember(QByteArrayView utf8, qsizetype storedAt)
{
    if (!m_pooling)
        return;
    // More than every second text new: the texts do not repeat enough.
    if (m_read >= kSample && m_storedAt.size() * 2 > m_read) {
        m_pooling = false;
        m_storedAt = {};
        return;
    }
    m_storedAt.insert(utf8.toByteArray(), storedAt);
}
