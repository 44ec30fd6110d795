#include "daytexts.h"

#include "conventions.h"

namespace {
constexpr qint64 kMostDays = 36525; // a century
} // namespace

DayTexts::DayTexts(qint64 first, qint64 last)
    : m_first(first)
{
    // Unsigned, so that the span of far-apart days does not overflow.
    if (last < first || quint64(last) - quint64(first) >= quint64(kMostDays))
        return;
    m_texts.reserve(last - first + 1);
    for (qint64 day = first; day <= last; ++day)
        m_texts.append(Conventions::textFromDayNumber(day));
}

QString DayTexts::text(qint64 day) const
{
    // A day before the first wraps round to a place past the end.
    const quint64 at = quint64(day) - quint64(m_first);
    return at < quint64(m_texts.size()) ? m_texts.at(qsizetype(at)) : Conventions::textFromDayNumber(day);
}
