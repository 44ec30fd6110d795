#pragma once

// Every message box and file dialog of both programs goes through here, with
// the program's title. Tests install a handler that records each box and
// answers from a script, so nothing ever blocks on a modal window.

#include <QString>
#include <QStringList>

enum class MessageKind { Information, Warning, Error, Plain, Question };
// The answer to a question with "Да", "Нет" and "Отмена".
enum class Answer { Yes, No, Cancel };
enum class FileDialogKind { Open, Save };

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    // Returns the answer to a question (true = Yes); ignored for the others.
    virtual bool show(MessageKind kind, const QString &title, const QString &text) = 0;
    // Returns the index of the button pressed (see Messages::choice).
    virtual int choose(const QString &title, const QString &text, const QStringList &buttons, int defaultButton) = 0;
    // Returns the chosen file name, empty when the dialog was cancelled.
    virtual QString chooseFile(FileDialogKind kind, const QString &caption, const QString &filter,
                               const QString &proposed) = 0;
};

namespace Messages {

void setTitle(const QString &title);
QString title();

void information(const QString &text);
void warning(const QString &text);
void error(const QString &text);
void plain(const QString &text);
// A Yes/No question; only Yes goes on.
bool question(const QString &text);
// A Yes/No/Cancel question ("Да", "Нет", "Отмена"); closing the box answers Cancel.
Answer questionWithCancel(const QString &text);
// A question answered by one of its own buttons, captions as given; the
// last one cancels, so Escape and the close box press it, while Enter
// presses defaultButton. Returns the index of the button pressed.
int choice(const QString &text, const QStringList &buttons, int defaultButton);

QString openFileName(const QString &caption, const QString &filter, const QString &folder = {});
QString saveFileName(const QString &caption, const QString &filter, const QString &proposed = {});

// Replaces the real boxes (tests); nullptr restores them. Not owned.
void setHandler(MessageHandler *handler);

} // namespace Messages
