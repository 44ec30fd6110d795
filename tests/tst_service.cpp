// The service functions of the main window: the hand-over to the service
// program, the update check against a local web server, the banner, the
// About box.

#include "app/banner.h"
#include "app/mdlMain.h"
#include "app/mdlabout.h"
#include "app/updatecheck.h"
#include "app/versioninfo.h"
#include "app/webaddresses.h"
#include "control/pagecontrol.h"
#include "controls.h"
#include "instructions/pageinstructions.h"
#include "kit/bannerpause.h"
#include "programfolder.h"
#include "programstate.h"
#include "protocols/mdlprotocol.h"
#include "protocols/pageprotocols.h"
#include "recordingshell.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tst_control_fixture.h"
#include "ui/dialogrunner.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <map>
#include <stdexcept>

using namespace Orven02;

namespace {

// A web site on 127.0.0.1: each connection gets its answer once the request
// has arrived; the site counts the body bytes it has sent.
class LocalSite : public QObject {
public:
    using Answer = std::function<void(LocalSite &, QTcpSocket *)>;

    // The site lives in the test's own thread, so it answers only while the code under test keeps
    // the event loop running. A client that blocked the thread would wait for an answer that
    // cannot come.
    explicit LocalSite(Answer answer) : m_answer(std::move(answer))
    {
        // The port is left at its default of 0, which makes the system pick a free one; site()
        // reads it back. Several sites can therefore exist in one test without clashing.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            // The socket doubles as the context object, so the handler is disconnected when the
            // socket is destroyed and cannot run for a deleted one.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                requests << socket->readAll();
                // A request may arrive in several pieces, and readyRead can fire for each. The
                // property lets the first piece alone start the answer; later ones are still added
                // to requests but do not put a second response on the same connection.
                if (!socket->property("answered").toBool()) {
                    socket->setProperty("answered", true);
                    m_answer(*this, socket);
                }
            });
        });
    }
    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QList<QByteArray> requests;
    // Counted for the whole site, not per connection. trickled() uses it as the index of the next
    // byte and endlessChunks() adds the payload of each chunk, while canned() and endlessHeaders()
    // leave it at 0. A trickling site can thus deliver its body once; another request needs a new
    // LocalSite.
    qint64 bodyBytesSent = 0;

private:
    QTcpServer m_server;
    Answer m_answer;
};

// One canned response, then the site hangs up; an empty one keeps the
// connection open and silent.
LocalSite::Answer canned(const QByteArray &response)
{
    return [response](LocalSite &, QTcpSocket *socket) {
        if (response.isEmpty())
            return;
        socket->write(response);
        // write() has only queued the response. disconnectFromHost() sends what is still waiting
        // before it closes, so the client gets the whole answer.
        socket->disconnectFromHost();
    };
}

// The headers at once, then the body one byte per interval.
LocalSite::Answer trickled(const QByteArray &body, int msPerByte)
{
    return [body, msPerByte](LocalSite &site, QTcpSocket *socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n");
        auto *pace = new QTimer(socket);
        // Stops once the client has left or the last byte is out. The timer is a child of the
        // socket and ends with it, so no tick writes to a deleted socket.
        QObject::connect(pace, &QTimer::timeout, socket, [&site, socket, pace, body] {
            if (socket->state() != QAbstractSocket::ConnectedState || site.bodyBytesSent == body.size()) {
                pace->stop();
                return;
            }
            socket->write(body.mid(site.bodyBytesSent++, 1));
        });
        pace->start(msPerByte);
    };
}

