/*
 * Fetches a short text over HTTP and compares it with the program's own version. checkForUpdate
 * calls fetchText, which turns Qt's asynchronous request into a blocking call with a local event
 * loop and yields the complete body or nothing. The result ends in a warning, a confirmation or a
 * question that can open the download page.
 */
#include "updatecheck.h"

#include "system/shellservices.h"
#include "ui/messages.h"
#include "versioninfo.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

std::optional<QString> fetchText(const QString &url, const UpdateCheckLimits &limits)
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(limits.timeoutMs);
    QNetworkReply *reply = network.get(request);

    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    // Counting during the transfer stops an oversized answer early: abort() makes the reply emit
    // finished, which ends the loop. With the default limit 65536 bytes pass and 65537 do not.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > limits.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Takes what readyRead left behind, hence the second size check below.
    body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = !tooLarge && body.size() <= limits.maxBytes && reply->error() == QNetworkReply::NoError
                    && status == 200;
    reply->deleteLater();
    if (!ok)
        return std::nullopt;
    return QString::fromUtf8(body);
}

void checkForUpdate(const QString &productSite, const UpdateCheckLimits &limits)
{
    const QString local = GetVersionValue(QStringLiteral("FileVersion"));
    const std::optional<QString> remote = fetchText(productSite + QStringLiteral("/version.dat"), limits);
    if (!remote) {
        Messages::warning(QStringLiteral("Не удалось получить доступ к сайту ") + productSite);
        return;
    }
    // Compared as text, not by order: version.dat must hold exactly the FileVersion text.
    if (*remote == local) {
        Messages::information(QStringLiteral("Установлена последняя версия: ") + local);
        return;
    }
    if (Messages::question(QStringLiteral("Доступна новая версия: ") + *remote
                           + QStringLiteral("\nПерейти на страницу загрузки?")))
        ShellServices::instance().openUrl(productSite + QStringLiteral("/download.html"));
}
