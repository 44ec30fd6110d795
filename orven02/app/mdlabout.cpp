#include "mdlabout.h"

#include "versioninfo.h"
#include "webaddresses.h"

#include "kit/icons.h"
#include "system/shellservices.h"
#include "ui/enterkey.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace Orven02 {

namespace {

QLabel *label(const QString &objectName, const QString &text = {})
{
    auto *result = new QLabel(text);
    result->setObjectName(objectName);
    return result;
}

// A link that opens its address in the browser through the program's shell
// services (so tests see the call).
QLabel *link(const QString &objectName, const QString &address)
{
    QLabel *result = label(objectName, QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    result->setTextFormat(Qt::RichText);
    result->setCursor(Qt::PointingHandCursor);
    QObject::connect(result, &QLabel::linkActivated, result,
                     [](const QString &url) { ShellServices::instance().openUrl(url); });
    return result;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("О программе..."));
    Image1 = label(QStringLiteral("Image1"));
    Image1->setPixmap(Icons::picture(Icons::Picture::OrganizationEmblem, QSize(90, 90)));
    Image1->setFixedSize(90, 90);
    lblTitle = label(QStringLiteral("lblTitle"), QStringLiteral("Orven"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSize(18);
    lblTitle->setFont(bold);
    lblVersion = label(QStringLiteral("lblVersion"));
    lblRevision = label(QStringLiteral("lblRevision"), QStringLiteral("Релиз:"));
    lblPlatform = label(QStringLiteral("lblPlatform"),
                        QStringLiteral("Платформа: ") + QSysInfo::prettyProductName() + QStringLiteral(", ")
                            + QSysInfo::currentCpuArchitecture());
    lblCopyRight1 = label(QStringLiteral("lblCopyRight1"),
                          QStringLiteral("Учёт инструктажей, обучения и проверки знаний по охране труда."));
    lblCopyRight2 = label(QStringLiteral("lblCopyRight2"), QStringLiteral("Разработчики Orven, 2026."));
    lblCopyRightLink01 = link(QStringLiteral("lblCopyRightLink01"), WebAddresses::blogSite());
    lblCopyRightLink02 = link(QStringLiteral("lblCopyRightLink02"), WebAddresses::makerSite());
    lblLicences = label(QStringLiteral("lblLicences"),
                        QStringLiteral("Программа предоставляется «как есть», без каких-либо гарантий. "
                                       "Ответственность за сроки инструктажей несёт пользователь."));
    lblLicences->setWordWrap(true);
    lblLicences->setFixedWidth(400);
    lblLicences->setStyleSheet(QStringLiteral("font-weight: bold; text-decoration: underline;"));
    btnClose = new QPushButton(QStringLiteral("Закрыть"));
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto *texts = new QVBoxLayout;
    for (QLabel *line : {lblTitle, lblVersion, lblRevision, lblPlatform, lblCopyRight1, lblCopyRight2,
                         lblCopyRightLink01, lblCopyRightLink02})
        texts->addWidget(line);
    auto *layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0, Qt::AlignTop);
    layout->addLayout(texts, 0, 1);
    layout->addWidget(lblLicences, 1, 0, 1, 2);
    layout->addWidget(btnClose, 2, 1, Qt::AlignRight);
    EnterKey::pressesButton(*this, btnClose);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

void TfrmAbout::FormCreate()
{
    lblVersion->setText(QStringLiteral("Версия: ") + GetVersionValue(QStringLiteral("ProductVersion")));
    lblRevision->setText(QStringLiteral("Сборка: ") + GetVersionValue(QStringLiteral("FileVersion")));
}

} // namespace Orven02