// A chunked answer that never ends: another chunk whenever the previous
// ones have left, for as long as the client stays connected.
LocalSite::Answer endlessChunks()
{
    return [](LocalSite &site, QTcpSocket *socket) {
        socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
        // HTTP gives chunk sizes in hexadecimal: "4000" announces 0x4000 = 16384 bytes, the length
        // of the filler behind it. The two must change together. No chunk of size 0 follows, so
        // the client sees no end of the body.
        const QByteArray chunk = "4000\r\n" + QByteArray(0x4000, '9') + "\r\n";
        auto more = [&site, socket, chunk] {
            // Refills the queue up to about four chunks, some 64 KiB, and is called again by
            // bytesWritten as it drains. Since write() merely buffers, a loop without this bound
            // would fill the memory of the test itself.
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size()) {
                socket->write(chunk);
                site.bodyBytesSent += 0x4000;
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    };
}

// A status line, then header lines for as long as the client stays
// connected: the answer never gets to its body.
LocalSite::Answer endlessHeaders()
{
    return [](LocalSite &, QTcpSocket *socket) {
        socket->write("HTTP/1.1 200 OK\r\n");
        // One line is 11 + 100 + 2 = 113 bytes, so a block of a hundred is 11300. The blank line
        // that would end the headers is not sent.
        const QByteArray lines = QByteArray("X-Padding: ").append(QByteArray(100, 'a')).append("\r\n").repeated(100);
        auto more = [socket, lines] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * lines.size())
                socket->write(lines);
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    };
}

QByteArray httpResponse(const QByteArray &status, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    // extraHeaders is pasted in as it stands, so each header in it has to bring its own "\r\n", as
    // the redirect row does. Without that, "Connection: close" would run on in the same line.
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders
           + "Connection: close\r\n\r\n" + body;
}

} // namespace

