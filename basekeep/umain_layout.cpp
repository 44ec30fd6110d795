// The controls of the service window and their places.

#include "historypage.h"
#include "importpage.h"
#include "serverpage.h"
#include "servertools.h"
#include "ui/dialogsize.h"
#include "ui/namedcontrol.h"
#include "umain.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace BaseKeep {

namespace {

// A line added here needs its trailing space, or its last word runs into the next line's first;
// the final line needs none.
const QStringList kShrinkLines = {
    QStringLiteral("При удалении записей в базе данных, физического удаления записей не происходит. При частом "),
    QStringLiteral("удалении записей база данных используется не эффективно, так как размер базы данных не "),
    QStringLiteral("уменьшается. Для сокращения размера (сжатия) и восстановления базы данных периодически (например "),
    QStringLiteral("раз в квартал) или после удаления большого количества записей (например, при удалении организации)  "),
    QStringLiteral("запустите данный процесс."),
};

const QStringList kCreateArchiveLines = {
    QStringLiteral("Для предотвращения потери записей в базе данных (при сбоях в работе компьютера, операционной "),
    QStringLiteral("системы или программы) регулярно производите создание резервной копии базы данных. Резервную "),
    QStringLiteral("копию базы данных желательно хранить на съемном носителе (например Flash-память) или хранить на "),
    QStringLiteral("удаленном компьютере. Это поможет избежать многих проблем при сбоях. Регулярность создания "),
    QStringLiteral("резервной копии, определяется частотой изменений в базе данных."),
};

const QStringList kRestoreLines = {
    QStringLiteral("Для восстановления сохраненной ранее резервной копии базы данных, запустите данный процесс."),
};

constexpr int kPictureSize = 32;

// The icon comes from the application's style, so the QApplication must exist before this is
// called. The label has no parent yet; the layout it is later added to gives it one.
QLabel *picture(const char *name, QStyle::StandardPixmap kind)
{
    auto *label = named(new QLabel, name);
    label->setPixmap(QApplication::style()->standardIcon(kind).pixmap(kPictureSize, kPictureSize));
    return label;
}

// The lines were broken for a wider memo; each ends with its space, so
// joined they give back the paragraph, wrapped at this memo's width.
QPlainTextEdit *memo(const char *name, const QStringList &lines)
{
    auto *edit = named(new QPlainTextEdit(lines.join(QString())), name);
    // Read-only still lets the user select and copy the text.
    edit->setReadOnly(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return edit;
}

// A maintenance group: three pictures telling what happens, the memo, the button.
QGroupBox *maintenanceGroup(QGroupBox *group, std::initializer_list<QLabel *> pictures, QPlainTextEdit *text,
                            QPushButton *button)
{
    // Created on the group, the layout becomes the group's own, and each widget added to it
    // becomes a child of the group and is deleted with it.
    auto *row = new QHBoxLayout(group);
    for (QLabel *label : pictures)
        row->addWidget(label);
    // The only stretch in the row, so the memo takes all the spare width. With three pictures it
    // stands at index 3 and the button at 4, places createServicePage counts on.
    row->addWidget(text, 1);
    row->addWidget(button, 0, Qt::AlignVCenter);
    return group;
}

} // namespace

// Runs inside the constructor and gives every control pointer its value. The window owns the whole
// tree in the end: pages through the tab widget, the rest through the layouts of the central
// widget.
void TfrmMain::createControls()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Сервис базы данных Orven 2.0"));
    // Resizable for long lists and texts, so it may be maximised; not minimised.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    pgcMain = named(new QTabWidget, "pgcMain");
    tshServiceDB = named(createServicePage(), "tshServiceDB");
    // The same choice as in FormCreate: the server when one is named, otherwise the file.
    const QString importedInto = ServerConnection.isEmpty() ? DBFileName : ServerConnection;
    // The page receives this window while it is still being built. ProgressBar and lblProcTitle
    // are made only in createBottomPanel below, so a page's constructor must not call ShowProcess
    // or use progressBar().
    tshImport = new ImportPage(importedInto, *this);
    pgcMain->addTab(tshServiceDB, QStringLiteral("Обслуживание базы данных"));
    tshHistory = new HistoryPage(importedInto, *this);
    pgcMain->addTab(tshImport, QStringLiteral("Импорт данных"));
    pgcMain->addTab(tshHistory, QStringLiteral("Импорт истории обучения"));
    tshServer = new ServerPage(AppPath, *this);
    pgcMain->addTab(tshServer, QStringLiteral("Сервер PostgreSQL"));

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    // The tabs take all the spare height; the bottom panel has a fixed one.
    layout->addWidget(pgcMain, 1);
    layout->addWidget(createBottomPanel());
    setCentralWidget(central);
    DialogSize::openAtLeast(*this, QSize(800, 539));

