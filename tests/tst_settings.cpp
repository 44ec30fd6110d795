/*
 * Checks how settings travel between a TAppSetings record, the file orven.ini and the main window,
 * and how column widths are worked out from them. The file tests put bytes on disk or call
 * writeSettings(), read them over a record without default values and compare the results as
 * "Name=value" lists. The window tests run TfrmMain on a folder of their own, drag splitters or
 * change pages, and then look the saved keys up in the file. The last group calls the width
 * functions directly with remembered values and a client width. The file tests share one program
 * folder, which exists from init() to cleanup() of each row.
 */
#include "app/mdlMain.h"
#include "controls.h"
#include "data/apperror.h"
#include "filesizelimit.h"
#include "instructions/pageinstructions.h"
#include "kit/columnsizing.h"
#include "kit/settingsfile.h"
#include "organizations/pageorganization.h"
#include "programfolder.h"
#include "programstate.h"
#include "protocols/pageprotocols.h"
#include "scriptedmessages.h"
#include "structure/pagestructura.h"
#include "testmain.h"
#include "ui/datagrid.h"

#include <QDir>
#include <QFile>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <optional>

using namespace Orven02;

// Lets the type be stored in a QVariant, as the data tables need. The macro specialises a Qt
// template and therefore has to stand outside any namespace.
Q_DECLARE_METATYPE(ColumnWidth)

char *toString(const ColumnWidth &cw)
{
    // The text is allocated by QTest::toString(), and whoever receives it has to free it.
    return QTest::toString(QStringLiteral("column %1: %2").arg(cw.column).arg(cw.width));
}

