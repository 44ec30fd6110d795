/*
 * Decides whether loaded data is still current: a Loading object drops the old record and takes a
 * snapshot, its destructor stores that snapshot, and isCurrent compares it with the present.
 */
#include "loadedstate.h"

#include "appsettings.h"
#include "system/clock.h"

#include <exception>

namespace Orven02 {

LoadedState::Loading::Loading(LoadedState &state, QVariantList inputs)
    : m_state(state), m_inputs(std::move(inputs)), m_stamp(databaseStamp(AppSetings.DataBasePath)),
      m_day(Clock::today()), m_exceptions(std::uncaught_exceptions())
{
    m_state.m_recorded = false;
}

LoadedState::Loading::~Loading()
{
    // Comparing with the count at construction, not with zero, still records a load that runs
    // while an earlier exception is unwinding.
    if (!m_stamp || std::uncaught_exceptions() > m_exceptions)
        return;
    m_state.m_recorded = true;
    m_state.m_inputs = std::move(m_inputs);
    m_state.m_stamp = *m_stamp;
    m_state.m_day = m_day;
}

bool LoadedState::isCurrent(const QVariantList &inputs) const
{
    return m_recorded && m_day == Clock::today() && m_inputs == inputs
        && databaseStamp(AppSetings.DataBasePath) == m_stamp;
}

} // namespace Orven02
