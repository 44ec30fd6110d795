#pragma once

// The web addresses of a deployment, set when the program is built (CMake
// cache variables ORVEN_PRODUCT_SITE, ORVEN_BLOG_SITE, ORVEN_MAKER_SITE).

#include <QString>
#include <QUrl>

namespace Orven02 {

namespace WebAddresses {

// The product site: banner, update check ("/version.dat", "/download.html").
inline QString productSite() { return QStringLiteral(ORVEN_PRODUCT_SITE); }
inline QString blogSite() { return QStringLiteral(ORVEN_BLOG_SITE); }
inline QString makerSite() { return QStringLiteral(ORVEN_MAKER_SITE); }

inline QString hostOf(const QString &address) { return QUrl(address).host(); }

} // namespace WebAddresses

} // namespace Orven02
