/*
 * Shows a banner window and holds it for a minimum time. The constructor starts a single-shot
 * timer as its last step, FormCloseQuery tells whether that timer has run out, and FormHide keeps
 * handling events until it has. The time therefore counts from construction, not from the moment
 * the window is shown.
 */
#include "mdlsplah.h"

#include "kit/icons.h"
#include "ui/handlerguard.h"
#include "ui/namedcontrol.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace Orven02 {

namespace {
constexpr int kMinimumShowMs = 1000;
constexpr QSize kBannerSize(240, 300);

QLabel *boldLabel(const QString &objectName, const QString &text, int pointSize)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(pointSize);
    label->setFont(font);
    return label;
}
} // namespace

TfrmSplash::TfrmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("TfrmSplash { background: white; border: 1px solid #8a8f98; }"));

    imgBanner = named(new QLabel, "imgBanner");
    imgBanner->setPixmap(Icons::picture(Icons::Picture::SplashBanner, kBannerSize));

    lblTitle = boldLabel(QStringLiteral("lblTitle"), QStringLiteral("Orven"), 28);
    lblTitle->setWordWrap(true);
    lblVersion = boldLabel(QStringLiteral("lblVersion"), QStringLiteral("Версия: 2.0.5.287"), 10);
    lblLoading = boldLabel(QStringLiteral("lblLoading"), QStringLiteral("Загрузка приложения..."), 10);
    lblMaker = named(new QLabel(QStringLiteral("Программа для инженера по охране труда")), "lblMaker");
    lblMaker->setStyleSheet(QStringLiteral("color: #6b7280; font-size: 8pt;"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 16, 16);
    // The banner spans all five rows of column 0. Row 1 of the other column holds no widget and
    // takes the spare height, which keeps lblMaker at the top and pushes the title, version and
    // loading lines to the bottom.
    layout->addWidget(imgBanner, 0, 0, 5, 1);
    layout->addWidget(lblMaker, 0, 1, Qt::AlignRight | Qt::AlignTop);
    layout->setRowStretch(1, 1);
    layout->addWidget(lblTitle, 2, 1);
    layout->addWidget(lblVersion, 3, 1);
    layout->addWidget(lblLoading, 4, 1);
    layout->setColumnMinimumWidth(1, 260);

    tmrSplash = named(new QTimer(this), "tmrSplash");
    tmrSplash->setSingleShot(true);
    tmrSplash->setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
    connect(tmrSplash, &QTimer::timeout, this, Handlers::guarded(this, &TfrmSplash::tmrSplashTimer));
    tmrSplash->start(kMinimumShowMs);
}

void TfrmSplash::tmrSplashTimer()
{
    tmrSplash->stop();
}

bool TfrmSplash::FormCloseQuery() const
{
    return !tmrSplash->isActive();
}

void TfrmSplash::FormHide()
{
    // Sleeps between events instead of spinning, and the timer's own timeout is an event that ends
    // the wait. If 400 ms have passed since construction, this waits about 600 ms more; after
    // three seconds the pending timeout is handled and the window hides at once.
    while (!FormCloseQuery())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    hide();
}

} // namespace Orven02
