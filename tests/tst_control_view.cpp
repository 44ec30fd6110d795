// How the control table reads on screen: instruction columns that show a
// whole date, titles wrapped in their headers, the widths the user gave the
// instruction columns kept and saved, and the current cell kept in place
// when the table is built again.

#include "tst_control_fixture.h"
#include "tst_main_on_page.h"

#include "app/mdlMain.h"
#include "control/controltable.h"
#include "control/pagecontrol.h"
#include "controls.h"
#include "kit/settingsfile.h"
#include "programstate.h"
#include "recordingframe.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "ui/titleheader.h"

#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

using namespace Orven02;
using namespace ControlLayout;

namespace {

// Reads orven.ini and cuts it at line feeds, blank lines dropped. The callers compare whole
// entries, so a line must match from its first character to its last; a folder without the file
// gives an empty list.
QStringList iniLines(const ProgramFolder &folder)
{
    QFile file(folder.filePath("orven.ini"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Drags the right edge of a column's title sideways by dx pixels.
void dragTitleEdge(StringGrid &grid, int col, int dx)
{
    // The positions below are viewport coordinates, so the column has to be scrolled into view
    // before this is called.
    QHeaderView *titles = grid.horizontalHeader();
    // The last pixel that still belongs to the section: one at 200 and 90 wide ends at 289.
    // QHeaderView takes a press that close to the border as a resize, not a click on the title.
    const int edge = titles->sectionViewportPosition(col) + titles->sectionSize(col) - 1;
    const int y = titles->height() / 2;
    QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    // The section's size follows the pointer, so a positive dx widens the column by that much and
    // a negative one narrows it.
    QTest::mouseMove(titles->viewport(), QPoint(edge + dx, y));
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, QPoint(edge + dx, y));
}

QFont boldTitleFont(const StringGrid &grid)
{
    // A copy is made bold and the header's own font stays as it is. The tests measure titles in
    // this font, because bold letters are wider and change where lines break.
    QFont font = grid.horizontalHeader()->font();
    font.setBold(true);
    return font;
}

// The rows of a title section's label where text is drawn: first and last.
std::pair<int, int> inkRows(StringGrid &grid, int col)
{
    QHeaderView *titles = grid.horizontalHeader();
    // The style's header margin is taken off all four sides, so that the section's border lines
    // are not counted as ink.
    const int margin = titles->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
    const QRect label = QRect(titles->sectionViewportPosition(col), 0, titles->sectionSize(col), titles->height())
                            .adjusted(margin, margin, -margin, -margin);
    const QImage image = titles->viewport()->grab(label).toImage();
    // Both stay -1 when no dark pixel is found, which callers test before they use the distance
    // between the rows.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) {
                // One dark pixel is enough for a row to count. The first such row is kept, while
                // the last one moves down with each later hit.
                first = first < 0 ? y : first;
                last = y;
                // Leaves the scan of this row only; the outer loop goes on to the next one.
                break;
            }
    return {first, last};
}

// The control page without the main window around it. The member order matters: the page takes a
// reference to the frame, and the grid is looked up inside the finished page. The table is not
// built here, so a test can first write its rows and set fonts or settings, then call
// BuildControlTable and show.
struct ControlPage {
    RecordingFrame frame;
    PageControl page{frame};
    StringGrid &grid = *control<StringGrid>(&page, "sgrdControl");

    void show()
    {
        // A fixed size keeps the layout the same from run to run. Waiting for exposure matters
        // because the tests then send mouse events and read painted pixels.
        page.resize(1366, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
};

// The control page on screen with one person and one instruction of the
// given title, and the size of that title's label in its header.
struct TitledPage {
    // The person and the instruction are written before the table is built, since the build takes
    // its rows and columns from the database.
    explicit TitledPage(const QString &title)
    {
        db.person("Иванов", "Иван", "Иванович", 0);
        db.instruction(title, 365);
        control.page.BuildControlTable();
        control.show();
    }

    // Measured anew at each call, so after a drag it gives the narrowed or widened label. With a
    // margin of 4, a section 100 wide and a header 108 high give 92 by 100.
    QSize titleLabel() const
    {
        QHeaderView *titles = control.grid.horizontalHeader();
        const int margin = titles->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
        return {titles->sectionSize(FirstDateCol) - 2 * margin, titles->height() - 2 * margin};
    }

    // Declared before the page, so the database exists when the page is made and is still there
    // while the page is destroyed.
    ControlDatabase db;
    ControlPage control;
};

// The main window on the fixture's database, the control page on screen.
struct MainOnControl : MainOnPage {
    // 4 is the same tab number the tests pass to clickTab to come back to this page.
    explicit MainOnControl(const ControlDatabase &db) : MainOnPage(db, 4) { }

    // Tests hold on to this reference through refreshes and tab changes, so a rebuild has to
    // refill the same grid object and not replace it.
    StringGrid &grid() { return *control<StringGrid>(&main, "sgrdControl"); }
};

QString instructionOfCol(const StringGrid &grid, int col)
{
    // An instruction takes two columns, and its id stands in the service row of the one left of
    // the dates. For the second instruction, dates at FirstDateCol + 2, the id is read at
    // FirstDateCol + 1.
    return grid.cell(col - 1, ServiceRow);
}

} // namespace

// Qt Test runs the private slots; one ending in _data supplies the rows for the slot of the same
// name. The tests share the global AppSetings, so init puts it in order before each run, and a
// test makes its own database.
class TestControlView : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Called before each data row too, not just once per test function.
        resetProgramState();
        // Widths dragged in one test would otherwise size the columns of the next, where
        // instruction ids may well be the same.
        AppSetings.TblControlInstrWidths.clear();
    }

    void instructionColumnShowsAWholeDate_data()
    {
        // The factors enlarge the grid's font, standing in for a larger text size on screen.
        QTest::addColumn<qreal>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("125 %") << 1.25;
        QTest::newRow("150 %") << 1.5;
    }
    void instructionColumnShowsAWholeDate()
    {
        QFETCH(qreal, scale);
        ControlDatabase db;
        const qint64 person = db.person("Иванов", "Иван", "Иванович", 0);
        db.pass(person, db.instruction("Стажировка", 365), QDate(2021, 12, 16));
        ControlPage control;
        QFont font = control.grid.font();
        // Set before the build, so that the widths checked below belong to a table built with the
        // larger font. A 10 point font at 1.25 becomes 12.5, hence the fractional point size.
        font.setPointSizeF(font.pointSizeF() * scale);
        control.grid.setFont(font);
        control.page.BuildControlTable();
        control.show();

        QCOMPARE(control.grid.cell(FirstDateCol, FirstPersonRow), QString("16.12.2021"));
        const int width = control.grid.columnWidth(FirstDateCol);
        // The zeros have the shape of a dd.MM.yyyy date, ten characters. Text width alone leaves
        // no room for margins, so this is the weaker of the two checks.
        QVERIFY2(width > QFontMetrics(font).horizontalAdvance("00.00.0000"), qPrintable(QString::number(width)));
        // What the grid's own delegate needs for the date, margins included.
        const int needed = static_cast<const QAbstractItemView &>(control.grid).sizeHintForColumn(FirstDateCol);
        QVERIFY2(width >= needed, qPrintable(QString("%1 < %2").arg(width).arg(needed)));
    }

    void titleWrapsByWordsAndShowsWholeAsTooltip_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("two words") << "Вводный инструктаж";
        QTest::newRow("five words") << "Первичный инструктаж на рабочем месте";
        QTest::newRow("hyphenated") << "Пожарно-технический минимум";
        QTest::newRow("six words") << "Повторный инструктаж по охране труда";
    }
    void titleWrapsByWordsAndShowsWholeAsTooltip()
    {
        QFETCH(QString, title);
        TitledPage page(title);
        ControlPage &control = page.control;
        QHeaderView *titles = control.grid.horizontalHeader();
        // Placed at the origin because only sizes are compared.
        const QRect label(QPoint(0, 0), page.titleLabel());
        const QFontMetrics metrics(boldTitleFont(control.grid));
        // The result is not clipped to the label: a single word too wide makes it wider, and too
        // many lines make it higher. That is why both sides are checked.
        const QRect wrapped = metrics.boundingRect(label, Qt::AlignCenter | Qt::TextWordWrap, title);
        // Every word fits the width, every line the height.
        QVERIFY2(wrapped.width() <= label.width(),
                 qPrintable(QString("%1 > %2").arg(wrapped.width()).arg(label.width())));
        QVERIFY2(wrapped.height() <= label.height(),
                 qPrintable(QString("%1 > %2").arg(wrapped.height()).arg(label.height())));

        // Nothing is left out (spaces aside: a hyphen may end a line too).
        QCOMPARE(TitleHeader::titleLines(title, boldTitleFont(control.grid), label.size()).join(QString()).remove(' '),
                 QString(title).remove(' '));

        // The lines are drawn one under another, not cut to one.
        const int lines = wrapped.height() / metrics.lineSpacing();
        // A one-line title would make the ink check below meaningless, since it would then ask for
        // a distance of 0.
        QVERIFY(lines >= 2);
        const auto [firstInk, lastInk] = inkRows(control.grid, FirstDateCol);
        // Without this a blank title would give -1 and -1, a distance of 0.
        QVERIFY(firstInk >= 0);
        QVERIFY2(lastInk - firstInk >= (lines - 1) * metrics.lineSpacing(),
                 qPrintable(QString("ink %1..%2 for %3 lines").arg(firstInk).arg(lastInk).arg(lines)));

        const QPoint inTitle(titles->sectionViewportPosition(FirstDateCol) + 5, titles->height() / 2);
        // Sent straight to the viewport, so the test need not wait for the hover delay.
        QHelpEvent help(QEvent::ToolTip, inTitle, titles->viewport()->mapToGlobal(inTitle));
        QCoreApplication::sendEvent(titles->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), title);
        // Taken down so that it is not still showing when the next row runs.
        QToolTip::hideText();
    }

    // A title longer than the header's lines shows as many lines as fit, the
    // last ending in an ellipsis; the tooltip has the rest.
    void longTitleEndsInAnEllipsis()
    {
        const QString title = "Инструктаж по охране труда при выполнении работ на высоте с применением "
                              "средств подмащивания и лестниц в зимнее время года";
        // The title has to be too long for the header, or there would be no ellipsis to look for.
        TitledPage page(title);
        const QSize label = page.titleLabel();
        const QFont font = boldTitleFont(page.control.grid);
        const QStringList lines = TitleHeader::titleLines(title, font, label);
        const QFontMetrics metrics(font);
        QCOMPARE(lines.size(), label.height() / metrics.lineSpacing());
        QVERIFY2(lines.last().endsWith(QChar(0x2026)), qPrintable(lines.last()));
        // Joining with a space restores the title only where lines broke at spaces, which holds
        // here because this title has no hyphen.
        QString shown = lines.join(' ');
        // Takes off the ellipsis. What remains must be the beginning of the title, so no word may
        // be missing in the middle.
        shown.chop(1);
        QVERIFY2(title.startsWith(shown), qPrintable(shown));
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= label.width(), qPrintable(line));
    }

    // The title row is at least the design's 100 px high, and the titles of
    // the instructions BaseKeep adds by default show whole in it; four of them
    // ended in "…" in the former four-line row. (The longest default title,
    // "Обучение/проверка знаний требований охраны труда руководителей и
    // специалистов", takes eight lines of the test font and is left out.)
    void defaultInstructionTitlesShowWhole()
    {
        const QStringList titles = {
            "Вводный инструктаж",
            "Инструктаж по охране труда на рабочем месте",
            "Обучение/проверка знаний требований охраны труда работников",
            "Вводный противопожарный инструктаж",
            "Противопожарный инструктаж",
            "Обучение пожарно-техническому минимуму",
            "Инструктаж по электробезопасности для неэлектротехнического персонала",
            "Проверка знаний по электробезопасности",
        };
        // All titles go into one table, so they share one header height and the longest of them
        // has to fit it too.
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        for (const QString &title : titles)
            db.instruction(title, 365);
        ControlPage control;
        control.page.BuildControlTable();
        control.show();

        QHeaderView *header = control.grid.horizontalHeader();
        QVERIFY2(header->height() >= 100, qPrintable(QString::number(header->height())));
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < titles.size(); ++i) {
            // Date columns are two apart, so the third title, i = 2, is at FirstDateCol + 4.
            const int col = FirstDateCol + 2 * i;
            // Also pins the order: instructions stand in the table in the order they were added,
            // which the column arithmetic relies on.
            QCOMPARE(control.grid.gridModel()->titleText(col), titles[i]);
            const QSize label(header->sectionSize(col) - 2 * margin, header->height() - 2 * margin);
            const QStringList lines = TitleHeader::titleLines(titles[i], boldTitleFont(control.grid), label);
            // An ellipsis here would mean that the title was cut before its end.
            QVERIFY2(!lines.last().endsWith(QChar(0x2026)), qPrintable(lines.join('|')));
        }
    }

    void draggedWidthKeptSavedAndRestored()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        const qint64 induction = db.instruction("Вводный инструктаж", 365);
        const qint64 fire = db.instruction("Пожарный минимум", 0);
        // Kept outside the block, because the width is compared again after the first window is
        // gone.
        int dragged = 0;
        {
            // The window lives in its own block so that it is destroyed before a second one starts
            // on the same folder.
            MainOnControl on(db);
            StringGrid &grid = on.grid();
            const int fireCol = FirstDateCol + 2;
            QCOMPARE(instructionOfCol(grid, fireCol), QString::number(fire));
            // The untouched column's width, to show later that dragging one column leaves the
            // other alone.
            const int defaultWidth = grid.colWidth(FirstDateCol);
            // Leaving the page comes before both looks at the ini file. As nothing has been
            // dragged yet, the default widths must not have been written.
            clickTab(on.main, 1);
            QVERIFY(!iniLines(db.folder()).join('\n').contains("TblControlInstrWidths"));
            // Back to the control page, because the drag needs the header on screen.
            clickTab(on.main, 4);

            // Worked out before the drag, so the check compares with the start width plus 40 and
            // not with whatever the drag produced.
            dragged = grid.colWidth(fireCol) + 40;
            dragTitleEdge(grid, fireCol, 40);
            QCOMPARE(grid.colWidth(fireCol), dragged);
            // The refresh builds the table again, which must bring back the user's width and not
            // the default.
            control<QToolButton>(&on.main, "tbtnRefreshControls")->click();
            QCOMPARE(grid.colWidth(fireCol), dragged);
            QCOMPARE(grid.colWidth(FirstDateCol), defaultWidth);

            // The instruction left of it goes, a new one comes at the end:
            // the width goes with its instruction.
            db.exec("DELETE FROM tblInstructions WHERE insID = ?1", {induction});
            const qint64 added = db.instruction("Стажировка", 0);
            control<QToolButton>(&on.main, "tbtnRefreshControls")->click();
            // With the first instruction deleted, the dragged one moves two columns left. Widths
            // stored by column position would now be on the wrong instruction.
            QCOMPARE(instructionOfCol(grid, FirstDateCol), QString::number(fire));
            QCOMPARE(grid.colWidth(FirstDateCol), dragged);
            QCOMPARE(instructionOfCol(grid, fireCol), QString::number(added));
            // The new instruction stands where the dragged one was and must not inherit its width.
            QVERIFY(grid.colWidth(fireCol) != dragged);

            clickTab(on.main, 1);
            // The whole line has to match, so this also shows that neither the deleted instruction
            // nor the undragged new one is listed. For id 2 and width 140 the line ends in 2:140.
            QVERIFY(iniLines(db.folder()).contains(QString("TblControlInstrWidths=%1:%2").arg(fire).arg(dragged)));
        }
        // The global outlives the window. Once it is cleared, the second window can get the width
        // from the ini file only.
        AppSetings.TblControlInstrWidths.clear();
        MainOnControl again(db);
        QCOMPARE(instructionOfCol(again.grid(), FirstDateCol), QString::number(fire));
        QCOMPARE(again.grid().colWidth(FirstDateCol), dragged);
    }

    void instructionWidthsReadFromTheFile_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<InstructionWidths>("widths");
        // No line in the file must give an empty list, even though the settings hold a width
        // before the read.
        QTest::newRow("absent") << QByteArray() << InstructionWidths();
        QTest::newRow("two") << QByteArray("TblControlInstrWidths=12:80,15:120\n")
                             << InstructionWidths{{12, 80}, {15, 120}};
        // Blanks around ids, colons and commas are allowed and change nothing.
        QTest::newRow("spaces") << QByteArray("TblControlInstrWidths= 12 : 80 , 15:120\n")
                                << InstructionWidths{{12, 80}, {15, 120}};
        // In order: an id that is no number, a zero width, a negative one, a missing width, a
        // missing id, a width that is no number. 21:30 alone is good, and the comma after it adds
        // an empty entry that is skipped as well.
        QTest::newRow("bad entries skipped")
            << QByteArray("TblControlInstrWidths=x:5,7:0,9:-3,4:,:6,3:abc,21:30,\n") << InstructionWidths{{21, 30}};
    }
    void instructionWidthsReadFromTheFile()
    {
        QFETCH(QByteArray, line);
        QFETCH(InstructionWidths, widths);
        // Reading the settings needs just a folder for the ini file, so no database is set up.
        ProgramFolder folder(ProgramFolder::Database::None);
        QFile file(folder.filePath("orven.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The tested line follows another key of the same section, whose value is checked too: bad
        // widths must not spoil the reading of their neighbours.
        file.write("[PageControl]\nTblControlCol0Width=50\n" + line);
        file.close();
        TAppSetings settings;
        // A width is set beforehand to show that reading replaces the list and does not add to it.
        settings.TblControlInstrWidths = {{99, 99}};
        readSettings(folder.filePath("orven.ini"), settings);
        QCOMPARE(settings.TblControlInstrWidths, widths);
        QCOMPARE(settings.TblControlCol0Width, 50);
    }

    void currentCellKeptAcrossARebuild_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("byTabs");
        // Three changes by two ways of rebuilding make six rows. The refresh button and the return
        // to the tab must behave alike.
        for (const char *change : {"nothing", "person added above", "instruction removed before"}) {
            QTest::addRow("%s, refresh", change) << QString(change) << false;
            QTest::addRow("%s, tab change", change) << QString(change) << true;
        }
    }
    void currentCellKeptAcrossARebuild()
    {
        QFETCH(QString, change);
        QFETCH(bool, byTabs);
        ControlDatabase db;
        // The number is padded to three digits, 7 becoming 007, so that sorting by name keeps the
        // numeric order. 300 people make the table long enough to scroll far down.
        for (int n = 1; n <= 300; ++n)
            db.person(QString("Сотрудник%1").arg(n, 3, 10, QChar('0')), "Иван", "Иванович", 0);
        const qint64 induction = db.instruction("Вводный инструктаж", 365);
        // Twelve more instructions make the table wide enough to scroll sideways too.
        for (int n = 1; n <= 12; ++n)
            db.instruction(QString("Инструктаж %1").arg(n), 0);
        MainOnControl on(db);
        StringGrid &grid = on.grid();

        // The user scrolls down and to the right, and clicks the cell in the
        // middle of the screen.
        grid.verticalScrollBar()->setValue(150 * StringGrid::DefaultRowHeight + 7);
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        // Taken from the viewport after scrolling, so the test works with whatever cell is in the
        // middle at this window size.
        const QModelIndex picked = grid.indexAt(QPoint(grid.viewport()->width() / 2, grid.viewport()->height() / 2));
        QVERIFY(picked.isValid());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(picked).center());
        const int row = grid.currentRow();
        // instructionOfCol reads the id one column to the left, which is right for date columns
        // only.
        QVERIFY(isDateCol(grid.currentCol()));
        // The cell is remembered by the ids of its instruction and person, since its row and
        // column numbers may change with the rebuild.
        const QString instruction = instructionOfCol(grid, grid.currentCol());
        const QString person = grid.cell(PersonIdCol, row);
        // The place in the viewport, to the pixel. The 7 px added to the scroll value leave a row
        // partly scrolled, so snapping to whole rows would show here.
        const QPoint place = grid.cellRect(grid.currentCol(), row).topLeft();
        const int scrolled = grid.verticalScrollBar()->value();

        if (change == "person added above")
            db.person("Абрамов", "Иван", "Иванович", 0);
        else if (change == "instruction removed before")
            db.exec("DELETE FROM tblInstructions WHERE insID = ?1", {induction});
        if (byTabs) {
            clickTab(on.main, 1);
            clickTab(on.main, 4);
        } else {
            control<QToolButton>(&on.main, "tbtnRefreshControls")->click();
        }

        QCOMPARE(grid.cell(PersonIdCol, grid.currentRow()), person);
        QCOMPARE(instructionOfCol(grid, grid.currentCol()), instruction);
        // The cell stays under the user's eyes: if its row or column number moves, the scroll bars
        // have to make up for it.
        QCOMPARE(grid.cellRect(grid.currentCol(), grid.currentRow()).topLeft(), place);
        // The frozen columns are a view of their own and must be scrolled to the same row as the
        // body.
        QCOMPARE(grid.frozenView()->verticalScrollBar()->value(), grid.verticalScrollBar()->value());
        // The scroll value itself is compared just for an unchanged table; with a row added above,
        // keeping the cell in place takes a different value.
        if (change == "nothing")
            QCOMPARE(grid.verticalScrollBar()->value(), scrolled);
        // Абрамов sorts before the Сотрудник names, so the kept person moves down by one row.
        if (change == "person added above")
            QCOMPARE(grid.currentRow(), row + 1);
    }

    // A rebuild lets go of the table shown before it reads the next one,
    // which takes as much memory again: the grid's body empties first, and
    // a person written at that moment is in the table then built.
    void tableShownGoesBeforeTheNextIsBuilt()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        db.instruction("Вводный инструктаж", 365);
        MainOnControl on(db);
        StringGrid &grid = on.grid();
        // A weak pointer watches the cells without keeping them alive; a shared one would itself
        // stop them from being released.
        const std::weak_ptr<const GridCells> shown = grid.gridModel()->textGrid().source;
        // The cells must be alive at first, or finding them expired later would prove nothing.
        QVERIFY(!shown.expired());
        bool letGo = false;
        const QMetaObject::Connection emptied
            = connect(grid.model(), &QAbstractItemModel::dataChanged, this, [&] {
                  // Runs inside the refresh, at the signal that the body has changed: by then the
                  // old cells must be released and the first person's name must read empty.
                  letGo = shown.expired() && grid.cell(1, FirstPersonRow).isEmpty();
                  // Written between emptying and reading. It would be missing from the table if
                  // the people had been read before the old cells went.
                  db.person("Абрамов", "Иван", "Иванович", 0);
              });

        control<QToolButton>(&on.main, "tbtnRefreshControls")->click();
        disconnect(emptied);
        QVERIFY(letGo);
        // Exactly two people. The handler adds one at each signal, so a second dataChanged before
        // the disconnect would show up as an extra row.
        QCOMPARE(grid.rowCount(), FirstPersonRow + 2);
        QCOMPARE(grid.cell(1, FirstPersonRow), QString("Абрамов Иван Иванович"));
        QCOMPARE(grid.cell(1, FirstPersonRow + 1), QString("Иванов Иван Иванович"));
    }

    // "Открыть протокол" follows the kept cell: a pass written by a quick
    // instruction or another window enables it, a deleted one disables it.
    void openProtocolFollowsTheKeptCell()
    {
        ControlDatabase db;
        const qint64 person = db.person("Иванов", "Иван", "Иванович", 0);
        const qint64 induction = db.instruction("Вводный инструктаж", 365);
        MainOnControl on(db);
        StringGrid &grid = on.grid();
        auto *openProtocol = control<QToolButton>(&on.main, "tbtnOpenProtocol");
        const QRect cell = grid.cellRect(FirstDateCol, FirstPersonRow);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        // The clicked cell has no pass yet, so there is no protocol to open.
        QVERIFY(!openProtocol->isEnabled());

        // Written straight to the database, as another window would do, and the id is kept to
        // delete the same protocol below.
        const qint64 protocol = db.pass(person, induction, daysAgo(10));
        control<QToolButton>(&on.main, "tbtnRefreshControls")->click();
        QCOMPARE(grid.cell(FirstDateCol, FirstPersonRow), daysAgo(10).toString("dd.MM.yyyy"));
        // No second click is made: the button has to be updated by the rebuild, not only by a
        // change of the current cell.
        QVERIFY(openProtocol->isEnabled());

        db.exec("DELETE FROM tblProtocols WHERE prtID = ?1", {protocol});
        // The other way to rebuild, by leaving the tab and returning, has to update the button as
        // well.
        clickTab(on.main, 1);
        clickTab(on.main, 4);
        QVERIFY(grid.cell(FirstDateCol, FirstPersonRow).isEmpty());
        QVERIFY(!openProtocol->isEnabled());
    }

    void goneCurrentPersonFallsBackToAPlainRebuild()
    {
        ControlDatabase db;
        for (int n = 1; n <= 100; ++n)
            db.person(QString("Сотрудник%1").arg(n, 3, 10, QChar('0')), "Иван", "Иванович", 0);
        db.instruction("Вводный инструктаж", 365);
        MainOnControl on(db);
        StringGrid &grid = on.grid();
        grid.verticalScrollBar()->setValue(40 * StringGrid::DefaultRowHeight);
        // The first person's row is scrolled out of sight, but its cell still gives the right x
        // for the column; the y comes from the middle of the viewport.
        const QPoint inMiddle(grid.cellRect(FirstDateCol, FirstPersonRow).center().x(), grid.viewport()->height() / 2);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, inMiddle);
        const QString person = grid.cell(PersonIdCol, grid.currentRow());
        // Makes sure the click landed on a person's row; otherwise the deletion below would remove
        // nobody.
        QVERIFY(!person.isEmpty());
        const int scrolled = grid.verticalScrollBar()->value();

        db.exec("DELETE FROM tblPersons WHERE perID = ?1", {person.toLongLong()});
        control<QToolButton>(&on.main, "tbtnRefreshControls")->click();

        // As every rebuild did before: no current cell, the scroll bar where it was.
        QCOMPARE(grid.rowCount(), FirstPersonRow + 99);
        // The person's id is no longer in the table, so there is no cell to go back to, and no
        // neighbouring row may be chosen in its place.
        QCOMPARE(grid.currentRow(), -1);
        QCOMPARE(grid.verticalScrollBar()->value(), scrolled);
    }

    // What the person card opened from the table writes shows once it
    // closes, the current cell kept; a card closed unchanged builds nothing.
    void personCardWritesShowWhenItCloses()
    {
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        const qint64 petrov = db.person("Петров", "Пётр", "Петрович", 0);
        db.instruction("Вводный инструктаж", 365);
        MainOnControl on(db);
        StringGrid &grid = on.grid();
        // Петров sorts second, so the card opened from this row is his, the person the second
        // script changes.
        grid.setCurrentCell(FirstDateCol, FirstPersonRow + 1);
        // Made after the window's first build, so it counts just the rebuilds that follow.
        const QSignalSpy builds(grid.model(), &QAbstractItemModel::modelReset);
        ScriptedDialogs dialogs;
        // The scripts are used in turn, one for each card opened. This one leaves the database
        // alone.
        dialogs.then([](QDialog &card) { return card.result(); });
        dialogs.then([&db, petrov](QDialog &card) {
            // Writes while the card is open, as a save in the card would.
            db.exec("UPDATE tblPersons SET perFirstName = 'Павел' WHERE perID = ?1", {petrov});
            return card.result();
        });

        control<QToolButton>(&on.main, "tbtnOpenPerson")->click();
        // No reset after the first card. The list of opened dialogs below shows that a card did
        // open, so the zero is not for want of one.
        QCOMPARE(builds.count(), 0);
        control<QToolButton>(&on.main, "tbtnOpenPerson")->click();
        QCOMPARE(dialogs.opened(), (QStringList{"frmPerson", "frmPerson"}));
        // One build for two cards: the second must cause a single rebuild, not several.
        QCOMPARE(builds.count(), 1);
        QCOMPARE(grid.cell(1, FirstPersonRow + 1), QString("Петров Павел Петрович"));
        QCOMPARE(grid.currentRow(), FirstPersonRow + 1);
        QCOMPARE(grid.currentCol(), FirstDateCol);
    }

    // A title's words are never split: a word wider than its narrowed column
    // ends in "…", every other line is whole words of the title.
    void titleBreaksBetweenWordsOnly_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("narrowedBy");
        // The number is how many pixels the column is narrowed by; 0 leaves the width the table
        // gave it.
        QTest::newRow("a long word, narrowed") << "Противопожарный инструктаж" << 40;
        QTest::newRow("a long word") << "Противопожарный инструктаж" << 0;
        QTest::newRow("the longest default word") << "Проверка знаний по электробезопасности" << 0;
        QTest::newRow("hyphenated, narrowed") << "Пожарно-технический минимум" << 30;
    }
    void titleBreaksBetweenWordsOnly()
    {
        QFETCH(QString, title);
        QFETCH(int, narrowedBy);
        TitledPage page(title);
        if (narrowedBy > 0)
            dragTitleEdge(page.control.grid, FirstDateCol, -narrowedBy);
        const QFont font = boldTitleFont(page.control.grid);
        // The label is measured after the drag, so the lines are laid out for the narrowed width.
        const QStringList lines = TitleHeader::titleLines(title, font, page.titleLabel());
        // Splits at blanks and right after a hyphen. The lookbehind takes no characters, so the
        // hyphen stays with its part: Пожарно-технический минимум gives Пожарно-, технический and
        // минимум.
        static const QRegularExpression kBreaks("(?<=-)|\\s+");
        const QStringList words = title.split(kBreaks, Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            QVERIFY2(QFontMetrics(font).horizontalAdvance(line) <= page.titleLabel().width(), qPrintable(line));
            QString whole = line;
            if (whole.endsWith(QChar(0x2026))) {
                whole.chop(1);
                // A cut line holds the beginning of one word and nothing else, so a line of two
                // words with an ellipsis would fail.
                QVERIFY2(std::any_of(words.begin(), words.end(),
                                     [&](const QString &word) { return word.startsWith(whole); }),
                         qPrintable(line));
                continue;
            }
            // An uncut line may hold several words, and each must be one of the title's own; half
            // a word would not be found among them.
            for (const QString &word : whole.split(kBreaks, Qt::SkipEmptyParts))
                QVERIFY2(words.contains(word), qPrintable(lines.join('|')));
        }
        // The default titles' longest words show whole in their columns.
        if (narrowedBy == 0)
            QVERIFY2(!lines.join(QString()).contains(QChar(0x2026)), qPrintable(lines.join('|')));
    }

    // A selected cell keeps its status colour, a shade darker inside a
    // frame, rather than the selection's blue; a cell without a status
    // keeps the grid's background.
    void selectedCellKeepsItsStatus_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QColor>("status"); // invalid: none
        // Against the instruction's 365 days, a pass 400 days old is 35 days late, one 350 days
        // old has 15 left, and one 10 days old has 355 left and gets no colour.
        QTest::newRow("overdue") << 400 << QColor(255, 76, 0);
        QTest::newRow("due soon") << 350 << QColor(99, 175, 208);
        QTest::newRow("in time") << 10 << QColor();
    }
    void selectedCellKeepsItsStatus()
    {
        QFETCH(int, daysAgo);
        QFETCH(QColor, status);
        ControlDatabase db;
        const qint64 ivanov = db.person("Иванов", "Иван", "Иванович", 0);
        db.person("Петров", "Пётр", "Петрович", 0);
        const qint64 induction = db.instruction("Вводный инструктаж", 365);
        // The leading colons are needed because the test's own daysAgo variable hides the function
        // of that name.
        db.pass(ivanov, induction, ::daysAgo(daysAgo));
        ControlPage control;
        control.page.BuildControlTable();
        control.show();
        StringGrid &grid = control.grid;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(FirstDateCol, FirstPersonRow).center());
        QCOMPARE(grid.currentRow(), FirstPersonRow);

        const QRect cell = grid.cellRect(FirstDateCol, FirstPersonRow);
        const QImage image = grid.viewport()->grab(cell).toImage();
        // darker(125) divides the brightness by 1.25, so the 255 of the overdue colour becomes
        // 204. Without a status the plain background is expected, not darkened.
        const QColor fill = status.isValid() ? status.darker(125) : grid.palette().color(QPalette::Base);
        int filled = 0, highlighted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                filled += pixel.rgb() == fill.rgb() ? 1 : 0;
                highlighted += pixel.rgb() == grid.palette().color(QPalette::Highlight).rgb() ? 1 : 0;
            }
        // Text and frame take part of the cell, so a third of it in the exact colour is enough: a
        // cell of 90 by 24 has 2160 pixels and needs more than 720.
        QVERIFY2(filled > image.width() * image.height() / 3, qPrintable(QString::number(filled)));
        // Not a single pixel may have the selection colour, so a highlight under or around the
        // text would fail too.
        QCOMPARE(highlighted, 0);
        // The frame: the cell's corner in the text colour.
        QCOMPARE(image.pixelColor(0, 0).rgb(), grid.palette().color(QPalette::Text).rgb());
    }

    // The key under the table names each colour; the words of the
    // professions rule appear while the table follows it.
    void legendNamesTheColours_data()
    {
        QTest::addColumn<bool>("considerProfessions");
        QTest::newRow("every instruction for everyone") << false;
        QTest::newRow("by profession") << true;
    }
    void legendNamesTheColours()
    {
        QFETCH(bool, considerProfessions);
        ControlDatabase db;
        db.person("Иванов", "Иван", "Иванович", 0);
        db.instruction("Вводный инструктаж", 365);
        // Set before the build, so that the table and its key are made under the chosen rule.
        AppSetings.ConsiderInstructionProfessions = considerProfessions;
        ControlPage shown;
        shown.page.BuildControlTable();
        shown.show();
        // Put back before the checks, because a failed one returns from the test at once and would
        // leave the global changed.
        AppSetings.ConsiderInstructionProfessions = false;
        // The first two are the colours selectedCellKeepsItsStatus expects, before darkening. The
        // third comes from the palette, as cells in time have no colour of their own.
        const QHash<QString, QColor> swatches{{"lblLegendUrgent", QColor(255, 76, 0)},
                                              {"lblLegendApproaching", QColor(99, 175, 208)},
                                              {"lblLegendNormal", shown.grid.palette().color(QPalette::Base)}};
        for (auto swatch = swatches.cbegin(); swatch != swatches.cend(); ++swatch) {
            auto *meaning = control<QLabel>(&shown.page, qPrintable(swatch.key()));
            QVERIFY(meaning->isVisible());
            QLayout *row = meaning->parentWidget()->layout();
            // The colour square is found by its place, directly before its text in the same
            // layout. An item put between the two would break this lookup.
            auto *square = qobject_cast<QLabel *>(row->itemAt(row->indexOf(meaning) - 1)->widget());
            const QImage image = square->pixmap().toImage();
            // The middle of the square is read, so a border around it would not matter.
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), swatch.value());
        }
        QCOMPARE(control<QLabel>(&shown.page, "lblLegendUrgent")->text(),
                 QString("просрочено или до срока 7 дн. и меньше"));
        // isVisible needs the page itself to be on screen, so the check is made after show. It
        // covers both ways: shown under the rule, hidden without it.
        QCOMPARE(control<QWidget>(&shown.page, "pnlLegendProfessions")->isVisible(), considerProfessions);
    }
};

// The test class is declared in a source file, so its moc output has to be included here, under
// this file's own name.
ORVEN_TEST_MAIN(TestControlView)
#include "tst_control_view.moc"
