#pragma once

// The sex a patronymic tells: "-вна", "-чна" and the Turkic "кызы" are a
// woman's, "-ич" (with "-вич") and "оглы" a man's. Any other ending, or
// none, tells nothing.

#include <QString>
#include <QVariant>

namespace BaseKeep {

// The perSex value, as the person card stores it (0 "Мужской",
// 1 "Женский"); null when the patronymic tells nothing.
QVariant sexFromPatronymic(const QString &patronymic);

} // namespace BaseKeep