    // Comes after the sizing, since rect() gives the size of the moment. For a window of 800 by
    // 539 on a free area of 1920 by 1040 at the origin, the centres are (959, 519) and (399, 269),
    // so it moves to (560, 250). Without a screen the position is left to the system.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Builds the three maintenance groups alike, then reworks the restore group to hold the list of
// copies, and stacks them under the server label.
QWidget *TfrmMain::createServicePage()
{
    imgShrDB1 = picture("imgShrDB1", QStyle::SP_DriveHDIcon);
    imgShrDB2 = picture("imgShrDB2", QStyle::SP_ArrowRight);
    imgShrDB3 = picture("imgShrDB3", QStyle::SP_DialogApplyButton);
    memShrink = memo("memShrink", kShrinkLines);
    btnShrinkDB = named(new QPushButton(QStringLiteral("Сжать базу данных")), "btnShrinkDB");
    fraShrinkDB = maintenanceGroup(named(new QGroupBox(QStringLiteral(" Сжать базу данных ")), "fraShrinkDB"),
                                   {imgShrDB1, imgShrDB2, imgShrDB3}, memShrink, btnShrinkDB);

    imgCreateArchive1 = picture("imgCreateArchive1", QStyle::SP_DriveHDIcon);
    imgCreateArchive2 = picture("imgCreateArchive2", QStyle::SP_ArrowRight);
    imgCreateArchive3 = picture("imgCreateArchive3", QStyle::SP_DialogSaveButton);
    memCreateArchive = memo("memCreateArchive", kCreateArchiveLines);
    btnCreateArchive = named(new QPushButton(QStringLiteral("Создать копию")), "btnCreateArchive");
    fraCreateArchive = maintenanceGroup(
        named(new QGroupBox(QStringLiteral("Создать резервную копию базы данных ")), "fraCreateArchive"),
        {imgCreateArchive1, imgCreateArchive2, imgCreateArchive3}, memCreateArchive, btnCreateArchive);

    imgRestore1 = picture("imgRestore1", QStyle::SP_DialogOpenButton);
    imgRestore2 = picture("imgRestore2", QStyle::SP_ArrowRight);
    imgRestore3 = picture("imgRestore3", QStyle::SP_DriveHDIcon);
    memRestore = memo("memRestore", kRestoreLines);
    btnRestore = named(new QPushButton(QStringLiteral("Восстановить копию")), "btnRestore");
    fraRestore = maintenanceGroup(
        named(new QGroupBox(QStringLiteral(" Восстановить резервную копию базы данных ")), "fraRestore"),
        {imgRestore1, imgRestore2, imgRestore3}, memRestore, btnRestore);
    // The memo leaves the row because createBackupList places it above the list, so it must
    // already exist by then. Taking it out moves the button from index 4 to 3; inserting at 3 puts
    // the new area after the three pictures and before the button. The cast holds because
    // maintenanceGroup makes a QHBoxLayout.
    fraRestore->layout()->removeWidget(memRestore);
    static_cast<QHBoxLayout *>(fraRestore->layout())->insertWidget(3, createBackupList(), 1);

    lblServerDatabase = named(new QLabel(QStringLiteral("База данных программы находится на сервере PostgreSQL "
                                                        "(orven.ini, [DataBase] ServerConnection). ")
                                         + ServerTools::summary()),
                              "lblServerDatabase");
    lblServerDatabase->setWordWrap(true);
    // A hidden widget takes no room in the layout; showServerDatabase brings the label back when a
    // server is named.
    lblServerDatabase->hide();

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(lblServerDatabase);
    // The restore group lists the copies: it gets the most room.
    for (QGroupBox *group : {fraShrinkDB, fraCreateArchive})
        layout->addWidget(group, 2);
    // With the others' 2 and 2, spare height is shared 2:2:3: of 700 pixels the groups get about
    // 200, 200 and 300, as far as their minimum sizes allow.
    layout->addWidget(fraRestore, 3);
    return page;
}

// The memo above the copies of the backups folder, and the button that
// restores the chosen one.
QWidget *TfrmMain::createBackupList()
{
    lstBackups = named(new QTreeWidget, "lstBackups");
    lstBackups->setHeaderLabels({QStringLiteral("Дата"), QStringLiteral("Размер"), QStringLiteral("Копия")});
    // The list is flat, so no room is kept for the arrows that open branches.
    lstBackups->setRootIsDecorated(false);
    // Lets Qt measure one row and take its height for all; every item must then stay one line
    // high.
    lstBackups->setUniformRowHeights(true);
    // The copy's name takes the width left over, which is why FillBackupList fits only the first
    // two columns to their contents.
    lstBackups->header()->setStretchLastSection(true);
    btnRestoreListed = named(new QPushButton(QStringLiteral("Восстановить выбранную")), "btnRestoreListed");
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    // The area sits inside the group's row, which has margins of its own; a second set would push
    // the memo and list out of line with the pictures.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memRestore);
    layout->addWidget(lstBackups, 1);
    layout->addWidget(btnRestoreListed, 0, Qt::AlignRight);
    // The memo's two lines whole; the list takes the rest.
    memRestore->setFixedHeight(memRestore->fontMetrics().lineSpacing() * 2
                               + 2 * (memRestore->frameWidth() + int(memRestore->document()->documentMargin())) + 2);
    // Four text lines for the whole widget, its header included, so fewer than four copies show at
    // the smallest height.
    lstBackups->setMinimumHeight(lstBackups->fontMetrics().lineSpacing() * 4);
    return area;
}

QWidget *TfrmMain::createBottomPanel()
{
    pnlBottom = named(new QWidget, "pnlBottom");
    // Fixed, so that the label and the bar coming and going do not shift the tabs above.
    pnlBottom->setFixedHeight(50);
    lblProcTitle = named(new QLabel, "lblProcTitle");
    // Hidden, like the bar below, until ShowProcess turns both on.
    lblProcTitle->hide();
    ProgressBar = named(new QProgressBar, "ProgressBar");
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    btnCloseAndRun = named(new QPushButton(QStringLiteral("Закрыть и запустить Orven")), "btnCloseAndRun");
    btnClose = named(new QPushButton(QStringLiteral("Закрыть")), "btnClose");

    auto *row = new QHBoxLayout(pnlBottom);
    row->addWidget(lblProcTitle);
    row->addWidget(ProgressBar, 1);
    // While the bar is hidden, this space keeps the two buttons at the right edge; once shown, the
    // bar with its stretch of 1 takes the room instead.
    row->addStretch();
    row->addWidget(btnCloseAndRun);
    row->addWidget(btnClose);
    return pnlBottom;
}

} // namespace BaseKeep
