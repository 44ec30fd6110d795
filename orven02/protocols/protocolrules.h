#pragma once

// The protocol editor's vocabulary and the checks it makes before saving.

#include <QString>
#include <QStringList>

namespace Orven02 {

namespace ProtocolRules {

inline const QString kDoneStatus = QStringLiteral("Исполнен");
inline const QString kPlannedStatus = QStringLiteral("Запланирован");
inline const QStringList kStatuses{kDoneStatus, kPlannedStatus};
inline const QStringList kResults{QStringLiteral("Сдано"), QStringLiteral("Не сдано")};
inline const QStringList kReasons{QStringLiteral("Вводный"), QStringLiteral("Первичный"),
                                  QStringLiteral("Повторный"), QStringLiteral("Внеплановый"),
                                  QStringLiteral("Целевой")};

// What the editor holds when it is asked to save.
struct Filling {
    QString Num;
    QString Date; // the date box's text
    bool InstructionChosen = false;
    bool DivisionChosen = false;
    int PersonCount = 0;
};

// One warning naming everything missing; empty when nothing is.
QString missingItemsWarning(const Filling &filling);

// The number box never holds the quick-instruction mark alone: typed
// exactly, it is emptied; within other text it stays.
QString acceptedNumber(const QString &typed);

QString alreadyListedWarning(const QString &name);

} // namespace ProtocolRules

} // namespace Orven02
