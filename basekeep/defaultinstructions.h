#pragma once

// The nine instructions a staff import may add to the organization, in the
// order they are written.

#include <QList>
#include <QString>

namespace BaseKeep {

struct DefaultInstruction {
    QString title;
    int period; // days; 0 without repetition
};

const QList<DefaultInstruction> &defaultInstructions();

} // namespace BaseKeep
