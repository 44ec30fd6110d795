/*
 * Numbers names from a counter that forgetAll leaves alone, so none repeats within a session.
 */
#include "pgpreparednames.h"

namespace {
constexpr qsizetype kMostPrepared = 500;
}

bool PgPreparedNames::full() const
{
    return m_names.size() >= kMostPrepared;
}

QByteArray PgPreparedNames::nextName()
{
    return QByteArrayLiteral("orven_") + QByteArray::number(++m_made);
}
