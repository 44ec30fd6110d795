#pragma once

// Which button the Enter key presses in a dialog. Left alone, Qt makes some
// push button the default (the first one after the focused field), so Enter
// typed in a field could run "Отмена" or "Закрыть" and throw away what was
// typed. Every dialog therefore says here which button Enter presses.

class QDialog;
class QLineEdit;
class QPushButton;

namespace EnterKey {

// Enter in a field presses `button` (when it is enabled); with no button it
// does nothing. A push button that has the focus answers Enter itself. May
// be called again when the dialog changes which button saves.
void pressesButton(QDialog &dialog, QPushButton *button);

// Enter in this field presses `button` (when it is enabled) instead of the
// dialog's button, e.g. "Найти" in a search box.
void pressesButtonIn(QLineEdit *field, QPushButton *button);

} // namespace EnterKey
