/*
 * Builds the button row and ends a dialog's layout with it.
 */
#include "dialogbuttons.h"

#include "enterkey.h"

#include <QHBoxLayout>

namespace DialogButtons {

QHBoxLayout *row(std::initializer_list<QPushButton *> buttons)
{
    auto *layout = new QHBoxLayout;
    layout->addStretch(1);
    for (QPushButton *button : buttons)
        layout->addWidget(button);
    return layout;
}

void addFooter(QDialog &dialog, QBoxLayout &layout, std::initializer_list<QPushButton *> buttons,
               QPushButton *enterPresses)
{
    // In a layout already set on the dialog this makes the buttons its children, which is where
    // pressesButton() looks for them.
    layout.addLayout(row(buttons));
    EnterKey::pressesButton(dialog, enterPresses);
}

} // namespace DialogButtons
