#pragma once

// The directory of professions and positions, shared by all organizations.

#include "data/dataset.h"

#include <QString>

namespace Orven02 {

namespace Professions {

inline const QString kTable = QStringLiteral("tblProfessions");
inline const QString kDirectoryQuery = QStringLiteral("SELECT * FROM tblProfessions ORDER BY prfTitle");

// Moves to the first entry whose title begins with the text, letter case
// ignored (Cyrillic too); false, and the current row stays, when none does.
bool locateTitle(TSqlite3Dataset &directory, const QString &text);

QString deleteQuestion(const QString &title);

} // namespace Professions

} // namespace Orven02
