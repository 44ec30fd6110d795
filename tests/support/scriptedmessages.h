#pragma once

// Records every message box and file dialog and answers them from a script,
// so that no test ever blocks on a modal window. Installed for its lifetime.

#include "ui/messages.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

struct ShownMessage {
    MessageKind kind;
    QString title;
    QString text;
    QStringList buttons; // a choice's buttons
};

class ScriptedMessages;

// Whether the one box shown is the error that refuses a save over another
// engineer's change.
bool onlyRowChangedRefusal(const ScriptedMessages &messages);

class ScriptedMessages final : public MessageHandler {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    // Answers for the coming questions, in order; a question without a
    // scripted answer is answered No.
    void answerQuestions(const QList<bool> &answers);
    // Answers for the coming questions with "Отмена", in order; one without
    // a scripted answer is answered "Отмена".
    void answerWithCancel(const QList<Answer> &answers);
    // Buttons pressed in the coming choices, by index; a choice without a
    // scripted answer is cancelled, as Escape cancels it.
    void answerChoices(const QList<int> &answers);
    // File names for the coming file dialogs; none left means "cancelled".
    void answerFileNames(const QStringList &names);

    const QList<ShownMessage> &shown() const { return m_shown; }
    // Runs at every box while it is up, before it is answered.
    std::function<void(const ShownMessage &)> whileShown;
    QStringList texts() const;
    // The names the file dialogs proposed, in order.
    const QStringList &proposedNames() const { return m_proposed; }
    void clear() { m_shown.clear(); }

    bool show(MessageKind kind, const QString &title, const QString &text) override;
    int choose(const QString &title, const QString &text, const QStringList &buttons, int defaultButton) override;
    QString chooseFile(FileDialogKind kind, const QString &caption, const QString &filter,
                       const QString &proposed) override;

private:
    QList<ShownMessage> m_shown;
    QQueue<bool> m_answers;
    QQueue<int> m_choices;
    QQueue<QString> m_fileNames;
    QStringList m_proposed;
};
