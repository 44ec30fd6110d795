#pragma once

// What the structure tests share: a fresh program folder whose database has
// a current organization, rows written straight into it, and dialogs driven
// by the test instead of run modally.

#include "tst_structure_database.h"

#include "ui/dialogrunner.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>

#include <functional>

// Runs the dialogs a command opens through the test's actions, in order;
// a dialog without an action is closed with Rejected.
class ScriptedDialogs {
public:
    using Action = std::function<int(QDialog &)>;

    ScriptedDialogs()
    {
        DialogRunner::setHandler([this](QDialog &dialog) {
            m_opened << dialog.objectName();
            return m_actions.isEmpty() ? int(QDialog::Rejected) : m_actions.dequeue()(dialog);
        });
    }
    ~ScriptedDialogs() { DialogRunner::setHandler({}); }
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void then(Action action) { m_actions.enqueue(std::move(action)); }
    // Object names of the dialogs run so far.
    const QStringList &opened() const { return m_opened; }

private:
    QQueue<Action> m_actions;
    QStringList m_opened;
};
