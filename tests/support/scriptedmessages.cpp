/*
 * Answers message boxes and file dialogs from queues while the object lives. A test queues its
 * answers first; each box is then recorded and takes the front entry of its queue, or a refusal
 * when none is left. answerWithCancel() and answerChoices() fill the same queue, so their answers
 * are used in the order they were queued.
 */
#include "scriptedmessages.h"

ScriptedMessages::ScriptedMessages()
{
    Messages::setHandler(this);
}

ScriptedMessages::~ScriptedMessages()
{
    Messages::setHandler(nullptr);
}

void ScriptedMessages::answerQuestions(const QList<bool> &answers)
{
    for (bool answer : answers)
        m_answers.enqueue(answer);
}

void ScriptedMessages::answerWithCancel(const QList<Answer> &answers)
{
    for (Answer answer : answers)
        m_choices.enqueue(int(answer));
}

void ScriptedMessages::answerChoices(const QList<int> &answers)
{
    for (int answer : answers)
        m_choices.enqueue(answer);
}

void ScriptedMessages::answerFileNames(const QStringList &names)
{
    for (const QString &name : names)
        m_fileNames.enqueue(name);
}

QStringList ScriptedMessages::texts() const
{
    QStringList result;
    for (const ShownMessage &message : m_shown)
        result << message.text;
    return result;
}

bool ScriptedMessages::show(MessageKind kind, const QString &title, const QString &text)
{
    // Recorded before whileShown runs, so the callback finds the box in shown() and can still
    // queue the answer to it.
    m_shown.append({kind, title, text, {}});
    if (whileShown)
        whileShown(m_shown.last());
    // Other kinds use up no scripted answer.
    if (kind != MessageKind::Question)
        return false;
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

int ScriptedMessages::choose(const QString &title, const QString &text, const QStringList &buttons, int)
{
    m_shown.append({MessageKind::Question, title, text, buttons});
    if (whileShown)
        whileShown(m_shown.last());
    // Without an answer the last button counts as pressed, index 2 of three; the default button
    // plays no part.
    return m_choices.isEmpty() ? int(buttons.size()) - 1 : m_choices.dequeue();
}

QString ScriptedMessages::chooseFile(FileDialogKind, const QString &, const QString &, const QString &proposed)
{
    m_proposed << proposed;
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

bool onlyRowChangedRefusal(const ScriptedMessages &messages)
{
    // The size is tested first because first() needs a list that is not empty.
    return messages.shown().size() == 1 && messages.shown().first().kind == MessageKind::Error
        && messages.shown().first().text.startsWith(QStringLiteral("Запись изменена другим пользователем"));
}
