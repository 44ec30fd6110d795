#include "updatecheck.h"

#include "banner.h"
#include "versioninfo.h"

#include "kit/bannerpause.h"
#include "system/shellservices.h"
#include "ui/messages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace Orven02 {

namespace {
// The network thread stops reading once this much waits unread, so an
// answer runs at most about this far ahead of the count in fetchText.
constexpr qint64 kReadAhead = 16 * 1024;
} // namespace

FetchResult fetchText(const QString &url, const UpdateCheckLimits &limits)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    auto network = std::make_unique<QNetworkAccessManager>();
    std::unique_ptr<QNetworkReply> reply(network->get(request));
    reply->setReadBufferSize(std::min<qint64>(limits.maxBytes + 1, kReadAhead));

    FetchResult result;
    QByteArray body;
    std::optional<FetchOutcome> abortedFor;
    const auto abortFor = [&](FetchOutcome outcome) {
        if (abortedFor)
            return;
        abortedFor = outcome;
        reply->abort();
    };
    // Takes in what has arrived, never more than one byte past the limit.
    const auto take = [&] {
        body += reply->read(limits.maxBytes + 1 - body.size());
        result.bytesRead = std::max<qint64>(result.bytesRead, body.size());
        if (body.size() > limits.maxBytes)
            abortFor(FetchOutcome::TooLarge);
    };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { abortFor(FetchOutcome::TimedOut); });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        result.bytesRead = std::max(result.bytesRead, received);
        if (received > limits.maxBytes)
            abortFor(FetchOutcome::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(limits.timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (!abortedFor)
        take();
    if (abortedFor) {
        // Destroyed now, the manager would wait up to five seconds for its
        // network thread, which may still be reading a flood of header
        // lines, and the time limit would not hold: it goes with the
        // program, by then long idle, and the next check has one of its own.
        reply.reset();
        network.release()->setParent(QCoreApplication::instance());
        result.outcome = *abortedFor;
        return result;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        result.outcome = FetchOutcome::Received;
        result.text = QString::fromUtf8(body);
    }
    return result;
}

void checkForUpdate(const QString &productSite, const UpdateCheckLimits &limits)
{
    const BannerPause bannerStill;
    const QString local = GetVersionValue(QStringLiteral("FileVersion"));
    const FetchResult remote = fetchText(productSite + QStringLiteral("/version.dat"), limits);
    if (remote.outcome != FetchOutcome::Received) {
        Messages::warning(QStringLiteral("Не удалось получить доступ к сайту ") + productSite);
        return;
    }
    if (remote.text == local) {
        Messages::information(QStringLiteral("Установлена последняя версия: ") + local);
        return;
    }
    if (Messages::question(QStringLiteral("Доступна новая версия: ") + remote.text
                           + QStringLiteral("\nПерейти на страницу загрузки?")))
        ShellServices::instance().openUrl(productSite + QStringLiteral("/download.html"));
}

} // namespace Orven02
