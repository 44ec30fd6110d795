#pragma once

// Dialogs opened from several places, each through its handover variable.

class QWidget;

// The person card for CurrentPersonID (0: a new person).
void showPersonCard(QWidget *parent);
// The protocol editor for CurrentProtocolID (0 new, positive edit, negative copy),
// with the banner standing still while it is up.
void showProtocolEditor(QWidget *parent);
