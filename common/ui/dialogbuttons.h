#pragma once

// The row of buttons at the foot of a dialog ("ОК" and "Закрыть", "ОК" and
// "Отмена", ...): the buttons pushed to the right edge in the order given,
// each named for the tests and clicking through Handlers::guarded.

#include "handlerguard.h"
#include "namedcontrol.h"

#include <QPushButton>
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QDialog;
class QHBoxLayout;

namespace DialogButtons {

// A push button whose click runs the dialog's handler.
template <class Dialog, class Owner>
QPushButton *button(Dialog *dialog, const char *name, const QString &caption, void (Owner::*onClick)())
{
    QPushButton *pushButton = named(new QPushButton(caption), name);
    QObject::connect(pushButton, &QPushButton::clicked, dialog, Handlers::guarded(dialog, onClick));
    return pushButton;
}

// The buttons pushed to the right, in the order given.
QHBoxLayout *row(std::initializer_list<QPushButton *> buttons);

// Ends the dialog's layout with the row; Enter then presses `enterPresses`
// (nothing with nullptr), see EnterKey. The row comes last, so every push
// button of the dialog is in place when Enter is settled.
void addFooter(QDialog &dialog, QBoxLayout &layout, std::initializer_list<QPushButton *> buttons,
               QPushButton *enterPresses);

} // namespace DialogButtons
