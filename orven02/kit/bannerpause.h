#pragma once

// Holds the main window's banner still for the length of a scope: a
// command's dialog or export. The banner turns again afterwards, also when
// the command fails on the way. Pauses nest; the banner listens to their
// count, so that commands need not know the window.

#include <functional>

namespace Orven02 {

class BannerPause {
public:
    BannerPause();
    ~BannerPause();
    BannerPause(const BannerPause &) = delete;
    BannerPause &operator=(const BannerPause &) = delete;

    // True while any pause lasts.
    static bool active();
    // Called whenever a pause begins or ends; an empty function stops the calls.
    static void setListener(std::function<void()> listener);
};

} // namespace Orven02
