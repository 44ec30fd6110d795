/*
 * Draws pictures from live windows. Pages of the main window are switched and grabbed in place;
 * the person card, the protocol editor and the service program's window are each built, shown and
 * saved in turn. The card and the editor take no record as an argument: the globals
 * CurrentPersonID and CurrentProtocolID are set just before each is built.
 */
#include "guideshots.h"

#include "app/mdlMain.h"
#include "data/databasebackups.h"
#include "kit/handover.h"
#include "programfolder.h"
#include "protocols/mdlprotocol.h"
#include "shotfiles.h"
#include "structure/mdlperson.h"
#include "system/clock.h"
#include "umain.h"

#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Orven02;

namespace {

constexpr int kSettleMilliseconds = 300;

// The page is found by its object name, so renaming a page in the form means changing the name
// passed here.
void showPage(TfrmMain &main, const char *page)
{
    auto *pages = main.findChild<QTabWidget *>(QStringLiteral("pgMain"));
    pages->setCurrentWidget(main.findChild<QWidget *>(QLatin1String(page)));
    QTest::qWait(kSettleMilliseconds);
}

// A window of its own, drawn once it has been laid out and painted.
void saveShown(QWidget &window, const QString &path)
{
    window.show();
    // Exposure only tells that the window is on screen; the wait after it lets layout and painting
    // finish before the grab.
    if (!QTest::qWaitForWindowExposed(&window))
        fail(QStringLiteral("the window for %1 was not shown").arg(path));
    QTest::qWait(kSettleMilliseconds);
    save(window.grab(), path);
}

// The staff of the first division that has a division under it, picked in the tree.
void pickDivisionWithSubdivision(TfrmMain &main)
{
    auto *tree = main.findChild<QTreeWidget *>(QStringLiteral("trvDivisions"));
    const QTreeWidgetItem *root = tree->topLevelItem(0);
    // An empty tree gives a null root; the loop is then skipped and the failure below is reported.
    for (int i = 0; root && i < root->childCount(); ++i) {
        QTreeWidgetItem *division = root->child(i);
        if (division->childCount() == 0)
            continue;
        // visualItemRect gives viewport coordinates, so the item must be scrolled into view first
        // or the click would miss it.
        tree->scrollToItem(division);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(division).center());
        QTest::qWait(kSettleMilliseconds);
        return;
    }
    fail(QStringLiteral("the generated organization has no division with sub-divisions"));
}

} // namespace

void drawGuidePictures(TfrmMain &main, const ProgramFolder &folder, qint64 orgID, const QDir &out)
{
    showPage(main, "tshOrganization");
    save(main.grab(), out.filePath(QStringLiteral("main-window.png")));
    showPage(main, "tshStructura");
    pickDivisionWithSubdivision(main);
    save(main.grab(), out.filePath(QStringLiteral("structure.png")));
    showPage(main, "tshControl");
    save(main.grab(), out.filePath(QStringLiteral("control-table.png")));

    // The lowest ID makes the choice repeatable: the same data gives the same person.
    CurrentPersonID
        = folder.stored(QStringLiteral("SELECT MIN(perID) FROM tblPersons WHERE perOrgID = ?1"), {orgID}).toLongLong();
    {
        // The inner block destroys the card before the editor is built.
        TfrmPerson card(&main);
        saveShown(card, out.filePath(QStringLiteral("person-card.png")));
    }
    // The highest ID among the executed protocols. The status is compared as text and must match
    // the stored word exactly.
    CurrentProtocolID = folder.stored(QStringLiteral("SELECT MAX(prtID) FROM tblProtocols WHERE prtOrgID = ?1 "
                                                     "AND prtStatus = 'Исполнен'"),
                                      {orgID})
                            .toLongLong();
    {
        TfrmProtocol editor(&main);
        saveShown(editor, out.filePath(QStringLiteral("protocol-editor.png")));
    }

    // The restore group lists the day's copy the main program leaves on exit.
    DatabaseBackups::makeDailyBackup(folder.databasePath(), 10, Clock::now());
    // The namespace matters: this is the service program's window, not the main program's TfrmMain
    // passed in above.
    BaseKeep::TfrmMain service(folder.path());
    saveShown(service, out.filePath(QStringLiteral("basekeep.png")));
}
