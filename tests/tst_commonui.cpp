/*
 * Exercises the shared pieces of the user interface: message boxes, button captions and Qt's
 * Russian texts, file dialogs, the popup note, the foot row of dialogs, and errors thrown in
 * handlers. Where a test needs only the text or the answer, ScriptedMessages records the box and
 * answers for the user; it has to exist before the call that shows one. Other tests drive real
 * widgets with simulated keys and clicks, and a blocking box is worked from a timer that fires
 * inside its own event loop. Translators and the default locale belong to the whole process, so
 * tests that change them put them back.
 */
#include "data/apperror.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "ui/buttoncaptions.h"
#include "ui/dialogbuttons.h"
#include "ui/filedialog.h"
#include "ui/popupnote.h"
#include "ui/russiantranslations.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A dialog with one field and the usual foot row: "ОК" saves, "Закрыть" rejects.
class FooterDialog : public QDialog {
public:
    // onOk is what the OK button calls, which lets one test swap save for a handler that throws.
    // enterSaves decides whether the foot row gets a button for Enter or none.
    explicit FooterDialog(bool enterSaves, void (FooterDialog::*onOk)() = &FooterDialog::save)
    {
        field = named(new QLineEdit, "field");
        ok = DialogButtons::button(this, "btnOk", QStringLiteral("ОК"), onOk);
        close = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);
        layout = new QVBoxLayout(this);
        layout->addWidget(field);
        DialogButtons::addFooter(*this, *layout, {ok, close}, enterSaves ? ok : nullptr);
        // Wider than the two buttons need, so that a row not pushed to the right edge would show.
        resize(400, 160);
    }
    // Counts and leaves the dialog open, so a test can see both that Enter saved and that the
    // window is still there.
    void save() { ++saved; }
    void refuse() { throw AppError(QStringLiteral("запись отклонена")); }

    QLineEdit *field;
    QPushButton *ok;
    QPushButton *close;
    QVBoxLayout *layout;
    int saved = 0;
};

} // namespace

class TestCommonUi : public QObject {
    Q_OBJECT

private slots:
    void boxesCarryTheTitleAndAreRecorded()
    {
        ScriptedMessages messages;
        Messages::setTitle("Orven - Охрана труда, версия 2.0.5");
        // Two answers for three questions. The answers are used up in order, and a question past
        // the end of the script gets "no".
        messages.answerQuestions({true, false});
        Messages::information("сведения");
        Messages::warning("внимание");
        Messages::error("ошибка");
        Messages::plain("просто");
        QCOMPARE(Messages::question("первый?"), true);
        QCOMPARE(Messages::question("второй?"), false);
        QCOMPARE(Messages::question("без ответа в сценарии?"), false);

        QCOMPARE(messages.texts(), (QStringList{"сведения", "внимание", "ошибка", "просто", "первый?", "второй?",
                                                "без ответа в сценарии?"}));
        const QList<MessageKind> kinds{MessageKind::Information, MessageKind::Warning, MessageKind::Error,
                                       MessageKind::Plain, MessageKind::Question};
        // The five kinds match the first five boxes; the two questions after them are checked by
        // their texts alone.
        for (int i = 0; i < kinds.size(); ++i)
            QCOMPARE(messages.shown().at(i).kind, kinds.at(i));
        for (const ShownMessage &shown : messages.shown())
            QCOMPARE(shown.title, QString("Orven - Охрана труда, версия 2.0.5"));
    }

    void fileDialogsAnswerFromTheScript()
    {
        ScriptedMessages messages;
        messages.answerFileNames({"/tmp/a.xls"});
        QCOMPARE(Messages::saveFileName("Экспорт", "*.xls"), QString("/tmp/a.xls"));
        QCOMPARE(Messages::openFileName("Открыть", "*.xls"), QString()); // nothing scripted: cancelled
    }

