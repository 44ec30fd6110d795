/*
 * Counts the living pauses and calls the one listener after each change, so that the listener
 * reads the new state from active().
 */
#include "bannerpause.h"

namespace Orven02 {

namespace {

int pauses = 0;

std::function<void()> &listener()
{
    static std::function<void()> current;
    return current;
}

void tellListener()
{
    // Without a listener the call is skipped, since calling an empty std::function throws.
    if (listener())
        listener()();
}

} // namespace

BannerPause::BannerPause()
{
    ++pauses;
    tellListener();
}

BannerPause::~BannerPause()
{
    --pauses;
    tellListener();
}

bool BannerPause::active()
{
    return pauses > 0;
}

void BannerPause::setListener(std::function<void()> newListener)
{
    listener() = std::move(newListener);
}

} // namespace Orven02
