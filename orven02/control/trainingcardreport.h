#pragma once

// The printed training card: the template training_card.html with one row
// per instruction and per document, and the signature of the organization's
// person responsible for labour protection.

#include "trainingcard.h"

#include "kit/appsettings.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace Orven02 {

// The pieces of the page, in order. Throws AppError when the template cannot
// be read or lacks one of its repeated rows.
QList<QByteArray> trainingCardPieces(const QString &appPath, const TrainingCard &card,
                                     const TOrganization &organization, QDate printed);

} // namespace Orven02
