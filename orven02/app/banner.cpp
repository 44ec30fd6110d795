/*
 * Shows two site pictures in turn on a label and offers to open the site behind the one on view.
 * m_tag says which is shown; the tooltip, the picture and the click follow from it. Window and
 * mouse events set m_rotating and then call applyRotation, the one place that starts or stops the
 * timer.
 */
#include "banner.h"

#include "webaddresses.h"

#include "kit/bannerpause.h"
#include "system/shellservices.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

namespace Orven02 {

namespace {
constexpr int kRotationMs = 10000;

Banner *currentBanner = nullptr;

QString siteOf(int tag)
{
    return tag == 1 ? WebAddresses::blogSite() : WebAddresses::productSite();
}
} // namespace

Banner::Banner(QLabel *imgAdv, const QString &appPath, QObject *parent)
    : QObject(parent), m_picture(imgAdv), m_appPath(appPath)
{
    tmrAdv = named(new QTimer(this), "tmrAdv");
    tmrAdv->setInterval(kRotationMs);
    connect(tmrAdv, &QTimer::timeout, this, Handlers::guarded(this, &Banner::tmrAdvTimer));
    m_picture->installEventFilter(this);
    currentBanner = this;
    // The listener captures this, so the destructor has to clear it before the object is gone.
    BannerPause::setListener([this] { applyRotation(); });
}

Banner::~Banner()
{
    // A newer banner takes over both the pointer and the listener; an older one destroyed after
    // that must leave them alone.
    if (currentBanner == this) {
        currentBanner = nullptr;
        BannerPause::setListener({});
    }
}

Banner *Banner::current()
{
    return currentBanner;
}

void Banner::show(int tag)
{
    m_tag = tag;
    m_picture->setToolTip(QStringLiteral("Посетить сайт \"%1\"").arg(WebAddresses::hostOf(siteOf(tag))));
    // A missing picture leaves the banner empty.
    const QString file = tag == 1 ? QStringLiteral("images/bloging.jpg") : QStringLiteral("images/tarvik.jpg");
    m_picture->setPixmap(QPixmap(m_appPath + file));
}

void Banner::applyRotation()
{
    // start() on a running timer begins the interval again, so after the mouse leaves, the picture
    // stays a full 10 seconds.
    if (m_rotating && !BannerPause::active())
        tmrAdv->start();
    else
        tmrAdv->stop();
}

void Banner::FormActivate()
{
    m_rotating = true;
    applyRotation();
    // Each activation begins with the product site again, whichever picture was left on view.
    show(0);
}

void Banner::FormDeactivate()
{
    m_rotating = false;
    applyRotation();
}

void Banner::tmrAdvTimer()
{
    show(m_tag == 0 ? 1 : 0);
}

void Banner::imgAdvMouseEnter()
{
    m_rotating = false;
    applyRotation();
}

void Banner::imgAdvMouseLeave()
{
    m_rotating = true;
    applyRotation();
}

void Banner::imgAdvClick()
{
    const QString address = siteOf(m_tag);
    if (Messages::question(QStringLiteral("Перейти на сайт \"%1\"").arg(address)))
        ShellServices::instance().openUrl(address);
}

bool Banner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture) {
        switch (event->type()) {
        case QEvent::Enter:
            imgAdvMouseEnter();
            break;
        case QEvent::Leave:
            imgAdvMouseLeave();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                Handlers::run([this] { imgAdvClick(); });
            break;
        default:
            break;
        }
    }
    // The event is passed on, so the label still handles it as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace Orven02
