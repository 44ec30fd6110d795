#pragma once

// The printed briefing journal: the template journal_intro.html or
// journal_workplace.html, a title page with the organization, the division
// and the period, then a row per briefed person with room to sign.

#include "briefingjournal.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Orven02 {

// The pieces of the page, in order. Throws AppError when the template cannot
// be read or lacks its repeated row.
QList<QByteArray> journalPieces(const QString &appPath, const Journal &journal);

} // namespace Orven02
