#pragma once

// The system messages of the current organization, without any window:
// empty directories, instruction deadlines read from the control grid and
// expiring person documents, in that order.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace Orven02 {

// Stored in the message grid as "0", "1", "2".
enum class SystemMessageKind {
    AllClear = 0, // the single green "nothing to report" line
    Alarm = 1,    // red: empty directories, overdue, documents within a week
    Notice = 2,   // blue: no current organization, due within 30 days
};

struct SystemMessage {
    SystemMessageKind kind;
    QString text;
    qint64 personId = 0; // 0: not about a person
};

// The control grid as the messages read it, cells by (col, row).
struct ControlGridCells {
    int cols = 0;
    int rows = 0;
    std::function<QString(int col, int row)> cell;
};

// organizationId 0: no current organization.
QList<SystemMessage> collectSystemMessages(const QString &databasePath, qint64 organizationId,
                                           const ControlGridCells &control, const QDateTime &now);

// The text colour of a kind as stored in the grid; invalid for anything else.
QColor messageColour(const QString &storedKind);

} // namespace Orven02
