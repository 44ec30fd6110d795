#pragma once

// One field of the CSV the commands print: ";" between fields.

#include <QString>

namespace Orvenctl {

// The text, quoted when it holds the separator, a quote or a line break.
QString csvField(const QString &text);

} // namespace Orvenctl
