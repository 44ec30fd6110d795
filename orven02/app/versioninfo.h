#pragma once

#include <QString>

namespace Orven02 {

// The version strings compiled into the program: "ProductVersion" and
// "FileVersion"; any other name gives "#NA".
QString GetVersionValue(const QString &name);

} // namespace Orven02