// ScriptedMessages answers the questions and keeps the texts shown, and ShellRecording lists what
// was opened or started. Both are created before the call whose effects they are to catch.
class TestService : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row, so rows do
    // not depend on their order.
    void init() { resetProgramState(); }

    void versionStrings()
    {
        QCOMPARE(GetVersionValue("ProductVersion"), QString("2.0.5"));
        QCOMPARE(GetVersionValue("FileVersion"), QString("2.0.5.287"));
        QCOMPARE(GetVersionValue("CompanyName"), QString("#NA"));
    }

    void updateCheck_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("downloadOpened");
        // The site's port is not known until updateCheck() has started its server, so the text
        // stops before the address and the test appends it.
        const QString failed = "Не удалось получить доступ к сайту ";
        QTest::newRow("same version") << httpResponse("200 OK", "2.0.5.287")
                                      << QStringList{"Установлена последняя версия: 2.0.5.287"} << false;
        QTest::newRow("another version") << httpResponse("200 OK", "2.0.4.100")
                                         << QStringList{"Доступна новая версия: 2.0.4.100\nПерейти на страницу загрузки?"}
                                         << true;
        // The answer is not trimmed. With its line break it differs from the installed version,
        // and the break shows up in the question ahead of the question's own "\n".
        QTest::newRow("version with a line break") << httpResponse("200 OK", "2.0.5.287\r\n")
                                                   << QStringList{"Доступна новая версия: 2.0.5.287\r\n\nПерейти на "
                                                                  "страницу загрузки?"}
                                                   << true;
        // The body equals the installed version, so only the status can lead to the failure
        // message.
        QTest::newRow("not found") << httpResponse("404 Not Found", "2.0.5.287") << QStringList{failed} << false;
        QTest::newRow("redirect") << httpResponse("302 Found", "", "Location: /elsewhere\r\n") << QStringList{failed}
                                  << false;
        // 1048576 bytes against the limit of 65536 that updateCheck() sets, sixteen times too
        // many.
        QTest::newRow("1 MiB body") << httpResponse("200 OK", QByteArray(1024 * 1024, '9')) << QStringList{failed}
                                    << false;
        // An empty response keeps canned() silent, so this row lasts until the time limit of 700
        // ms ends the request.
        QTest::newRow("never answers") << QByteArray() << QStringList{failed} << false;
    }
    void updateCheck()
    {
        QFETCH(QByteArray, response);
        QFETCH(QStringList, shown);
        QFETCH(bool, downloadOpened);
        LocalSite server(canned(response));
        ScriptedMessages messages;
        // The yes is scripted for every row, but only the rows that offer another version ask a
        // question.
        messages.answerQuestions({true});
        ShellRecording shell;
        checkForUpdate(server.site(), {.timeoutMs = 700, .maxBytes = 64 * 1024});

        QStringList expected = shown;
        if (expected.first().startsWith("Не удалось"))
            expected.first() += server.site();
        QCOMPARE(messages.texts(), expected);
        // Agreeing opens the download page of the same site that was asked for the version; in the
        // other rows the shell must have nothing to open.
        QCOMPARE(shell->opened, downloadOpened ? QStringList{server.site() + "/download.html"} : QStringList());
        QVERIFY(!server.requests.isEmpty());
        QVERIFY(server.requests.first().startsWith("GET /version.dat HTTP/1.1\r\n"));
    }

    void updateCheckWithoutServer()
    {
        // Listening and closing again yields a port that was free a moment ago and now has no
        // listener. The number has to be read before close(), since a server that is not listening
        // reports port 0.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const QString site = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        ScriptedMessages messages;
        checkForUpdate(site, {.timeoutMs = 700, .maxBytes = 1024});
        QCOMPARE(messages.texts(), QStringList{"Не удалось получить доступ к сайту " + site});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
    }

    // The version arrives a byte at a time, each byte well within a pause
    // that an idle limit tolerates, but all of them later than the time
    // allowed for the whole request: the request ends at that time, before
    // the last byte, and nothing is taken as a version.
    void updateCheckDeadlineCoversTheWholeRequest()
    {
        // At 400 ms per byte about two of the nine bytes leave before the 1000 ms are over. A
        // limit on idle time alone would start anew with each byte and let the request run to its
        // end.
        const QByteArray version = "2.0.5.287";
        const UpdateCheckLimits limits{.timeoutMs = 1000, .maxBytes = 64 * 1024};
        LocalSite trickling(trickled(version, 400));
        const FetchResult fetched = fetchText(trickling.site() + "/version.dat", limits);
        QCOMPARE(fetched.outcome, FetchOutcome::TimedOut);
        QVERIFY(fetched.text.isEmpty());
        QVERIFY2(trickling.bodyBytesSent < version.size(), "the request waited for the whole trickle");

        // checkForUpdate() gets a site of its own, because the first request has already moved the
        // byte counter that trickled() reads from.
        LocalSite site(trickled(version, 400));
        ScriptedMessages messages;
        checkForUpdate(site.site(), limits);
        QCOMPARE(messages.texts(), QStringList{"Не удалось получить доступ к сайту " + site.site()});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
    }

    // Header lines that never end: the time allowed covers the headers too.
    void updateCheckDeadlineCoversEndlessHeaders()
    {
        const UpdateCheckLimits limits{.timeoutMs = 1000, .maxBytes = 64 * 1024};
        LocalSite site(endlessHeaders());
        // The bound below is 1000 * 8 / 5 = 1600 ms, which leaves 600 ms for a slow machine. The
        // clock starts right before the fetch, so setting up the site is not counted.
        QElapsedTimer clock;
        clock.start();
        const FetchResult fetched = fetchText(site.site() + "/version.dat", limits);
        // Ends at the limit, not once the network thread has caught up with the flood.
        QVERIFY2(clock.elapsed() < limits.timeoutMs * 8 / 5, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(fetched.outcome != FetchOutcome::Received);
        QVERIFY(fetched.text.isEmpty());
    }

    // An answer that never ends is counted while it arrives and cut off just
    // past the limit, long before it could fill the memory.
    void updateCheckCapHoldsWhileTheAnswerArrives()
    {
        // A minute is far longer than the flood needs to pass 64 KiB, so the size limit and not
        // the clock ends this request.
        const UpdateCheckLimits limits{.timeoutMs = 60000, .maxBytes = 64 * 1024};
        LocalSite endless(endlessChunks());
        const FetchResult fetched = fetchText(endless.site() + "/version.dat", limits);
        QCOMPARE(fetched.outcome, FetchOutcome::TooLarge);
        QVERIFY(fetched.text.isEmpty());
        // More than 65536 bytes must have been read to notice the excess, and at most 131072: the
        // request may overshoot by one more limit's worth, no further.
        QVERIFY2(fetched.bytesRead > limits.maxBytes, qPrintable(QString::number(fetched.bytesRead)));
        QVERIFY2(fetched.bytesRead <= 2 * limits.maxBytes, qPrintable(QString::number(fetched.bytesRead)));
        // What the site got out beyond that sat in the sockets' buffers.
        QVERIFY2(endless.bodyBytesSent < 32 * 1024 * 1024, qPrintable(QString::number(endless.bodyBytesSent)));

        LocalSite site(endlessChunks());
        ScriptedMessages messages;
        checkForUpdate(site.site(), limits);
        QCOMPARE(messages.texts(), QStringList{"Не удалось получить доступ к сайту " + site.site()});
    }

    void serviceProgramHandOver()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        ShellRecording shell;
        TfrmMain main(folder.path());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        // The first round declines: the window stays open and nothing is started. The second round
        // scripts its own answer for the same question.
        messages.answerQuestions({false});
        control<QAction>(&main, "mnuServiceDB")->trigger();
        QVERIFY(main.isVisible());
        QVERIFY(shell->started.isEmpty());
        QCOMPARE(messages.texts().first(),
                 QString("Для проведения сервисного обслуживания базы данных\nнеобходимо закрыть программу Orven.\n"
                         "Закрыть Orven и запустить сервисную программу?"));

        shell->startError = 1; // even a service program that cannot start closes the main program
        // The service program lists the day's copy: it is written before the program starts.
        QStringList copiesWhenStarted;
        // The hook runs at the moment of the start and lists the copies then. Looking after the
        // click would show that a copy exists, but not that it came first.
        shell->whenStarting = [&] {
            copiesWhenStarted = QDir(folder.filePath("database/backups")).entryList({"*.arh"}, QDir::Files);
        };
        messages.answerQuestions({true});
        control<QAction>(&main, "mnuServiceDB")->trigger();
        QCOMPARE(shell->started, QStringList{executablePath(folder.path(), "BaseKeep") + "|" + folder.path()});
        QCOMPARE(copiesWhenStarted.size(), 1);
        QVERIFY(!main.isVisible());
        QVERIFY(QFile::exists(folder.filePath("orven.ini"))); // closing saved the settings
    }

    void helpAndAbout()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        ShellRecording shell;
        TfrmMain main(folder.path());
        control<QAction>(&main, "mnuHelpOrven")->trigger();
        QCOMPARE(shell->opened, QStringList{folder.filePath("helporven.html")});
        QVERIFY(messages.shown().isEmpty());

        QStringList about;
        // The handler stands in for the user of the dialog. The cast holds because the About box
        // is the one dialog opened while it is set.
        DialogRunner::setHandler([&](QDialog &dialog) {
            auto &box = static_cast<TfrmAbout &>(dialog);
            about << box.windowTitle() << control<QLabel>(&box, "lblVersion")->text()
                  << control<QLabel>(&box, "lblRevision")->text();
            // The first 11 characters are "Платформа: "; what follows depends on the machine and
            // is left out of the comparison.
            about << control<QLabel>(&box, "lblPlatform")->text().left(11);
            emit control<QLabel>(&box, "lblCopyRightLink02")->linkActivated(WebAddresses::makerSite());
            return int(QDialog::Accepted);
        });
        control<QAction>(&main, "mnuAbout")->trigger();
        // The handler refers to the local list and must be gone before this function returns.
        DialogRunner::setHandler({});
        QCOMPARE(about, (QStringList{"О программе...", "Версия: 2.0.5", "Сборка: 2.0.5.287", "Платформа: "}));
        QCOMPARE(shell->opened.last(), WebAddresses::makerSite());
    }

    void bannerRotation()
    {
        QLabel picture;
        Banner banner(&picture, QStringLiteral(ORVEN_BIN_DIR "/"));
        // Moving to the blog first means that the 0 checked below is the work of FormActivate()
        // and not just the starting value.
        banner.tmrAdvTimer(); // shows the blog
        banner.FormActivate();
        QVERIFY(banner.tmrAdv->isActive());
        QCOMPARE(banner.tmrAdv->interval(), 10000);
        QCOMPARE(banner.shown(), 0);
        QCOMPARE(picture.toolTip(), "Посетить сайт \"" + WebAddresses::hostOf(WebAddresses::productSite()) + "\"");
        QVERIFY(!picture.pixmap().isNull());

        // The slot is called directly in place of a wait of 10000 ms.
        banner.tmrAdvTimer();
        QCOMPARE(banner.shown(), 1);
        QCOMPARE(picture.toolTip(), "Посетить сайт \"" + WebAddresses::hostOf(WebAddresses::blogSite()) + "\"");
        // sendEvent() delivers at once, so the timer can be checked on the next line. The mouse
        // over the banner stops it, and leaving starts it again without changing the picture.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&picture, &enter);
        QVERIFY(!banner.tmrAdv->isActive());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&picture, &leave);
        QVERIFY(banner.tmrAdv->isActive());
        QCOMPARE(banner.shown(), 1);

        ScriptedMessages messages;
        ShellRecording shell;
        messages.answerQuestions({true});
        banner.imgAdvClick();
        QCOMPARE(messages.texts(), QStringList{"Перейти на сайт \"" + WebAddresses::blogSite() + "\""});
        QCOMPARE(shell->opened, QStringList{WebAddresses::blogSite()});

        banner.FormDeactivate();
        QVERIFY(!banner.tmrAdv->isActive());
    }

    // Pauses nest, and the window becoming active again or the mouse leaving
    // the banner does not end one; the banner turns again when the last ends,
    // unless the window was left meanwhile.
    void bannerPausesNest()
    {
        QLabel picture;
        Banner banner(&picture, QStringLiteral(ORVEN_BIN_DIR "/"));
        banner.FormActivate();
        {
            const BannerPause outer;
            {
                const BannerPause inner;
            }
            QVERIFY(!banner.tmrAdv->isActive());
            // Without a pause each of these two calls would start the timer, as bannerRotation()
            // shows.
            banner.FormActivate();
            banner.imgAdvMouseLeave();
            QVERIFY(!banner.tmrAdv->isActive());
        }
        QVERIFY(banner.tmrAdv->isActive());
        {
            const BannerPause pause;
            // Leaving the window during the pause wins: the end of the pause must not start the
            // timer.
            banner.FormDeactivate();
        }
        QVERIFY(!banner.tmrAdv->isActive());
    }

    // Each command holds the banner still while its dialog or export is up
    // and lets it turn again afterwards, also when the dialog fails.
    void bannerStandsStillWhileACommandRuns_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("fails");
        for (const char *command : {"update check", "control export", "programme export", "protocol export",
                                    "new protocol", "edit protocol", "copy protocol", "protocol filter",
                                    "protocol from the control table", "quick instruction"}) {
            // Ten commands, each with and without a failure, give twenty rows.
            QTest::addRow("%s", command) << QString(command) << false;
            QTest::addRow("%s, failing", command) << QString(command) << true;
        }
    }
    void bannerStandsStillWhileACommandRuns()
    {
        QFETCH(QString, command);
        QFETCH(bool, fails);
        ControlDatabase db;
        const qint64 person = db.person("Петров", "Пётр", "Петрович", db.division("Цех"));
        db.pass(person, db.instruction("Вводный инструктаж", 180), daysAgo(10));
        // Kept aside while the window is constructed and put back before RefreshOrganization()
        // uses it.
        const TOrganization organization = AppSetings.Organization;
        ScriptedMessages messages;
        TfrmMain main(db.folder().path());
        AppSetings.Organization = organization; // as if chosen in the organizations directory
        main.RefreshOrganization();
        main.tshControl->BuildControlTable();
        control<StringGrid>(&main, "sgrdInstructions")->setCurrentCell(0, 1);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // The user picks the person's date cell.
        control<StringGrid>(&main, "sgrdControl")
            ->setCurrentCell(ControlLayout::FirstDateCol, ControlLayout::FirstPersonRow);
        // setCurrentCell() moves the selection but is not a mouse click, so the click signal is
        // emitted by hand.
        emit control<StringGrid>(&main, "sgrdControl")
            ->cellClicked(ControlLayout::FirstDateCol, ControlLayout::FirstPersonRow);
        const QTimer *tmrAdv = main.findChild<QTimer *>("tmrAdv");
        // A precondition: if the timer were not running here, finding it stopped later would prove
        // nothing.
        QVERIFY(tmrAdv->isActive());

        QList<bool> turningWhileUp;
        ScriptedDialogs dialogs;
        // This command meets two dialogs. The first step clicks the export button inside the
        // editor, which brings up the second while the editor is still open; only the second takes
        // a sample.
        if (command == "protocol export") // from the editor of the listed protocol
            dialogs.then([](QDialog &editor) {
                control<QPushButton>(&editor, "btnImportExcel")->click();
                return int(QDialog::Rejected);
            });
        // The sample is taken before the throw, so a failing row records one as well.
        dialogs.then([&](QDialog &) {
            turningWhileUp << tmrAdv->isActive();
            if (fails)
                throw std::runtime_error("Нет доступа к диску");
            return int(QDialog::Rejected);
        });
        const std::map<QString, QAbstractButton *> buttons{
            {"control export", control<QToolButton>(&main, "tbtExcelImport")},
            {"programme export", control<QToolButton>(&main, "tbtnExportExcelTheme")},
            {"protocol export", control<QToolButton>(&main, "tbtnEditProtocol")},
            {"new protocol", control<QToolButton>(&main, "tbntNewProtocol")},
            {"edit protocol", control<QToolButton>(&main, "tbtnEditProtocol")},
            {"copy protocol", control<QToolButton>(&main, "tbntCopyProtocol")},
            {"protocol filter", control<QToolButton>(&main, "tbtnSetFilter")},
            {"protocol from the control table", control<QToolButton>(&main, "tbtnOpenProtocol")},
            {"quick instruction", control<QToolButton>(&main, "btnInstructPerson")}};

        // No dialog comes up here, so the sample is taken while the message is shown. Failing
        // means a 404 answer.
        if (command == "update check") { // after the user agreed, against a local site
            LocalSite site(canned(fails ? httpResponse("404 Not Found", "") : httpResponse("200 OK", "2.0.5.287")));
            messages.whileShown = [&](const ShownMessage &) { turningWhileUp << tmrAdv->isActive(); };
            checkForUpdate(site.site(), {.timeoutMs = 5000});
            // Cleared so that a later message cannot add a second sample.
            messages.whileShown = {};
        } else {
            buttons.at(command)->click();
            if (fails)
                QVERIFY(messages.texts().contains("Нет доступа к диску"));
        }
        // One sample proves that the dialog or message really came up; with none, the check that
        // follows would have nothing to look at.
        QCOMPARE(turningWhileUp.size(), 1);
        QVERIFY2(!turningWhileUp.first(), "the banner turned while the dialog was up");
        QVERIFY(tmrAdv->isActive());
    }

    void missingBannerPictureLeavesItEmpty()
    {
        // This folder takes the place of ORVEN_BIN_DIR, from which the other banner tests load
        // their pictures. Activating without a picture must not raise a message.
        ProgramFolder folder(ProgramFolder::Database::None);
        QLabel picture;
        Banner banner(&picture, folder.path());
        ScriptedMessages messages;
        banner.FormActivate();
        QVERIFY(picture.pixmap().isNull());
        QVERIFY(messages.shown().isEmpty());
    }
};

ORVEN_TEST_MAIN(TestService)
#include "tst_service.moc"
