#pragma once

// Asks the product site which version is current and tells the user.

#include <QString>

#include <optional>

struct UpdateCheckLimits {
    int timeoutMs = 10000;
    qint64 maxBytes = 64 * 1024;
};

// One HTTP/1.1 GET; the body when the answer is 200, nothing on any failure
// (no answer within the time limit, a redirect, another status, a body
// larger than the limit). Blocks user input while it waits.
std::optional<QString> fetchText(const QString &url, const UpdateCheckLimits &limits = {});

// The whole check after the user agreed: compares the site's "/version.dat"
// with this program's version and shows the outcome; on a newer version
// offers the download page.
void checkForUpdate(const QString &productSite, const UpdateCheckLimits &limits = {});
