// Every window of both programs reads whole on the screens users have: a
// 1366×768 laptop and a full-HD screen at 125 % (CTest runs this suite on
// both, through the offscreen platform's screen settings, and under Wine on
// Wine desktops of those screens). No caption,
// button, read-only field or column header is cut, and each window fits
// the screen.

#include "app/mdlMain.h"
#include "app/mdlsplah.h"
#include "clippedtexts.h"
#include "control/compliancewindow.h"
#include "controldata.h"
#include "historypage.h"
#include "importpage.h"
#include "programstate.h"
#include "scriptedmessages.h"
#include "structure/divisiontree.h"
#include "system/clock.h"
#include "testmain.h"
#include "tst_dialog_fixture.h"
#include "tst_import_fixtures.h"
#include "ui/stringgrid.h"
#include "umain.h"

#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Orven02;

namespace {

// Shows the window as its command does and waits until it is laid out.
void showLaidOut(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

void checkReadable(const QWidget &window, const QString &what)
{
    // A scaled screen's logical size is rounded: a pixel over is the same size.
    const QSize screen = window.screen()->availableGeometry().size() + QSize(1, 1);
    // Windows lays a maximized window's borders past the screen's edges:
    // there the window within them is what must fit.
    const QRect outer = window.isMaximized() ? window.geometry() : window.frameGeometry();
    QVERIFY2(outer.width() <= screen.width() && outer.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 is larger than the screen: %2×%3 on %4×%5")
                            .arg(what)
                            .arg(outer.width())
                            .arg(outer.height())
                            .arg(screen.width() - 1)
                            .arg(screen.height() - 1)));
    const QStringList clipped = clippedTexts(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(what + QStringLiteral(":\n") + clipped.join(QLatin1Char('\n'))));
}

// Each page of a window's tabs in turn.
void checkEveryPage(QWidget &window, const char *tabsName)
{
    auto *tabs = window.findChild<QTabWidget *>(QString::fromLatin1(tabsName));
    QVERIFY(tabs);
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        checkReadable(window, tabs->tabText(page));
    }
}

} // namespace

class TestReadability : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogDatabase> m_db;
    std::unique_ptr<ScriptedMessages> m_messages;

