#pragma once

// Dialogs that pages of several folders open: the person card, the
// protocol editor, the training card and the training plan. Their folders lie on different floors, so the pages call
// them through these openers, which the application sets at start.

#include <functional>

class QWidget;

namespace Orven02 {

enum class SharedDialog {
    // The person card for CurrentPersonID (0: a new person).
    PersonCard,
    // The protocol editor for CurrentProtocolID (0 new, positive edit,
    // negative copy), with the banner standing still while it is up.
    ProtocolEditor,
    // The training card of CurrentPersonID.
    TrainingCard,
    // The training plan of the current organization.
    TrainingPlan,
};

namespace DialogOpeners {

using Opener = std::function<void(QWidget *parent)>;

void show(SharedDialog dialog, QWidget *parent);
void set(SharedDialog dialog, Opener opener);

} // namespace DialogOpeners

} // namespace Orven02