    void buttonCaptions_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("yes") << int(QMessageBox::Yes) << "&Да";
        QTest::newRow("no") << int(QMessageBox::No) << "&Нет";
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << "Отмена";
        // The translator has no text for this button, so Qt's own caption shows.
        QTest::newRow("ok keeps its own") << int(QMessageBox::Ok) << "&OK";
    }
    void buttonCaptions()
    {
        QFETCH(int, button);
        QFETCH(QString, caption);
        TranslateButtonCaption translator;
        // Installed before the box is built, because the standard buttons get their captions when
        // they are created.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QMessageBox box(QMessageBox::Question, "t", "?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
        // Read while the translator is still installed: removing it sends a language change, after
        // which the buttons may take their captions anew.
        QString shown = box.button(QMessageBox::StandardButton(button))->text();
        QCoreApplication::removeTranslator(&translator);
        // Whether the caption has a mnemonic depends on the platform, so both spellings pass.
        if (button == QMessageBox::Ok)
            QVERIFY2(shown == "&OK" || shown == "OK", qPrintable(shown));
        else
            QCOMPARE(shown, caption);
    }

    // Qt's own dialogs and menus speak Russian, while the message boxes keep
    // the program's button captions over Qt's catalogue.
    void standardDialogsSpeakRussian()
    {
        // The translations hold for as long as this object lives, which here is the whole test.
        const RussianTranslations russian(*QCoreApplication::instance());
        QVERIFY2(russian.hasQtCatalogue(), "Qt's Russian catalogue (qt6-translations-l10n) is not installed");

        QFileDialog open(nullptr, "t", QString(), "*.xls");
        // A native dialog would have no Qt widgets inside to look for.
        open.setOption(QFileDialog::DontUseNativeDialog);
        open.setAcceptMode(QFileDialog::AcceptOpen);
        const auto *buttons = open.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QStringList captions;
        for (const QAbstractButton *button : buttons->buttons())
            captions << button->text().remove('&');
        QCOMPARE(captions.join('|'), QString("Открыть|Отмена"));

        QLineEdit edit("текст");
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList items;
        // The mnemonic mark is taken out, and so is the shortcut that follows a tab in the item's
        // text.
        for (const QAction *item : menu->actions())
            if (!item->isSeparator())
                items << item->text().remove('&').section('\t', 0, 0);
        QVERIFY2(items.contains("Копировать") && items.contains("Вставить"), qPrintable(items.join('|')));

        QMessageBox box(QMessageBox::Question, "t", "?", QMessageBox::Yes | QMessageBox::No);
        // The mnemonic shows whose text this is: "&Да" is what the program's own translator gives
        // for this button.
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Да"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Нет"));
    }

    // The real box of a choice: Enter presses the button offered, Escape
    // and the close box the last one, which cancels.
    void choiceBoxAnswersTheKeys_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("pressed");
        // Index 1 is the button the test offers as the default; the index 2 in the other rows is
        // that of "Отмена", the last one.
        QTest::newRow("Enter") << "Enter" << 1;
        QTest::newRow("Escape") << "Escape" << 2;
        QTest::newRow("close box") << "close" << 2;
    }

    void choiceBoxAnswersTheKeys()
    {
        QFETCH(QString, action);
        QFETCH(int, pressed);
        QStringList captions;
        // choice blocks until the box is answered, so the user's part is queued beforehand and
        // runs in the event loop of the box.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (const QAbstractButton *button : box->buttons())
                captions << button->text();
            if (action == "close")
                box->close();
            else
                QTest::keyClick(box, action == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
        });

        QCOMPARE(Messages::choice("Что делать?", {"Добавить ещё раз", "Пропустить", "Отмена"}, 1), pressed);
        // Platforms order the buttons differently, so the captions are compared sorted.
        captions.sort();
        QCOMPARE(captions, (QStringList{"Добавить ещё раз", "Отмена", "Пропустить"}));
    }

    // On a system of another language, Qt's own file dialog still lists a
    // folder as "Папка" and its date the Russian way, as the calendars show
    // Russian months.
    void fileDialogListsInRussianOnAnySystem()
    {
        // Makes the process look like one on an English system, whatever the machine running the
        // test is set to.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        {
            // Lives in a block of its own, so that it is gone before the default locale is set
            // back below.
            const RussianTranslations russian(*QCoreApplication::instance());
            // Shows that the Russian locale has become the default over the English one just set.
            QCOMPARE(QLocale().toString(QDate(2027, 1, 3), QLocale::LongFormat), QString("воскресенье, 3 января 2027 г."));

            const QTemporaryDir folder;
            QVERIFY(QDir(folder.path()).mkdir("Протоколы"));
            const auto dialog = makeFileDialog(FileDialogKind::Save, "Экспорт", "*.xls", folder.filePath("отчёт.xls"));
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            // The suggested file is chosen at once, with its full path, though it does not exist.
            QCOMPARE(dialog->selectedFiles(), QStringList{folder.filePath("отчёт.xls")});

            // The folder is read in the background: the list fills when it is done.
            const QTreeView *list = dialog->findChild<QTreeView *>("treeView");
            QVERIFY(list);
            const QAbstractItemModel *shown = list->model();
            // Retries while the event loop runs. An index taken before the folder is read would be
            // invalid and give an empty text.
            QTRY_COMPARE(shown->index(0, 0, list->rootIndex()).data().toString(), QString("Протоколы"));
            // In the rows of this list column 2 holds the type and column 3 the date of the last
            // change.
            const QModelIndex first = shown->index(0, 0, list->rootIndex());
#ifdef Q_OS_WIN
            QCOMPARE(first.siblingAtColumn(2).data().toString(), QString("Папка с файлами"));
#else
            QCOMPARE(first.siblingAtColumn(2).data().toString(), QString("Папка"));
#endif
            const QString date = first.siblingAtColumn(3).data().toString();
            // The pattern is the Russian short form, such as 03.01.2027 9:05; the hour may have
            // one digit or two.
            QVERIFY2(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d?\\d:\\d\\d$").match(date).hasMatch(),
                     qPrintable(date));
            // The exact value comes from the folder itself, formatted apart from the dialog.
            QCOMPARE(date, QLocale(QLocale::Russian).toString(QFileInfo(folder.filePath("Протоколы")).lastModified(),
                                                               QLocale::ShortFormat));
        }
        // The locale is shared by the process and would otherwise reach the tests that run after
        // this one.
        QLocale::setDefault(QLocale::system());
    }

    // The help note goes away however the user goes on, and a click that
    // hides it still reaches the button under the pointer.
    void popupNoteHidesWhenTheUserGoesOn_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("okClicked");
        QTest::newRow("second click on its button") << "toggle" << false;
        // The one row in which the button must also get its click.
        QTest::newRow("click on ОК") << "ok" << true;
        QTest::newRow("click on the note") << "note" << false;
        QTest::newRow("click in a field") << "field" << false;
        QTest::newRow("focus moves by Tab") << "tab" << false;
        QTest::newRow("Escape") << "escape" << false;
    }
    void popupNoteHidesWhenTheUserGoesOn()
    {
        QFETCH(QString, action);
        QFETCH(bool, okClicked);
        QDialog dialog;
        auto *field = new QLineEdit(&dialog);
        auto *help = new QToolButton(&dialog);
        help->setText("i");
        // The button must not take the focus from the field, since a move of focus is one of the
        // things that hide the note.
        help->setFocusPolicy(Qt::NoFocus);
        auto *ok = new QPushButton("ОК", &dialog);
        auto *layout = new QVBoxLayout(&dialog);
        for (QWidget *control : {static_cast<QWidget *>(field), static_cast<QWidget *>(help), static_cast<QWidget *>(ok)})
            layout->addWidget(control);
        PopupNote note("<b>Справка</b><br>текст", *help);
        // The note opens at the corner of the OK button, so it covers what the user may click
        // next.
        QObject::connect(help, &QToolButton::clicked, &note, [&] { note.toggleAt(ok->mapToGlobal(QPoint(0, 0))); });
        const QSignalSpy okSpy(ok, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        field->setFocus();

        QTest::mouseClick(help, Qt::LeftButton);
        QVERIFY(note.isVisible());
        // Makes sure of the overlap; without it the row "click on ОК" would prove nothing.
        QVERIFY(note.geometry().intersects(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));

        // A second click has to leave the note hidden. If the press hid it and the click then
        // toggled it, it would open again.
        if (action == "toggle")
            QTest::mouseClick(help, Qt::LeftButton);
        else if (action == "ok")
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (action == "note")
            QTest::mouseClick(&note, Qt::LeftButton);
        else if (action == "field")
            QTest::mouseClick(field, Qt::LeftButton);
        else if (action == "tab")
            ok->setFocus(Qt::TabFocusReason);
        else
            QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!note.isVisible());
        // Read after the action, so a click swallowed while hiding the note would show as 0
        // instead of 1.
        QCOMPARE(okSpy.count(), okClicked ? 1 : 0);
        QVERIFY2(dialog.isVisible(), "Escape closes the note, not the dialog");
    }

    // A source text that differs in case or in the mnemonic mark finds nothing. The empty result
    // tells Qt to go on to the other translators or to the source text.
    void translatorIsExactAndCaseSensitive()
    {
        TranslateButtonCaption translator;
        QCOMPARE(translator.translate("QPlatformTheme", "&Yes"), QString("&Да"));
        QCOMPARE(translator.translate("QPlatformTheme", "&yes"), QString());
        QCOMPARE(translator.translate("QPlatformTheme", "Yes"), QString());
        QCOMPARE(translator.translate("QPlatformTheme", "&Cancel"), QString());
    }

    void footerRowEndsTheDialog_data()
    {
        QTest::addColumn<bool>("enterSaves");
        QTest::newRow("Enter presses ОК") << true;
        QTest::newRow("Enter presses nothing") << false;
    }
    void footerRowEndsTheDialog()
    {
        QFETCH(bool, enterSaves);
        FooterDialog dialog(enterSaves);
        dialog.show();
        // Keys and focus need an active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        // Below the field, pushed to the right edge, in the order given.
        QCOMPARE(dialog.findChild<QPushButton *>("btnOk"), dialog.ok);
        QCOMPARE(dialog.close->text(), QString("Закрыть"));
        QVERIFY(dialog.ok->geometry().top() > dialog.field->geometry().bottom());
        QVERIFY(dialog.ok->geometry().right() < dialog.close->geometry().left());
        // The buttons keep their natural width; the spare space goes to the left of them.
        for (QPushButton *button : {dialog.ok, dialog.close})
            QCOMPARE(button->width(), button->sizeHint().width());
        // QRect::right() is the last pixel inside, hence the 1: in a dialog 400 wide with a margin
        // of 9 it is 390.
        QCOMPARE(dialog.close->geometry().right(), dialog.width() - 1 - dialog.layout->contentsMargins().right());
        QCOMPARE(dialog.ok->isDefault(), enterSaves);
        // Push buttons in a QDialog are autoDefault unless told otherwise, and the dialog would
        // then give Enter to one of them even where no default was asked for.
        QVERIFY(!dialog.ok->autoDefault() && !dialog.close->autoDefault());

        dialog.field->setFocus();
        // A line edit leaves Return to its dialog, which presses the default button if there is
        // one.
        QTest::keyClick(dialog.field, Qt::Key_Return);
        QCOMPARE(dialog.saved, enterSaves ? 1 : 0);
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(dialog.close, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void footerButtonErrorReachesTheErrorBox()
    {
        ScriptedMessages messages;
        // The OK button throws here instead of saving.
        FooterDialog dialog(true, &FooterDialog::refuse);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.ok, Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{"запись отклонена"});
        QVERIFY(dialog.isVisible()); // the dialog stays open with what was typed
    }

    void exceptionInHandlerReachesTheErrorBox()
    {
        ScriptedMessages messages;
        QPushButton button("записать");
        bool afterThrow = false;
        // The click is delivered at once, so the handler's error is recorded before the one from
        // the timer below. An exception that got out of the event delivery would end the program.
        QObject::connect(&button, &QPushButton::clicked, [&] {
            throw AppError("no such table: tblNothing");
            afterThrow = true;
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        // Not an AppError, and thrown from the event loop with no widget involved: it has to reach
        // the same box, with the text of what().
        QTimer::singleShot(0, [] { throw std::runtime_error("plain failure"); });
        QTRY_COMPARE(messages.shown().size(), 2);

        QCOMPARE(messages.shown().at(0).kind, MessageKind::Error);
        QCOMPARE(messages.shown().at(0).text, QString("no such table: tblNothing"));
        QCOMPARE(messages.shown().at(1).text, QString("plain failure"));
        // The throw leaves the handler at once, so the line after it does not run.
        QVERIFY(!afterThrow);
        QVERIFY(button.isVisible()); // the window stays open
    }
};

ORVEN_TEST_MAIN(TestCommonUi)
#include "tst_commonui.moc"