private slots:
    void init()
    {
        resetProgramState();
        m_db = std::make_unique<DialogDatabase>();
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_db.reset();
    }

    void dialogReadsWhole_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window :
             {"TfrmOrganizations", "TfrmTask", "TfrmDivision", "TfrmChoiceDivision", "TfrmChoicePerson", "TfrmPerson",
              "TfrmLicence", "TfrmProfessions", "TfrmInstruction", "TfrmThemes", "TfrmFilterProtocol", "TfrmProtocol",
              "TfrmQuickInstruction", "TfrmRegisterExport", "TfrmExcelImport", "TfrmAbout", "TfrmTrainingCard",
              "TfrmJournals", "ListWindow"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void dialogReadsWhole()
    {
        QFETCH(QString, window);
        const std::unique_ptr<QDialog> dialog = m_db->open(window);
        QVERIFY(dialog);
        showLaidOut(*dialog);
        if (auto *tabs = dialog->findChild<QTabWidget *>())
            checkEveryPage(*dialog, qPrintable(tabs->objectName()));
        else
            checkReadable(*dialog, window);
    }

    // On the organization's data, so that the lists and the control table
    // have their columns.
    void mainWindowReadsWhole()
    {
        QFile settings(m_db->folder().filePath("orven.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QString("[CurrentOrganization]\nID=%1\nShortTitle=ООО Север\n").arg(m_db->orgID()).toUtf8());
        settings.close();
        TfrmMain main(m_db->folder().path());
        main.showMaximized();
        showLaidOut(main);
        checkEveryPage(main, "pgMain");
        QVERIFY2(main.findChild<StringGrid *>("sgrdControl")->colCount() > 4, "the control table was built");
    }

    // A large organization's overview: every bar's caption and number
    // reads whole, each division's share readable beside the table's.
    void complianceOverviewReadsWholeAtL()
    {
        const qint64 organization
            = generateControlOrganization(m_db->folder().databasePath(), kControlLarge, Clock::today());
        auto table = std::make_shared<const ControlTable>(buildControlTable(
            m_db->folder().databasePath(), organization, " ORDER BY perFIO ASC", RequirementRule::ByProfession));
        TfrmCompliance window(std::make_shared<const ComplianceSummary>(
                                  table, divisionTree(m_db->folder().databasePath(), organization), Clock::now()),
                              "Предприятие L");
        showLaidOut(window);
        checkReadable(window, QStringLiteral("TfrmCompliance, L"));
        const StringGrid &counts = *window.findChild<StringGrid *>("sgrdCompliance");
        for (int row = 1; row < counts.rowCount(); ++row)
            for (int col = 1; col < counts.colCount(); ++col)
                QVERIFY2(counts.textColWidth(counts.cell(col, row)) <= counts.colWidth(col),
                         qPrintable(QString("\"%1\" in column %2").arg(counts.cell(col, row)).arg(col)));
        // The bars' shares with a decimal comma, as the table's.
        QStringList shares;
        for (const QGraphicsItem *item : window.findChild<QGraphicsView *>("chtCompliance")->scene()->items())
            if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
                if (QRegularExpression("^\\d+[.,]\\d$").match(text->toPlainText()).hasMatch())
                    shares << text->toPlainText();
        QVERIFY(!shares.isEmpty());
        for (const QString &share : shares)
            QVERIFY2(share.contains(','), qPrintable(share));
    }

    void serviceProgramReadsWhole()
    {
        BaseKeep::TfrmMain main(m_db->folder().path());
        showLaidOut(main);
        checkEveryPage(main, "pgcMain");
    }

    // Made larger and maximised, with lists read into its pages: the
    // columns fit their texts and no caption is cut.
    void serviceProgramReadsWholeResized_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("larger") << false;
        QTest::newRow("maximised") << true;
    }
    void serviceProgramReadsWholeResized()
    {
        QFETCH(bool, maximised);
        QTemporaryDir files;
        const QString staff = files.filePath("staff.csv");
        const QString history = files.filePath("history.csv");
        QVERIFY(ImportFixtures::writeCsv(
            staff,
            {ImportFixtures::csvLine("15.01.2020", "Константинопольская Александра Владимировна",
                                     "Ремонтно-механический цех №2", "Инженер по охране труда")}));
        QVERIFY(ImportFixtures::writeCsv(
            history,
            {"Таб.номер;ФИО;Инструктаж;Дата;Результат;Номер протокола;Дата протокола",
             "7;Константинопольская Александра Владимировна;Противопожарный инструктаж;10.01.2024;Сдано;1;"}));
        BaseKeep::TfrmMain main(m_db->folder().path());
        const QSize designSize = main.size();
        m_messages->answerFileNames({staff, history});
        main.findChild<BaseKeep::ImportPage *>()->btnSelectFileClick();
        main.findChild<BaseKeep::HistoryPage *>()->btnSelectHistoryFileClick();
        QCOMPARE(m_messages->texts(), QStringList{"Чтение файла завершено!"});

        if (maximised) {
            main.showMaximized();
        } else {
            const QSize room = main.screen()->availableGeometry().size() - main.frameGeometry().size();
            main.resize(designSize + room.boundedTo(QSize(300, 150)));
        }
        showLaidOut(main);

        QVERIFY2(main.width() > designSize.width() && main.height() > designSize.height(),
                 qPrintable(QStringLiteral("%1×%2").arg(main.width()).arg(main.height())));
        checkEveryPage(main, "pgcMain");
    }

    void splashReadsWhole()
    {
        TfrmSplash splash;
        showLaidOut(splash);
        checkReadable(splash, QStringLiteral("splash"));
    }
};

ORVEN_TEST_MAIN(TestReadability)
#include "tst_readability.moc"
