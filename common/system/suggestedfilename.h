#pragma once

// The file name a save dialog proposes, made of what the file holds (the
// organization, the document, the date): the parts that are not empty
// joined by " - ", then the extension. A character Windows does not allow in
// a file name (an organization called ООО "Север", a date with "/") becomes
// "_", so that the proposal can be saved as it stands on every system.

#include <QString>
#include <QStringList>

QString suggestedFileName(const QStringList &parts, const QString &extension);
