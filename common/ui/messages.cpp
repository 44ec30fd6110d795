/*
 * Routes each message, question and file choice through one active handler, adding the program's
 * title to the message boxes and questions. The built-in handler shows modal Qt dialogs over the
 * active window and turns their outcome into a bool, an index or a file name. The handler and the
 * title are shared by the whole program, and the title is empty until setTitle() is called.
 */
#include "messages.h"

#include "filedialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

class DialogMessageHandler final : public MessageHandler {
public:
    bool show(MessageKind kind, const QString &title, const QString &text) override
    {
        // Looked up at each call; with no active window it is null and the box has no parent.
        QWidget *parent = QApplication::activeWindow();
        switch (kind) {
        case MessageKind::Information:
            QMessageBox::information(parent, title, text);
            return false;
        case MessageKind::Warning:
            QMessageBox::warning(parent, title, text);
            return false;
        case MessageKind::Error:
            QMessageBox::critical(parent, title, text);
            return false;
        case MessageKind::Plain: {
            QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
            box.exec();
            return false;
        }
        case MessageKind::Question:
            // No is the default button, so Enter alone does not confirm; any outcome but Yes
            // counts as false.
            return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   == QMessageBox::Yes;
        }
        return false;
    }

    // Needs at least one caption, since the last button is taken as the cancelling one. `added`
    // keeps the buttons in the caller's order, so the index returned does not depend on how the
    // platform arranges them by role.
    int choose(const QString &title, const QString &text, const QStringList &buttons, int defaultButton) override
    {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, QApplication::activeWindow());
        QList<QAbstractButton *> added;
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const bool cancels = i == buttons.size() - 1;
            added << box.addButton(buttons.at(i), cancels ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        }
        // value() yields nullptr for an index out of range, where at() would assert.
        box.setDefaultButton(qobject_cast<QPushButton *>(added.value(defaultButton)));
        box.setEscapeButton(added.last());
        box.exec();
        const qsizetype pressed = added.indexOf(box.clickedButton());
        // A button not found in the list counts as the last one: with three buttons, -1 becomes 2.
        return int(pressed < 0 ? added.size() - 1 : pressed);
    }

    QString chooseFile(FileDialogKind kind, const QString &caption, const QString &filter,
                       const QString &proposed) override
    {
        const std::unique_ptr<QFileDialog> dialog =
            makeFileDialog(kind, caption, filter, proposed, QApplication::activeWindow());
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    }
};

DialogMessageHandler dialogHandler;
// Never null, as setHandler() puts the built-in handler in place of nullptr; the callers therefore
// do not check it.
MessageHandler *activeHandler = &dialogHandler;
QString programTitle;

bool showBox(MessageKind kind, const QString &text)
{
    return activeHandler->show(kind, programTitle, text);
}

} // namespace

namespace Messages {

void setTitle(const QString &title)
{
    programTitle = title;
}

QString title()
{
    return programTitle;
}

void information(const QString &text)
{
    showBox(MessageKind::Information, text);
}

void warning(const QString &text)
{
    showBox(MessageKind::Warning, text);
}

void error(const QString &text)
{
    showBox(MessageKind::Error, text);
}

void plain(const QString &text)
{
    showBox(MessageKind::Plain, text);
}

bool question(const QString &text)
{
    return showBox(MessageKind::Question, text);
}

Answer questionWithCancel(const QString &text)
{
    // The captions must stay in the order of Answer's enumerators, because the index is cast
    // directly: 0 is Yes, 1 No, 2 Cancel. Enter presses the first.
    return Answer(choice(text, {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}, 0));
}

int choice(const QString &text, const QStringList &buttons, int defaultButton)
{
    return activeHandler->choose(programTitle, text, buttons, defaultButton);
}

QString openFileName(const QString &caption, const QString &filter, const QString &folder)
{
    return activeHandler->chooseFile(FileDialogKind::Open, caption, filter, folder);
}

QString saveFileName(const QString &caption, const QString &filter, const QString &proposed)
{
    return activeHandler->chooseFile(FileDialogKind::Save, caption, filter, proposed);
}

void setHandler(MessageHandler *handler)
{
    // Only the pointer is kept, so a handler must live until it is replaced.
    activeHandler = handler ? handler : &dialogHandler;
}

} // namespace Messages
