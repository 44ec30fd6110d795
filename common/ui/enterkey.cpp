/*
 * Settles which button Enter clicks, by an event filter on a dialog or on a single field. The
 * filter consumes each plain Enter that reaches the watched object, even when no button can be
 * pressed, so QDialog's own default button handling does not act on it. A field's filter sees the
 * key before the dialog's does, so the field's button wins.
 */
#include "enterkey.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Enter on the numeric pad carries KeypadModifier, which is therefore ignored; Shift+Enter or
    // Ctrl+Enter does not count.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void press(QPushButton *button)
{
    if (button && button->isVisible() && button->isEnabled())
        button->click();
}

// Watches a dialog or a field for the Enter that no control took for itself.
class EnterPresses : public QObject {
    Q_OBJECT

public:
    // The watched object becomes the parent, so the filter lives as long as it does.
    EnterPresses(QObject *watched, QPushButton *button)
        : QObject(watched), m_button(button)
    {
        setObjectName(QStringLiteral("enterPresses"));
        watched->installEventFilter(this);
    }

    void setButton(QPushButton *button) { m_button = button; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isEnter(event))
            return false;
        auto *focused = qobject_cast<QPushButton *>(static_cast<QWidget *>(watched)->focusWidget());
        press(focused ? focused : m_button.data());
        return true;
    }

private:
    // Becomes null when the button is deleted; press() then does nothing.
    QPointer<QPushButton> m_button;
};

void installOn(QObject *watched, QPushButton *button)
{
    // One filter per object: a repeated call only swaps the button. The search stays with direct
    // children, so a dialog does not find the filter of one of its fields.
    if (auto *existing = watched->findChild<EnterPresses *>(QStringLiteral("enterPresses"), Qt::FindDirectChildrenOnly))
        existing->setButton(button);
    else
        new EnterPresses(watched, button);
}

} // namespace

namespace EnterKey {

void pressesButton(QDialog &dialog, QPushButton *button)
{
    // No push button becomes the default by itself; only `button` is shown
    // as the default one.
    for (QPushButton *each : dialog.findChildren<QPushButton *>()) {
        // An auto-default button would become the default on getting the focus.
        each->setAutoDefault(false);
        each->setDefault(false);
    }
    if (button)
        button->setDefault(true);
    installOn(&dialog, button);
}

void pressesButtonIn(QLineEdit *field, QPushButton *button)
{
    installOn(field, button);
}

} // namespace EnterKey

#include "enterkey.moc"
