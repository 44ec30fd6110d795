// A command that fails reports its error where its handler was called and
// leaves the window as it was: the error box shows the text, nothing escapes
// into Qt's signal machinery, and the status bar reads "Готово" again.

#include "app/mdlMain.h"
#include "controls.h"
#include "data/apperror.h"
#include "programfolder.h"
#include "programstate.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "ui/dialogrunner.h"
#include "ui/handlerguard.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTabWidget>

#include <stdexcept>

using namespace Orven02;

namespace {

// Both the text that the failing dialogs throw and the text expected in the error box, so a match
// shows the error arrived unchanged.
const QString kFailure = QStringLiteral("Диалог не открылся");

// Every dialog a command opens fails before it is shown.
class FailingDialogs {
public:
    // The handler is shared by the whole process, so it is replaced only for the lifetime of this
    // object.
    FailingDialogs()
    {
        DialogRunner::setHandler([](QDialog &) -> int { throw AppError(kFailure); });
    }
    // Runs even when a failed check returns from the test early, so the next test does not inherit
    // failing dialogs. Copying is ruled out because the first copy destroyed would remove the
    // handler too soon.
    ~FailingDialogs() { DialogRunner::setHandler({}); }
    FailingDialogs(const FailingDialogs &) = delete;
    FailingDialogs &operator=(const FailingDialogs &) = delete;
};

} // namespace

class TestHandlerErrors : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and every data row, so no case starts with the
    // program state of the one before.
    void init() { resetProgramState(); }

    void guardShowsTheErrorAndLetsTheSignalReturn()
    {
        ScriptedMessages messages;
        QObject sender;
        int calls = 0;
        // Sender and receiver live in the same thread, so the handler runs inside setObjectName()
        // and its error is already recorded when that call returns. Qt does not support exceptions
        // that leave a slot, hence the guard around it.
        QObject::connect(&sender, &QObject::objectNameChanged, &sender,
                         Handlers::guarded([&calls](const QString &name) {
                             ++calls;
                             throw AppError(QStringLiteral("Нельзя: ") + name);
                         }));
        sender.setObjectName(QStringLiteral("x"));
        QCOMPARE(calls, 1);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Нельзя: x")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
    }

    // Any other exception shows its what(): our texts reach it through
    // toStdString(), in UTF-8 on every system.
    void otherExceptionShowsItsText()
    {
        ScriptedMessages messages;
        const QString text = QStringLiteral("Нет места на диске «Д:»");
        // run() reports the failure by returning false, besides showing the error.
        QVERIFY(!Handlers::run([&text] { throw std::runtime_error(text.toStdString()); }));
        QCOMPARE(messages.texts(), QStringList{text});
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
    }

    void failedCommandEndsReadyOnEveryPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("organization: change organization") << 0 << "btnChangeOrg";
        QTest::newRow("organization: new task") << 0 << "tbtnNewTask";
        QTest::newRow("structure: new division") << 1 << "tbntNewDiv";
        QTest::newRow("structure: new person") << 1 << "tbntNewPerson";
        QTest::newRow("instructions: new instruction") << 2 << "tbntNewIns";
        QTest::newRow("protocols: new protocol") << 3 << "tbntNewProtocol";
    }
    void failedCommandEndsReadyOnEveryPage()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        ProgramFolder folder;
        // The organization is both in the database and named as current in the ini file, so the
        // window starts with one chosen.
        folder.exec(QStringLiteral("INSERT INTO tblOrganizations (orgID, orgShortName) VALUES (1, 'Север')"));
        QFile ini(folder.filePath(QStringLiteral("orven.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[CurrentOrganization]\nID=1\nShortTitle=Север\n").toUtf8());
        // Closing writes the buffered text out before the window is built on this folder.
        ini.close();
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        control<QTabWidget>(&main, "pgMain")->setCurrentIndex(page);
        // Drops whatever was shown during start and the change of page, so that only the command's
        // own message is compared.
        messages.clear();

        // Created after the window, so only dialogs opened from here on fail.
        const FailingDialogs failing;
        auto *command = main.findChild<QAbstractButton *>(button);
        QVERIFY(command);
        // click() returns after the handlers have run, so the message and the status bar can be
        // checked at once.
        command->click();

        QCOMPARE(messages.texts(), QStringList{kFailure});
        QCOMPARE(main.findChild<QLabel *>(QStringLiteral("stbMainPanel"))->text(), QStringLiteral("Готово"));
    }
};

ORVEN_TEST_MAIN(TestHandlerErrors)
#include "tst_handler_errors.moc"
