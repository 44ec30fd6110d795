#pragma once

// Asks the product site which version is current and tells the user.

#include <QString>

namespace Orven02 {

struct UpdateCheckLimits {
    // The whole request, counted from its start: a site that trickles its
    // answer cannot hold the window beyond it.
    int timeoutMs = 10000;
    // The answer, counted as it arrives: a site that never ends its answer
    // cannot fill the memory.
    qint64 maxBytes = 64 * 1024;
};

enum class FetchOutcome { Received, Failed, TimedOut, TooLarge };

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Failed;
    // The body when the answer was 200 within both limits.
    QString text;
    // Body bytes the client had taken in when the request ended.
    qint64 bytesRead = 0;
};

// One HTTP/1.1 GET; received only on a 200 answer within the limits. A
// redirect, another status, no connection, the time limit or the size
// limit ends it as a failure. Blocks user input while it waits.
FetchResult fetchText(const QString &url, const UpdateCheckLimits &limits = {});

// The whole check after the user agreed: compares the site's "/version.dat"
// with this program's version and shows the outcome; on a newer version
// offers the download page. The banner stands still meanwhile.
void checkForUpdate(const QString &productSite, const UpdateCheckLimits &limits = {});

} // namespace Orven02
