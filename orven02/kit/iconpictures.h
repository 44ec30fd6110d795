#pragma once

// The larger drawings: each on its own grid of designSize units, scaled by
// the caller to the size asked for.

#include <QSizeF>

class QPainter;

namespace Orven02 {

namespace IconPictures {

// A building on a blue tile, at the top of the organization page.
inline constexpr QSizeF EmblemDesignSize{48, 48};
void organizationEmblem(QPainter &p);

// The left half of the splash window: shield, hard hat and checklist.
inline constexpr QSizeF SplashDesignSize{240, 300};
void splashBanner(QPainter &p);

} // namespace IconPictures

} // namespace Orven02
