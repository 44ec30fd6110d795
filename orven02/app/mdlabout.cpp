/*
 * Builds a dialog in code and fills in its texts. The constructor creates the labels, sets their
 * fonts, nests three layouts and adds the footer; FormCreate then writes the two version strings
 * over what the labels held before. A click on a link goes through ShellServices, and the button
 * accepts the dialog.
 */
#include "mdlabout.h"

#include "versioninfo.h"
#include "webaddresses.h"

#include "kit/icons.h"
#include "system/shellservices.h"
#include "ui/dialogbuttons.h"
#include "ui/handlerguard.h"
#include "ui/namedcontrol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace Orven02 {

namespace {

// A link that opens its address in the browser through the program's shell
// services (so tests see the call).
QLabel *link(const char *name, const QString &address)
{
    // One arg call fills both places of %1, so the address is the target as well as the visible
    // text. It is escaped because the label parses it as HTML, where a bare quote would end the
    // attribute.
    QLabel *result = named(new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped())), name);
    result->setTextFormat(Qt::RichText);
    result->setCursor(Qt::PointingHandCursor);
    // QLabel emits linkActivated only while its openExternalLinks is off, which is the default.
    // Turning that on would bypass ShellServices.
    QObject::connect(result, &QLabel::linkActivated, result,
                     Handlers::guarded([](const QString &url) { ShellServices::instance().openUrl(url); }));
    return result;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent)
    : QDialog(parent)
{
    named(this, "frmAbout");
    setWindowTitle(QStringLiteral("О программе..."));
    Image1 = named(new QLabel, "Image1");
    Image1->setPixmap(Icons::picture(Icons::Picture::OrganizationEmblem, QSize(90, 90)));
    Image1->setFixedSize(90, 90);
    lblTitle = named(new QLabel(QStringLiteral("Orven")), "lblTitle");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSize(18);
    lblTitle->setFont(bold);
    lblVersion = named(new QLabel, "lblVersion");
    // This text lasts only until FormCreate replaces it with the build string.
    lblRevision = named(new QLabel(QStringLiteral("Релиз:")), "lblRevision");
    lblPlatform = named(new QLabel(QStringLiteral("Платформа: ") + QSysInfo::prettyProductName()
                                   + QStringLiteral(", ") + QSysInfo::currentCpuArchitecture()),
                        "lblPlatform");
    lblCopyRight1 = named(new QLabel(QStringLiteral("Учёт инструктажей, обучения и проверки знаний по охране труда.")),
                          "lblCopyRight1");
    lblCopyRight2 = named(new QLabel(QStringLiteral("Разработчики Orven, 2026.")), "lblCopyRight2");
    lblCopyRightLink01 = link("lblCopyRightLink01", WebAddresses::blogSite());
    lblCopyRightLink02 = link("lblCopyRightLink02", WebAddresses::makerSite());
    lblLicences = named(new QLabel(QStringLiteral("Программа предоставляется «как есть», без каких-либо гарантий. "
                                                  "Ответственность за сроки инструктажей несёт пользователь.")),
                        "lblLicences");
    lblLicences->setWordWrap(true);
    // The font rather than a style sheet, so that the wrapped height is
    // known when the layout first sizes the window.
    QFont warning = lblLicences->font();
    warning.setBold(true);
    warning.setUnderline(true);
    lblLicences->setFont(warning);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::accept);

    // The labels were made without a parent. They become children of the dialog, and are deleted
    // with it, once their layouts hang under the one installed on it.
    auto *texts = new QVBoxLayout;
    for (QLabel *line : {lblTitle, lblVersion, lblRevision, lblPlatform, lblCopyRight1, lblCopyRight2,
                         lblCopyRightLink01, lblCopyRightLink02})
        texts->addWidget(line);
    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    // The stretch of 1 against 0 gives spare width to the texts and leaves the picture at its
    // fixed size.
    top->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblLicences);
    DialogButtons::addFooter(*this, *layout, {btnClose}, btnClose);
    // Comes after the labels are made, because FormCreate dereferences lblVersion and lblRevision.
    FormCreate();
}

void TfrmAbout::FormCreate()
{
    lblVersion->setText(QStringLiteral("Версия: ") + GetVersionValue(QStringLiteral("ProductVersion")));
    lblRevision->setText(QStringLiteral("Сборка: ") + GetVersionValue(QStringLiteral("FileVersion")));
}

} // namespace Orven02