namespace {

// Every field as "Name=value", so that whole records compare with a readable difference.
QStringList fields(const TAppSetings &s)
{
    // Taking qint64 lets the 64-bit ID, the int fields and the bool share one conversion; true
    // comes out as "1".
    const auto n = [](qint64 number) { return QString::number(number); };
    const TOrganization &o = s.Organization;
    // A field missing here is missing from every comparison of records, so a new setting has to be
    // added to this list as well as to filled(). The names must match the keys in the file,
    // because integerKeyRead() searches for "key=value" in this list.
    return {"AppPath=" + s.AppPath,
            "DataBasePath=" + s.DataBasePath,
            "ID=" + n(o.ID),
            "ShortTitle=" + o.ShortTitle,
            "FullTitle=" + o.FullTitle,
            "DirectorPosition=" + o.DirectorPosition,
            "DirectorName=" + o.DirectorName,
            "ResponsPosition=" + o.ResponsPosition,
            "ResponsName=" + o.ResponsName,
            "RefreshAuto=" + n(s.RefreshAuto),
            "SpliteOrgPosition=" + n(s.SpliteOrgPosition),
            "TblTaskCol3Width=" + n(s.TblTaskCol3Width),
            "TblTaskCol4Width=" + n(s.TblTaskCol4Width),
            "TblTaskCol5Width=" + n(s.TblTaskCol5Width),
            "TblTaskCol6Width=" + n(s.TblTaskCol6Width),
            "TblTaskCol7Width=" + n(s.TblTaskCol7Width),
            "SplitStructuraPosition=" + n(s.SplitStructuraPosition),
            "TblPersonCol1Width=" + n(s.TblPersonCol1Width),
            "TblPersonCol2Width=" + n(s.TblPersonCol2Width),
            "TblPersonCol3Width=" + n(s.TblPersonCol3Width),
            "TblPersonCol4Width=" + n(s.TblPersonCol4Width),
            "SplitInstructionsPosition=" + n(s.SplitInstructionsPosition),
            "SplitThemesProfPosition=" + n(s.SplitThemesProfPosition),
            "TblProtocolsCol1Width=" + n(s.TblProtocolsCol1Width),
            "TblProtocolsCol2Width=" + n(s.TblProtocolsCol2Width),
            "TblProtocolsCol3Width=" + n(s.TblProtocolsCol3Width),
            "TblProtocolsCol4Width=" + n(s.TblProtocolsCol4Width),
            "TblProtocolsCol6Width=" + n(s.TblProtocolsCol6Width),
            "TblProtocolsCol7Width=" + n(s.TblProtocolsCol7Width),
            "TblControlCol0Width=" + n(s.TblControlCol0Width),
            "TblControlCol1Width=" + n(s.TblControlCol1Width),
            "TblControlCol2Width=" + n(s.TblControlCol2Width),
            "TblControlCol3Width=" + n(s.TblControlCol3Width),
            "ConsiderInstructionProfessions=" + n(s.ConsiderInstructionProfessions),
            "BackupsKept=" + n(s.BackupsKept)};
}

// No field at its default.
TAppSetings filled()
{
    TAppSetings s;
    s.AppPath = QStringLiteral("/opt/orven/");
    s.DataBasePath = QStringLiteral("/opt/orven/database/orven.db");
    // The ID does not fit into 32 bits. The full title mixes "\r\n" and "\n", and one position
    // holds "; " and " = ", so a round trip covers line breaks and separators inside a value.
    s.Organization = {9000000001,
                      QStringLiteral("ООО «Ромашка»"),
                      QStringLiteral("Общество с ограниченной ответственностью\r\n«Ромашка»\nфилиал №2"),
                      QStringLiteral("Генеральный директор"),
                      QStringLiteral("Иванов И. И."),
                      QStringLiteral("Инженер по ОТ; ведущий = главный"),
                      QStringLiteral("Петрова А. С.")};
    s.RefreshAuto = 0;
    s.SpliteOrgPosition = 40;
    s.TblTaskCol3Width = 81;
    s.TblTaskCol4Width = 82;
    s.TblTaskCol5Width = 83;
    s.TblTaskCol6Width = 84;
    // A negative width and, further down, 2147483647, the largest 32-bit int, check that numbers
    // come back without being clamped.
    s.TblTaskCol7Width = -1;
    s.SplitStructuraPosition = 301;
    s.TblPersonCol1Width = 91;
    s.TblPersonCol2Width = 92;
    s.TblPersonCol3Width = 93;
    s.TblPersonCol4Width = 94;
    s.SplitInstructionsPosition = 501;
    s.SplitThemesProfPosition = 302;
    s.TblProtocolsCol1Width = 61;
    s.TblProtocolsCol2Width = 62;
    s.TblProtocolsCol3Width = 63;
    s.TblProtocolsCol4Width = 64;
    s.TblProtocolsCol6Width = 66;
    s.TblProtocolsCol7Width = 2147483647;
    s.TblControlCol0Width = 70;
    s.TblControlCol1Width = 71;
    s.TblControlCol2Width = 72;
    s.TblControlCol3Width = 73;
    s.ConsiderInstructionProfessions = true;
    s.BackupsKept = 3;
    return s;
}

// How the user leaves a page after changing its layout.
enum class Leaving { TabChange, CloseBox, ViewMenuThenCloseBox };

// The key's value in the orven.ini of the folder; empty when there is none.
QString iniValue(const ProgramFolder &folder, const QString &key)
{
    QFile file(folder.filePath(QStringLiteral("orven.ini")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Sections are ignored and the first match counts, which works because no key name occurs
        // in two sections of the written file. The second call returns everything behind the first
        // "=", so a value may contain further ones. A missing key and an empty value look the same
        // to the caller.
        if (line.section(u'=', 0, 0) == key)
            return line.section(u'=', 1);
    }
    return {};
}

// The main window on a common laptop screen, its start-up resizing done.
void showOnLaptopScreen(TfrmMain &main)
{
    main.resize(1366, 768);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Runs the events that are already waiting, so work put off during start-up is done before the
    // test touches a page.
    QTest::qWait(0);
}

void clickTab(TfrmMain &main, int index)
{
    // A real click on the middle of the tab takes the path a user takes, including whatever the
    // window ties to it. The comparison afterwards proves that the click hit its tab.
    QTabBar *bar = control<QTabWidget>(&main, "pgMain")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(control<QTabWidget>(&main, "pgMain")->currentIndex(), index);
}

// Moves the handle with the mouse, as the user drags it.
void dragSplitter(QSplitter *splitter, int by)
{
    // QSplitter numbers its handles from 0, but handle 0 lies before the first pane and stays
    // hidden. Handle 1 is the one between the first two panes.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    // A horizontal splitter has its panes side by side, so it is dragged along x; a vertical one
    // along y.
    const QPoint to = from + (splitter->orientation() == Qt::Horizontal ? QPoint(by, 0) : QPoint(0, by));
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

} // namespace

// Placed after the unnamed namespace has been closed, because the macro must stand at global
// scope; the enum can then be a column of the data tables.
Q_DECLARE_METATYPE(Leaving)

class TestSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;

    QString iniPath() const { return m_folder->filePath(QStringLiteral("orven.ini")); }

    // Opening with WriteOnly empties an existing file first. Text mode is not set, so "\r\n" and
    // "\n" reach the reader exactly as given.
    void putFile(const QByteArray &bytes)
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives the same empty result as an empty one.
    QByteArray fileBytes() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList fileLines() const
    {
        const QByteArray bytes = fileBytes();
        // The written file must end in a line break; if it does not, the empty list makes the
        // caller's comparison fail. Chopping that last break keeps split() from adding an empty
        // line at the end.
        if (!bytes.endsWith('\n'))
            return {};
        return QString::fromUtf8(bytes.chopped(1)).split(u'\n');
    }

    // What a hand-made file gives when read over a record of non-default values.
    TAppSetings readOverFilled()
    {
        // Starting from values that differ from the defaults shows whether reading sets a field at
        // all. A field it skipped would keep its value from filled() and stand out.
        TAppSetings read = filled();
        readSettings(iniPath(), read);
        return read;
    }

    // The defaults, with the two paths that reading leaves alone.
    static TAppSetings defaultsKeepingPaths()
    {
        TAppSetings expected;
        expected.AppPath = filled().AppPath;
        expected.DataBasePath = filled().DataBasePath;
        return expected;
    }

private slots:
    // Runs before each row. These tests need no database in the shared folder; the window tests
    // create a second folder with the default contents.
    void init()
    {
        resetProgramState();
        m_folder = std::make_unique<ProgramFolder>(ProgramFolder::Database::None);
    }
    // Qt Test calls this after a failed row too, so the folder does not outlive its row.
    void cleanup() { m_folder.reset(); }

    void missingFileGivesDefaults()
    {
        QCOMPARE(fields(readOverFilled()), fields(defaultsKeepingPaths()));
        // Reading must not create the file it did not find.
        QVERIFY(!QFile::exists(iniPath()));
    }

    void unreadableFileGivesDefaults()
    {
        // A folder of that name exists but cannot be opened as a file. This works without changing
        // permissions and so for any user.
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("orven.ini")));
        QCOMPARE(fields(readOverFilled()), fields(defaultsKeepingPaths()));
    }

    void missingSectionsAndKeysGiveDefaults()
    {
        // One section with one key: its neighbours in the section and all the other sections fall
        // back to their defaults.
        putFile("[PageStructura]\nTblPersonCol2Width=150\n");
        TAppSetings expected = defaultsKeepingPaths();
        expected.TblPersonCol2Width = 150;
        QCOMPARE(fields(readOverFilled()), fields(expected));
    }

    void everyFieldSurvivesWriteAndRead()
    {
        writeSettings(iniPath(), filled());
        TAppSetings read;
        // The paths are filled in by hand because readSettings() leaves both alone, although
        // DataBasePath is written to the file.
        read.AppPath = filled().AppPath;
        read.DataBasePath = filled().DataBasePath;
        readSettings(iniPath(), read);
        QCOMPARE(fields(read), fields(filled()));
    }

    void writtenFileHoldsEveryKeyInOrder()
    {
        // The record without defaults is needed here: two of the keys are left out when they hold
        // their default, as defaultsAsWritten() shows.
        writeSettings(iniPath(), filled());
        QStringList names;
        for (const QString &line : fileLines())
            names << (line.startsWith(u'[') ? line : line.section(u'=', 0, 0));
        const QStringList expected{"[DataBase]",
                                   "DataBasePath",
                                   "[CurrentOrganization]",
                                   "ID",
                                   "ShortTitle",
                                   "FullTitle",
                                   "DirectorPosition",
                                   "DirectorName",
                                   "ResponsPosition",
                                   "ResponsName",
                                   "[PageOrganization]",
                                   "SpliteOrgPosition",
                                   "TblTaskCol3Width",
                                   "TblTaskCol4Width",
                                   "TblTaskCol5Width",
                                   "TblTaskCol6Width",
                                   "TblTaskCol7Width",
                                   "[PageStructura]",
                                   "SplitStructuraPosition",
                                   "TblPersonCol1Width",
                                   "TblPersonCol2Width",
                                   "TblPersonCol3Width",
                                   "TblPersonCol4Width",
                                   "[PageInstructions]",
                                   "SplitInstructionsPosition",
                                   "SplitThemesProfPosition",
                                   "[PageProtocols]",
                                   "TblProtocolsCol1Width",
                                   "TblProtocolsCol2Width",
                                   "TblProtocolsCol3Width",
                                   "TblProtocolsCol4Width",
                                   "TblProtocolsCol6Width",
                                   "TblProtocolsCol7Width",
                                   "[PageControl]",
                                   "TblControlCol0Width",
                                   "TblControlCol1Width",
                                   "TblControlCol2Width",
                                   "TblControlCol3Width",
                                   "[View]",
                                   "ConsiderInstructionProfessions",
                                   "[Service]",
                                   "RefreshAuto",
                                   "BackupsKept"};
        QCOMPARE(names, expected);
    }

    void defaultsAsWritten()
    {
        TAppSetings settings;
        settings.DataBasePath = QStringLiteral("/opt/orven/database/orven.db");
        writeSettings(iniPath(), settings);
        // Compared byte for byte, with "\n" as the line end. The [View] section with
        // ConsiderInstructionProfessions and the key BackupsKept are absent, while zero widths and
        // empty texts are still written.
        QCOMPARE(fileBytes(), QByteArray("[DataBase]\n"
                                         "DataBasePath=/opt/orven/database/orven.db\n"
                                         "[CurrentOrganization]\n"
                                         "ID=0\nShortTitle=\nFullTitle=\nDirectorPosition=\nDirectorName=\n"
                                         "ResponsPosition=\nResponsName=\n"
                                         "[PageOrganization]\n"
                                         "SpliteOrgPosition=250\nTblTaskCol3Width=0\nTblTaskCol4Width=0\n"
                                         "TblTaskCol5Width=0\nTblTaskCol6Width=0\nTblTaskCol7Width=0\n"
                                         "[PageStructura]\n"
                                         "SplitStructuraPosition=300\nTblPersonCol1Width=0\nTblPersonCol2Width=0\n"
                                         "TblPersonCol3Width=0\nTblPersonCol4Width=0\n"
                                         "[PageInstructions]\n"
                                         "SplitInstructionsPosition=500\nSplitThemesProfPosition=300\n"
                                         "[PageProtocols]\n"
                                         "TblProtocolsCol1Width=0\nTblProtocolsCol2Width=0\nTblProtocolsCol3Width=0\n"
                                         "TblProtocolsCol4Width=0\nTblProtocolsCol6Width=0\nTblProtocolsCol7Width=0\n"
                                         "[PageControl]\n"
                                         "TblControlCol0Width=0\nTblControlCol1Width=0\nTblControlCol2Width=0\n"
                                         "TblControlCol3Width=0\n"
                                         "[Service]\n"
                                         "RefreshAuto=1\n"));
    }

    void textValueWrittenOnOneLine_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain Cyrillic") << "АО «Север»" << "FullTitle=АО «Север»";
        QTest::newRow("equals and semicolon") << "a=b; c" << "FullTitle=a=b; c";
        // A line break inside a value becomes a backslash and a letter, so that the value stays on
        // one line and cannot be taken for another key.
        QTest::newRow("two lines") << "АО\n«Север»" << "FullTitle=АО\\n«Север»";
        QTest::newRow("Windows line break") << "АО\r\n«Север»" << "FullTitle=АО\\r\\n«Север»";
        // Backslashes are doubled. Written as it is, C:\new would come back with a line break in
        // place of "\n", followed by "ew".
        QTest::newRow("backslashes") << "C:\\new\\\\" << "FullTitle=C:\\\\new\\\\\\\\";
        QTest::newRow("empty") << "" << "FullTitle=";
    }
    void textValueWrittenOnOneLine()
    {
        QFETCH(QString, value);
        QFETCH(QString, line);
        TAppSetings settings;
        settings.Organization.FullTitle = value;
        writeSettings(iniPath(), settings);
        QCOMPARE(fileLines().at(5), line);

        TAppSetings read;
        readSettings(iniPath(), read);
        QCOMPARE(read.Organization.FullTitle, value);
    }

    void textValueAsFoundInFile_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("value");
        // Blanks are dropped on both sides of the key and of the value, but not inside the value.
        QTest::newRow("blanks around key and value") << QByteArray("  ShortTitle =  ООО Рога  ") << "ООО Рога";
        // The first "=" separates key and value, and a ";" within a value does not start a
        // comment.
        QTest::newRow("equals and semicolon") << QByteArray("ShortTitle=x=1;y=2") << "x=1;y=2";
        // In a path typed by hand, "\O", "\d" and a backslash at the end are not escapes and are
        // kept as they stand. The next row shows that "\n" is one.
        QTest::newRow("lone backslashes stay") << QByteArray("ShortTitle=C:\\Orven\\db\\") << "C:\\Orven\\db\\";
        QTest::newRow("escaped line break") << QByteArray("ShortTitle=a\\nb") << "a\nb";
        QTest::newRow("empty") << QByteArray("ShortTitle=") << "";
    }
    void textValueAsFoundInFile()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, value);
        putFile("[CurrentOrganization]\n" + line + "\n");
        QCOMPARE(readOverFilled().Organization.ShortTitle, value);
    }

    // BOM, CRLF, blanks, unknown sections and keys, a line outside any
    // section, a key in the wrong section and a section name in other case.
    void fileFromAnotherEditorIsRead()
    {
        // SplitThemesProfPosition stands before any section, SpliteOrgPosition in the wrong one,
        // and [pagestructura] differs in case, so none of the three is taken. Blanks inside the
        // brackets do no harm, and neither does the missing line break after the last key.
        putFile("\xEF\xBB\xBF"
                "SplitThemesProfPosition=7\r\n"
                "; comment\r\n"
                "[Window]\r\n"
                "Width=1024\r\n"
                "[DataBase]\r\n"
                "DataBasePath=/elsewhere/orven.db\r\n"
                "  [ CurrentOrganization ]  \r\n"
                "\r\n"
                "ID = 7\r\n"
                "Unknown=1\r\n"
                "ShortTitle=ООО Рога\r\n"
                "SpliteOrgPosition=120\r\n"
                "[pagestructura]\r\n"
                "SplitStructuraPosition=410\r\n"
                "[Service]\r\n"
                "RefreshAuto=0");
        // Just three fields differ from the defaults. DataBasePath=/elsewhere/orven.db is in the
        // file too, but the path keeps the value the record had before.
        TAppSetings expected = defaultsKeepingPaths();
        expected.Organization.ID = 7;
        expected.Organization.ShortTitle = QStringLiteral("ООО Рога");
        expected.RefreshAuto = 0;
        QCOMPARE(fields(readOverFilled()), fields(expected));
    }

    void integerKeyRead_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("expected");
        // 250 is the default. The value in filled() is 40, so a field left untouched would be
        // noticed.
        QTest::newRow("letters") << QByteArray("PageOrganization") << QByteArray("SpliteOrgPosition")
                                 << QByteArray("abc") << qint64(250);
        QTest::newRow("empty") << QByteArray("PageOrganization") << QByteArray("SpliteOrgPosition") << QByteArray("")
                               << qint64(250);
        // The whole text has to be a number; "12x" does not count as 12.
        QTest::newRow("trailing letters") << QByteArray("PageOrganization") << QByteArray("SpliteOrgPosition")
                                          << QByteArray("12x") << qint64(250);
        QTest::newRow("fraction") << QByteArray("PageOrganization") << QByteArray("SpliteOrgPosition")
                                  << QByteArray("1.5") << qint64(250);
        // One more than the largest 32-bit int, 2147483647. It is refused as a whole and neither
        // wrapped nor cut to the limit.
        QTest::newRow("beyond 32 bits") << QByteArray("PageOrganization") << QByteArray("SpliteOrgPosition")
                                        << QByteArray("2147483648") << qint64(250);
        QTest::newRow("width letters") << QByteArray("PageControl") << QByteArray("TblControlCol2Width")
                                       << QByteArray("wide") << qint64(0);
        // filled() holds 0 here, so the expected 1 can only be the default.
        QTest::newRow("refresh letters") << QByteArray("Service") << QByteArray("RefreshAuto") << QByteArray("yes")
                                         << qint64(1);
        QTest::newRow("organization letters") << QByteArray("CurrentOrganization") << QByteArray("ID")
                                              << QByteArray("abc") << qint64(0);
        // Reading keeps 40 although the splitter's minimum is 100; minimumAppliedOnUse() shows
        // where the minimum comes in.
        QTest::newRow("below the minimum, not clamped") << QByteArray("PageOrganization")
                                                        << QByteArray("SpliteOrgPosition") << QByteArray("40")
                                                        << qint64(40);
        QTest::newRow("negative") << QByteArray("PageStructura") << QByteArray("SplitStructuraPosition")
                                  << QByteArray("-40") << qint64(-40);
        // The ID is read as 64 bits: 9000000000 is accepted here, while the int key above falls
        // back to its default at 2147483648.
        QTest::newRow("organization beyond 32 bits") << QByteArray("CurrentOrganization") << QByteArray("ID")
                                                     << QByteArray("9000000000") << qint64(9000000000);
    }
    void integerKeyRead()
    {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, text);
        QFETCH(qint64, expected);
        putFile('[' + section + "]\n" + key + '=' + text + '\n');
        // fields() names its entries after the keys, so one lookup by "key=value" serves the keys
        // of all sections.
        const QString field = QString::fromLatin1(key + '=' + QByteArray::number(expected));
        QVERIFY2(fields(readOverFilled()).contains(field), qPrintable(field));
    }

    void minimumAppliedOnUse()
    {
        putFile("[PageOrganization]\nSpliteOrgPosition=40\n");
        TAppSetings settings;
        readSettings(iniPath(), settings);
        QCOMPARE(settings.SpliteOrgPosition, 40);

        // applyMinimum() returns the raised position and also stores it in the variable it is
        // given. The record itself thus changes from 40 to 100, and the next write puts 100 into
        // the file.
        QCOMPARE(applyMinimum(settings.SpliteOrgPosition, SplitterMinimum::Messages), 100);
        QCOMPARE(settings.SpliteOrgPosition, 100);
        writeSettings(iniPath(), settings);
        QVERIFY(fileLines().contains(QStringLiteral("SpliteOrgPosition=100")));
    }

    void applyMinimumKeepsLargerPositions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("applied");
        // The larger of the two wins: 250 stays above 100, 199 becomes 200, and -5 becomes 200 as
        // well.
        QTest::newRow("larger") << 250 << SplitterMinimum::Messages << 250;
        QTest::newRow("equal") << 200 << SplitterMinimum::Structure << 200;
        QTest::newRow("smaller") << 199 << SplitterMinimum::Instructions << 200;
        QTest::newRow("negative") << -5 << SplitterMinimum::Themes << 200;
    }
    void applyMinimumKeepsLargerPositions()
    {
        QFETCH(int, position);
        QFETCH(int, minimum);
        QFETCH(int, applied);
        QCOMPARE(applyMinimum(position, minimum), applied);
        // position was passed by reference and must hold the same result as the return value.
        QCOMPARE(position, applied);
    }

    void failedWriteLeavesFileAlone_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder in place of the file") << false << false << "папка с тем же именем";
        QTest::newRow("read-only program folder") << true << false << "нет права записи";
        QTest::newRow("full disk") << false << true << "диск заполнен";
    }
    void failedWriteLeavesFileAlone()
    {
        QFETCH(bool, readOnlyFolder);
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        QString target = iniPath();
        QString previousPath = target;
        if (fullDisk) {
            SKIP_WITHOUT_FILE_SIZE_LIMIT();
            // The old file has a section and a key that writeSettings() does not write. If it were
            // replaced or cut short, the comparison of the bytes would show it.
            putFile("[Service]\nRefreshAuto=0\n[Database]\nServerConnection=host=server dbname=orven\n");
        } else if (readOnlyFolder) {
#ifdef Q_OS_WIN
            QSKIP("a Windows folder's read-only attribute does not refuse new files");
#endif
            // The old file has to be in place before the folder loses its write permission.
            putFile("[Service]\nRefreshAuto=0\n");
            // Read and enter, but no write: no new file can be created in the folder, while the
            // existing one can still be read for the comparison.
            QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::ExeOwner);
            // The root user may write in spite of the permission bits. A probe file finds that
            // out, and the row is then skipped because the write would succeed.
            if (QFile probe(m_folder->filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("the folder stays writable for this user (root)");
            }
        } else {
            // The target is a folder with a file inside. That file is what gets compared in this
            // row, so a folder removed or replaced by the write would be noticed.
            QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("orven.ini")));
            previousPath = target + QStringLiteral("/kept.txt");
            QFile kept(previousPath);
            QVERIFY(kept.open(QIODevice::WriteOnly));
            kept.write("kept");
        }
        QFile previous(previousPath);
        QVERIFY(previous.open(QIODevice::ReadOnly));
        const QByteArray before = previous.readAll();
        previous.close();

        QString message;
        {
            // The limit exists only inside this block. It ends before the checks below, and in the
            // other two rows it is not set at all.
            std::optional<FileSizeLimit> limit;
            if (fullDisk)
                limit.emplace(64);
            try {
                writeSettings(target, filled());
            } catch (const AppError &error) {
                // If nothing is thrown, message stays empty and the first check on its beginning
                // fails.
                message = error.text();
            }
        }
        // Gives the write permission back, so that the folder can be removed when the row is over.
        QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать файл ")), qPrintable(message));
        // The message has to name the full path as well as the reason, since the three causes call
        // for different action by the user.
        QVERIFY2(message.contains(target), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY(previous.open(QIODevice::ReadOnly));
        QCOMPARE(previous.readAll(), before);
        // No half-written temporary file is left behind.
        const QStringList files = readOnlyFolder || fullDisk ? QStringList{"orven.ini"} : QStringList{};
        // QDir::Files leaves folders out, so the row where orven.ini is a folder expects an empty
        // list and the other two expect the old file alone.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), files);
    }

    void draggedSplitterIsSaved_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("splitter");
        QTest::addColumn<QString>("key");
        QTest::addColumn<Leaving>("leaving");
        QTest::addColumn<bool>("resizedFirst");
        const struct {
            int page;
            const char *splitter;
            const char *key;
        } splitters[] = {{0, "spltOrg", "SpliteOrgPosition"},
                         {1, "spltStructura", "SplitStructuraPosition"},
                         {2, "spltInstructions", "SplitInstructionsPosition"},
                         {2, "spltThemesProf", "SplitThemesProfPosition"}};
        const struct {
            Leaving leaving;
            const char *name;
        } ways[] = {{Leaving::TabChange, "tab change"},
                    {Leaving::CloseBox, "close box"},
                    {Leaving::ViewMenuThenCloseBox, "view menu, then close box"}};
        // Four splitters with three ways of leaving each, and one more row per splitter with a
        // resized window, give sixteen rows.
        for (const auto &splitter : splitters) {
            for (const auto &way : ways) {
                QTest::addRow("%s, %s", splitter.splitter, way.name)
                    << splitter.page << QString::fromLatin1(splitter.splitter) << QString::fromLatin1(splitter.key)
                    << way.leaving << false;
            }
            QTest::addRow("%s, window resized, then tab change", splitter.splitter)
                << splitter.page << QString::fromLatin1(splitter.splitter) << QString::fromLatin1(splitter.key)
                << Leaving::TabChange << true;
        }
    }
    void draggedSplitterIsSaved()
    {
        QFETCH(int, page);
        QFETCH(QString, splitter);
        QFETCH(QString, key);
        QFETCH(Leaving, leaving);
        QFETCH(bool, resizedFirst);
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        showOnLaptopScreen(main);
        // Page 0 is already open after the start.
        if (page != 0)
            clickTab(main, page);

        auto *dragged = main.findChild<QSplitter *>(splitter);
        QVERIFY(dragged);
        // The size of the first pane in pixels is the position that the file is expected to hold.
        const int before = dragged->sizes().first();
        dragSplitter(dragged, 60);
        const int position = dragged->sizes().first();
        // The pane must have grown by exactly 60. Had a minimum size stopped the drag, the later
        // checks would compare a position the user did not choose.
        QCOMPARE(position, before + 60);
        if (resizedFirst) {
            // The reloads after a resize apply the remembered position.
            main.resize(main.width() - 40, main.height() - 30);
            // Gives the reload that follows a resize time to run. If it applied an older position,
            // the drag would be undone here.
            QTest::qWait(50);
            QCOMPARE(dragged->sizes().first(), position);
        }

        switch (leaving) {
        case Leaving::TabChange:
            // The highest page in the table is 2, so there is a next tab in each row.
            clickTab(main, page + 1);
            break;
        case Leaving::CloseBox:
            main.close();
            break;
        case Leaving::ViewMenuThenCloseBox:
            // The page is changed through a menu action, without a click on a tab. The position of
            // the page left behind must still be in the file once the window has closed.
            control<QAction>(&main, "mnuViewControls")->trigger();
            main.close();
            break;
        }
        QCOMPARE(iniValue(folder, key), QString::number(position));
        QVERIFY(messages.shown().isEmpty());
    }

    // The staff and protocol pages are not shown at start: their columns
    // have no real width to be sized from, and what orven.ini remembers stays.
    void gridNeverShownKeepsItsRememberedWidths_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<Leaving>("leaving");
        // One zero for each of the ten keys looked up at the end, in the same order. Zero stands
        // for nothing remembered.
        const QStringList nothing{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        // The last digit of each value is its column number, so a swapped pair is easy to see in a
        // failure. Protocol column 5 has no key.
        const QByteArray remembered("[PageStructura]\nTblPersonCol1Width=71\nTblPersonCol2Width=72\n"
                                    "TblPersonCol3Width=73\nTblPersonCol4Width=74\n"
                                    "[PageProtocols]\nTblProtocolsCol1Width=81\nTblProtocolsCol2Width=82\n"
                                    "TblProtocolsCol3Width=83\nTblProtocolsCol4Width=84\n"
                                    "TblProtocolsCol6Width=86\nTblProtocolsCol7Width=87\n");
        const QStringList rememberedWidths{"71", "72", "73", "74", "81", "82", "83", "84", "86", "87"};
        QTest::newRow("first run, close box") << QByteArray() << nothing << Leaving::CloseBox;
        // This click goes to page 2, which is neither the staff page (1) nor the protocol page
        // (3).
        QTest::newRow("first run, tab change elsewhere") << QByteArray() << nothing << Leaving::TabChange;
        QTest::newRow("remembered, close box") << remembered << rememberedWidths << Leaving::CloseBox;
        QTest::newRow("remembered, view menu, then close box")
            << remembered << rememberedWidths << Leaving::ViewMenuThenCloseBox;
    }
    void gridNeverShownKeepsItsRememberedWidths()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, kept);
        QFETCH(Leaving, leaving);
        ProgramFolder folder;
        // The file has to be there before the window is constructed. Without contents no file is
        // written, which makes it a first run.
        if (!ini.isEmpty()) {
            QFile file(folder.filePath(QStringLiteral("orven.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        showOnLaptopScreen(main);
        switch (leaving) {
        case Leaving::TabChange:
            clickTab(main, 2);
            break;
        case Leaving::CloseBox:
            main.close();
            break;
        case Leaving::ViewMenuThenCloseBox:
            control<QAction>(&main, "mnuViewInstructions")->trigger();
            main.close();
            break;
        }
        const QStringList keys{"TblPersonCol1Width",    "TblPersonCol2Width",    "TblPersonCol3Width",
                               "TblPersonCol4Width",    "TblProtocolsCol1Width", "TblProtocolsCol2Width",
                               "TblProtocolsCol3Width", "TblProtocolsCol4Width", "TblProtocolsCol6Width",
                               "TblProtocolsCol7Width"};
        QStringList written;
        for (const QString &key : keys)
            written << iniValue(folder, key);
        QCOMPARE(written, kept);
    }

    // Opened at last, the page sizes its columns from the grid's width on
    // screen, and that is what orven.ini remembers.
    void gridFirstShownIsSizedFromItsRealWidth_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("byTab");
        QTest::newRow("staff, by tab") << 1 << true;
        QTest::newRow("staff, by view menu") << 1 << false;
        QTest::newRow("protocols, by tab") << 3 << true;
        QTest::newRow("protocols, by view menu") << 3 << false;
    }
    void gridFirstShownIsSizedFromItsRealWidth()
    {
        QFETCH(int, page);
        QFETCH(bool, byTab);
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        showOnLaptopScreen(main);
        const bool staff = page == 1;
        DataGrid *grid = staff ? control<DataGrid>(&main, "dbgPerson") : control<DataGrid>(&main, "dbgProtocols");
        // Worked out anew on each call, because the width of the viewport changes while the page
        // is being laid out. Default settings are right here: the new folder remembers no widths.
        const auto expected = [&] {
            const int clientWidth = grid->viewport()->width();
            return staff ? personColumnWidths(TAppSetings{}, clientWidth)
                         : protocolColumnWidths(TAppSetings{}, clientWidth);
        };
        // Takes the column numbers from the expected list and reads the real widths from the grid,
        // so both lists have the same shape.
        const auto shown = [&] {
            ColumnWidths widths;
            for (const ColumnWidth &width : expected())
                widths.append({width.column, grid->colWidth(width.column)});
            return widths;
        };

        // A picked tab sizes and saves at once; a page shown from the menu
        // is sized as soon as it is laid out, and saved on closing.
        if (byTab) {
            clickTab(main, page);
        } else {
            main.selectPage(page);
            // Evaluates both sides again and again until they agree or the time is up, since a
            // page opened this way is sized only after its layout.
            QTRY_COMPARE(shown(), expected());
            main.close();
        }
        QCOMPARE(shown(), expected());
        // On the window 1366 pixels wide this proves that the grid had its real size. Without it,
        // widths computed from a small provisional size could agree with each other and pass.
        QVERIFY2(grid->viewport()->width() > 1000, "the grid has its width on the laptop screen");
        const QString prefix = staff ? QStringLiteral("TblPersonCol%1Width") : QStringLiteral("TblProtocolsCol%1Width");
        for (const ColumnWidth &width : expected())
            QCOMPARE(iniValue(folder, prefix.arg(width.column)), QString::number(width.width));
    }

    // Without a control table the grid has no columns; it is their default
    // width that is written, as for any empty grid.
    void controlTableNeverBuiltSavesTheDefaultWidth()
    {
        // Nothing is remembered and no table is built, yet closing writes 64 for each of the four
        // columns and not the 0 of a first run.
        ProgramFolder folder;
        ScriptedMessages messages;
        TfrmMain main(folder.path());
        showOnLaptopScreen(main);
        main.close();
        for (int column = 0; column < 4; ++column)
            QCOMPARE(iniValue(folder, QStringLiteral("TblControlCol%1Width").arg(column)), QStringLiteral("64"));
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // A value exactly between two whole numbers goes to the even one, so 0.5 gives 0 but 1.5
        // gives 2. Rounding halves away from zero, as qRound() does, would turn 2.5 into 3.
        QTest::newRow("0.5 to even 0") << 0.5 << 0;
        QTest::newRow("1.5 to even 2") << 1.5 << 2;
        QTest::newRow("2.5 to even 2") << 2.5 << 2;
        QTest::newRow("below half") << 2.49 << 2;
        QTest::newRow("above half") << 2.51 << 3;
        QTest::newRow("whole") << 3.0 << 3;
        QTest::newRow("-0.5 to even 0") << -0.5 << 0;
        QTest::newRow("-1.5 to even -2") << -1.5 << -2;
        QTest::newRow("negative above half") << -2.6 << -3;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        // The "::" is needed because this test function has the same name and would otherwise hide
        // the function under test.
        QCOMPARE(::roundHalfEven(value), rounded);
    }

    void personColumns_data()
    {
        QTest::addColumn<QList<int>>("remembered");
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<ColumnWidths>("expected");
        const QList<int> none{0, 0, 0, 0};
        // The columns take 10, 40, 30 and 20 percent of the width.
        QTest::newRow("1000") << none << 1000 << ColumnWidths{{1, 100}, {2, 400}, {3, 300}, {4, 200}};
        // 99.9, 399.6, 299.7 and 199.8 are rounded up, so the columns add up to 1000, one pixel
        // more than the grid has.
        QTest::newRow("999") << none << 999 << ColumnWidths{{1, 100}, {2, 400}, {3, 300}, {4, 200}};
        QTest::newRow("50") << none << 50 << ColumnWidths{{1, 5}, {2, 20}, {3, 15}, {4, 10}};
        QTest::newRow("0") << none << 0 << ColumnWidths{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
        // 10 percent of 5 is 0.5 and goes to 0, while 30 percent is 1.5 and goes to 2. The next
        // two rows check further halves: 4.5 gives 4 and 7.5 gives 8.
        QTest::newRow("5: halves 0.5 and 1.5") << none << 5 << ColumnWidths{{1, 0}, {2, 2}, {3, 2}, {4, 1}};
        QTest::newRow("15: halves 1.5 and 4.5") << none << 15 << ColumnWidths{{1, 2}, {2, 6}, {3, 4}, {4, 3}};
        QTest::newRow("25: halves 2.5 and 7.5") << none << 25 << ColumnWidths{{1, 2}, {2, 10}, {3, 8}, {4, 5}};
        QTest::newRow("remembered") << QList<int>{120, 250, 180, 90} << 1000
                                    << ColumnWidths{{1, 120}, {2, 250}, {3, 180}, {4, 90}};
        // The first width decides for all: when it is 0, the other three are ignored even though
        // they are set.
        QTest::newRow("first not remembered") << QList<int>{0, 250, 180, 90} << 1000
                                              << ColumnWidths{{1, 100}, {2, 400}, {3, 300}, {4, 200}};
    }
    void personColumns()
    {
        QFETCH(QList<int>, remembered);
        QFETCH(int, clientWidth);
        QFETCH(ColumnWidths, expected);
        TAppSetings s;
        s.TblPersonCol1Width = remembered[0];
        s.TblPersonCol2Width = remembered[1];
        s.TblPersonCol3Width = remembered[2];
        s.TblPersonCol4Width = remembered[3];
        QCOMPARE(personColumnWidths(s, clientWidth), expected);
    }

    void taskColumns_data()
    {
        QTest::addColumn<QList<int>>("remembered");
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<ColumnWidths>("expected");
        const QList<int> none{0, 0, 0, 0, 0};
        // Columns 1 and 3 take a fixed 24 + 80 = 104 pixels. The rest is divided by six, with
        // three parts for column 5 and one each for 4, 6 and 7. At 1000 that is 896 / 6 = 149.
        const auto proportional = [](int a) {
            return ColumnWidths{{1, 24}, {3, 80}, {4, a}, {5, 3 * a}, {6, a}, {7, a}};
        };
        QTest::newRow("1000") << none << 1000 << proportional(149);
        QTest::newRow("999") << none << 999 << proportional(149);
        QTest::newRow("110") << none << 110 << proportional(1);
        // (100 - 104) / 6 is a fraction between -1 and 0 and becomes 0.
        QTest::newRow("100: truncated toward zero") << none << 100 << proportional(0);
        // (50 - 104) / 6 = -9: a grid narrower than the fixed columns yields negative widths,
        // which are returned as they are.
        QTest::newRow("50: negative") << none << 50 << proportional(-9);
        QTest::newRow("0: negative") << none << 0 << proportional(-17);
        // Column 1 keeps its 24 pixels, because no width is remembered for it. The five values go
        // to columns 3 to 7.
        QTest::newRow("remembered") << QList<int>{90, 100, 300, 110, 120} << 1000
                                    << ColumnWidths{{1, 24}, {3, 90}, {4, 100}, {5, 300}, {6, 110}, {7, 120}};
        QTest::newRow("first not remembered") << QList<int>{0, 100, 300, 110, 120} << 1000 << proportional(149);
    }
    void taskColumns()
    {
        QFETCH(QList<int>, remembered);
        QFETCH(int, clientWidth);
        QFETCH(ColumnWidths, expected);
        TAppSetings s;
        s.TblTaskCol3Width = remembered[0];
        s.TblTaskCol4Width = remembered[1];
        s.TblTaskCol5Width = remembered[2];
        s.TblTaskCol6Width = remembered[3];
        s.TblTaskCol7Width = remembered[4];
        QCOMPARE(taskColumnWidths(s, clientWidth), expected);
    }

    void protocolColumns_data()
    {
        QTest::addColumn<QList<int>>("remembered");
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<ColumnWidths>("expected");
        const QList<int> none{0, 0, 0, 0, 0, 0};
        // The widths fit a whole-number division by 16, 12, 3, 4, 5 and 10, for example 1000 / 16
        // = 62. Column 5 is not in the list.
        const ColumnWidths at1000{{1, 62}, {2, 83}, {3, 333}, {4, 250}, {6, 200}, {7, 100}};
        QTest::newRow("1000") << none << 1000 << at1000;
        // Fractions are cut off here, unlike in the staff grid: a tenth of 999 is 99, where
        // personColumnWidths() gives 100.
        QTest::newRow("999") << none << 999 << ColumnWidths{{1, 62}, {2, 83}, {3, 333}, {4, 249}, {6, 199}, {7, 99}};
        QTest::newRow("50") << none << 50 << ColumnWidths{{1, 3}, {2, 4}, {3, 16}, {4, 12}, {6, 10}, {7, 5}};
        QTest::newRow("0") << none << 0 << ColumnWidths{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {6, 0}, {7, 0}};
        QTest::newRow("remembered") << QList<int>{40, 70, 300, 200, 150, 90} << 1000
                                    << ColumnWidths{{1, 40}, {2, 70}, {3, 300}, {4, 200}, {6, 150}, {7, 90}};
        QTest::newRow("first not remembered") << QList<int>{0, 70, 300, 200, 150, 90} << 1000 << at1000;
    }
    void protocolColumns()
    {
        QFETCH(QList<int>, remembered);
        QFETCH(int, clientWidth);
        QFETCH(ColumnWidths, expected);
        TAppSetings s;
        s.TblProtocolsCol1Width = remembered[0];
        s.TblProtocolsCol2Width = remembered[1];
        s.TblProtocolsCol3Width = remembered[2];
        s.TblProtocolsCol4Width = remembered[3];
        // Index 4 belongs to column 6, since column 5 is skipped.
        s.TblProtocolsCol6Width = remembered[4];
        s.TblProtocolsCol7Width = remembered[5];
        QCOMPARE(protocolColumnWidths(s, clientWidth), expected);
    }

    void controlColumns_data()
    {
        QTest::addColumn<QList<int>>("remembered");
        QTest::addColumn<ColumnWidths>("expected");
        // These defaults are fixed, so this function takes no client width and also works for a
        // grid that is not on screen.
        const ColumnWidths defaults{{0, 65}, {1, 190}, {2, 190}, {3, 190}};
        QTest::newRow("nothing remembered") << QList<int>{0, 0, 0, 0} << defaults;
        QTest::newRow("remembered") << QList<int>{70, 200, 150, 120}
                                    << ColumnWidths{{0, 70}, {1, 200}, {2, 150}, {3, 120}};
        // As in the other grids, a first width of 0 discards the rest.
        QTest::newRow("first not remembered") << QList<int>{0, 200, 150, 120} << defaults;
    }
    void controlColumns()
    {
        QFETCH(QList<int>, remembered);
        QFETCH(ColumnWidths, expected);
        TAppSetings s;
        s.TblControlCol0Width = remembered[0];
        s.TblControlCol1Width = remembered[1];
        s.TblControlCol2Width = remembered[2];
        s.TblControlCol3Width = remembered[3];
        QCOMPARE(controlColumnWidths(s), expected);
    }

    void themeColumns_data()
    {
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<ColumnWidths>("expected");
        // Column 1 is fixed at 32; the others take 74 and 22 percent of the full client width.
        QTest::newRow("1000") << 1000 << ColumnWidths{{1, 32}, {2, 740}, {3, 220}};
        QTest::newRow("999") << 999 << ColumnWidths{{1, 32}, {2, 739}, {3, 220}};
        QTest::newRow("50") << 50 << ColumnWidths{{1, 32}, {2, 37}, {3, 11}};
        // Halves go to the even neighbour: 18.5 becomes 18 and 5.5 becomes 6.
        QTest::newRow("25: halves 18.5 and 5.5") << 25 << ColumnWidths{{1, 32}, {2, 18}, {3, 6}};
        QTest::newRow("0") << 0 << ColumnWidths{{1, 32}, {2, 0}, {3, 0}};
    }
    void themeColumns()
    {
        QFETCH(int, clientWidth);
        QFETCH(ColumnWidths, expected);
        QCOMPARE(themeColumnWidths(clientWidth), expected);
    }

    void gridNotOnScreenGetsOnlyWidthsThatNeedNoClientWidth()
    {
        const TAppSetings none;
        // std::nullopt means that there is no client width yet. Staff and protocol columns are
        // purely proportional, so nothing is returned and the grid keeps what it has.
        QCOMPARE(personColumnWidths(none, std::nullopt), ColumnWidths{});
        QCOMPARE(protocolColumnWidths(none, std::nullopt), ColumnWidths{});
        // Only column 1 is listed. Column 3 waits with the proportional ones, although its 80
        // pixels do not depend on the width.
        QCOMPARE(taskColumnWidths(none, std::nullopt), (ColumnWidths{{1, 24}}));
        QCOMPARE(instructionColumnWidths(std::nullopt), (ColumnWidths{{1, 32}}));
        QCOMPARE(themeColumnWidths(std::nullopt), (ColumnWidths{{1, 32}}));

        TAppSetings remembered;
        // Setting the first width of each grid is enough to make its whole set count as
        // remembered; the others stay 0 and are returned like that.
        remembered.TblPersonCol1Width = 120;
        remembered.TblTaskCol3Width = 90;
        remembered.TblProtocolsCol1Width = 40;
        // With remembered widths the client width plays no part, so leaving it out gives the same
        // list as 1000.
        QCOMPARE(personColumnWidths(remembered, std::nullopt), personColumnWidths(remembered, 1000));
        QCOMPARE(taskColumnWidths(remembered, std::nullopt), taskColumnWidths(remembered, 1000));
        QCOMPARE(protocolColumnWidths(remembered, std::nullopt), protocolColumnWidths(remembered, 1000));
    }

    void gridsWithFixedFirstColumn()
    {
        // Column 2 gets what the fixed first column leaves: 600 - 32 = 568. At a width of 0 this
        // is -32, with no lower bound applied.
        QCOMPARE(instructionColumnWidths(600), (ColumnWidths{{1, 32}, {2, 568}}));
        QCOMPARE(instructionColumnWidths(0), (ColumnWidths{{1, 32}, {2, -32}}));
        // Here 24 + 472 = 496, so four of the 500 pixels stay free. The organizations grid uses
        // its full width, 20 + 280 = 300.
        QCOMPARE(messageColumnWidths(500), (ColumnWidths{{0, 24}, {1, 472}}));
        QCOMPARE(organizationColumnWidths(300), (ColumnWidths{{1, 20}, {2, 280}}));
    }
};

ORVEN_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
