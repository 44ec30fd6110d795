// The service functions of the main window: the hand-over to the service
// program, the update check against a local web server, the banner, the
// About box.

#include "programfolder.h"
#include "recordingshell.h"
#include "scriptedmessages.h"
#include "shell/banner.h"
#include "shell/mdlMain.h"
#include "shell/mdlabout.h"
#include "shell/updatecheck.h"
#include "shell/versioninfo.h"
#include "shell/webaddresses.h"
#include "testmain.h"
#include "ui/dialogrunner.h"

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Answers every connection with one canned response (or never answers).
class CannedServer : public QObject {
public:
    explicit CannedServer(QByteArray response) : m_response(std::move(response))
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                requests << socket->readAll();
                if (m_response.isEmpty())
                    return; // keeps the connection open and silent
                socket->write(m_response);
                socket->disconnectFromHost();
            });
        });
    }
    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QList<QByteArray> requests;

private:
    QTcpServer m_server;
    QByteArray m_response;
};

QByteArray httpResponse(const QByteArray &status, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders
           + "Connection: close\r\n\r\n" + body;
}

} // namespace

class TestService : public QObject {
    Q_OBJECT

private slots:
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
        const QString failed = "Не удалось получить доступ к сайту ";
        QTest::newRow("same version") << httpResponse("200 OK", "2.0.5.287")
                                      << QStringList{"Установлена последняя версия: 2.0.5.287"} << false;
        QTest::newRow("another version") << httpResponse("200 OK", "2.0.4.100")
                                         << QStringList{"Доступна новая версия: 2.0.4.100\nПерейти на страницу загрузки?"}
                                         << true;
        QTest::newRow("version with a line break") << httpResponse("200 OK", "2.0.5.287\r\n")
                                                   << QStringList{"Доступна новая версия: 2.0.5.287\r\n\nПерейти на "
                                                                  "страницу загрузки?"}
                                                   << true;
        QTest::newRow("not found") << httpResponse("404 Not Found", "2.0.5.287") << QStringList{failed} << false;
        QTest::newRow("redirect") << httpResponse("302 Found", "", "Location: /elsewhere\r\n") << QStringList{failed}
                                  << false;
        QTest::newRow("1 MiB body") << httpResponse("200 OK", QByteArray(1024 * 1024, '9')) << QStringList{failed}
                                    << false;
        QTest::newRow("never answers") << QByteArray() << QStringList{failed} << false;
    }
    void updateCheck()
    {
        QFETCH(QByteArray, response);
        QFETCH(QStringList, shown);
        QFETCH(bool, downloadOpened);
        CannedServer server(response);
        ScriptedMessages messages;
        messages.answerQuestions({true});
        ShellRecording shell;
        checkForUpdate(server.site(), {.timeoutMs = 700, .maxBytes = 64 * 1024});

        QStringList expected = shown;
        if (expected.first().startsWith("Не удалось"))
            expected.first() += server.site();
        QCOMPARE(messages.texts(), expected);
        QCOMPARE(shell->opened, downloadOpened ? QStringList{server.site() + "/download.html"} : QStringList());
        QVERIFY(!server.requests.isEmpty());
        QVERIFY(server.requests.first().startsWith("GET /version.dat HTTP/1.1\r\n"));
    }

    void updateCheckWithoutServer()
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const QString site = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        ScriptedMessages messages;
        checkForUpdate(site, {.timeoutMs = 700, .maxBytes = 1024});
        QCOMPARE(messages.texts(), QStringList{"Не удалось получить доступ к сайту " + site});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
    }

    void serviceProgramHandOver()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        ShellRecording shell;
        TfrmMain main(folder.path());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        messages.answerQuestions({false});
        main.mnuServiceDB->trigger();
        QVERIFY(main.isVisible());
        QVERIFY(shell->started.isEmpty());
        QCOMPARE(messages.texts().first(),
                 QString("Для проведения сервисного обслуживания базы данных\nнеобходимо закрыть программу Orven.\n"
                         "Закрыть Orven и запустить сервисную программу?"));

        shell->startError = 1; // even a service program that cannot start closes the main program
        messages.answerQuestions({true});
        main.mnuServiceDB->trigger();
        QCOMPARE(shell->started, QStringList{folder.filePath("BaseKeep") + "|" + folder.path()});
        QVERIFY(!main.isVisible());
        QVERIFY(QFile::exists(folder.filePath("orven.ini"))); // closing saved the settings
    }

    void helpAndAbout()
    {
        ProgramFolder folder;
        ScriptedMessages messages;
        ShellRecording shell;
        TfrmMain main(folder.path());
        main.mnuHelpOrven->trigger();
        QCOMPARE(shell->opened, QStringList{folder.filePath("helporven.chm")});
        QVERIFY(messages.shown().isEmpty());

        QStringList about;
        DialogRunner::setHandler([&](QDialog &dialog) {
            auto &box = static_cast<TfrmAbout &>(dialog);
            about << box.windowTitle() << box.lblVersion->text() << box.lblRevision->text();
            about << box.lblPlatform->text().left(11);
            emit box.lblCopyRightLink02->linkActivated(WebAddresses::makerSite());
            return int(QDialog::Accepted);
        });
        main.mnuAbout->trigger();
        DialogRunner::setHandler({});
        QCOMPARE(about, (QStringList{"О программе...", "Версия: 2.0.5", "Сборка: 2.0.5.287", "Платформа: "}));
        QCOMPARE(shell->opened.last(), WebAddresses::makerSite());
    }

    void bannerRotation()
    {
        QLabel picture;
        Banner banner(&picture, QStringLiteral(ORVEN_BIN_DIR "/"));
        banner.tmrAdvTimer(); // shows the blog
        banner.FormActivate();
        QVERIFY(banner.tmrAdv->isActive());
        QCOMPARE(banner.tmrAdv->interval(), 10000);
        QCOMPARE(banner.shown(), 0);
        QCOMPARE(picture.toolTip(), "Посетить сайт \"" + WebAddresses::hostOf(WebAddresses::productSite()) + "\"");
        QVERIFY(!picture.pixmap().isNull());

        banner.tmrAdvTimer();
        QCOMPARE(banner.shown(), 1);
        QCOMPARE(picture.toolTip(), "Посетить сайт \"" + WebAddresses::hostOf(WebAddresses::blogSite()) + "\"");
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

    void missingBannerPictureLeavesItEmpty()
    {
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
