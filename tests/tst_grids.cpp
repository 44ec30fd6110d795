/*
 * Drives the two table widgets, the text grid and the dataset-backed grid, through their calls,
 * their models and simulated mouse input. StringGrid coordinates count the title row, so with one
 * fixed row grid row r is model row r - 1, and many checks compare the two numberings. Fixed
 * columns are shown again in a second, frozen view, whose texts, widths, hidden sections and
 * vertical scroll must match the main view. Each test builds its own grid, and the dataset tests
 * also build a program folder with a database. Model testers run beside some tests and report a
 * badly announced change as a failure.
 */
#include "data/dataset.h"
#include "programfolder.h"
#include "testmain.h"
#include "ui/datagrid.h"
#include "ui/stringgrid.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// A shown grid of cols x rows (title row included) with "c,r" texts.
void fill(StringGrid &grid, int cols, int rows)
{
    // Texts go in row by row, so the text of (c, r) sits at r * cols + c: with 20 columns, (7,
    // 1000) is text 20007. The inner loop must run over the columns, or every check of a "c,r"
    // text would meet a transposed grid.
    QVector<QString> cells;
    cells.reserve(cols * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            cells.append(QString("%1,%2").arg(c).arg(r));
    // The vector is handed over by move, which spares a second list of 650,000 strings in the
    // largest test.
    grid.setContents(cols, rows, std::move(cells));
}

// A source making the "c,r" texts on demand.
class CoordinateCells final : public GridCells {
public:
    CoordinateCells(int cols, int rows) : m_cols(cols), m_rows(rows) {}
    int cols() const override { return m_cols; }
    int rows() const override { return m_rows; }
    // Makes a text for any coordinates, even outside cols and rows. An empty text for such a cell
    // can therefore only come from a bounds check in the grid, which is what the source tests rely
    // on.
    QString text(int col, int row) const override { return QString("%1,%2").arg(col).arg(row); }

private:
    int m_cols;
    int m_rows;
};

// Scroll ranges, header heights and the overlay's geometry are checked only after this has shown
// the widget at a known size. A failed QVERIFY returns from this helper alone; the calling test is
// marked failed but runs on.
void show(QWidget &widget, QSize size = {400, 300})
{
    widget.resize(size);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

// Takes a model row, not a grid row, and gives a point in viewport coordinates, so the event must
// be sent to view->viewport(). With one fixed row, model row 2 is grid row 3.
QPoint centreOf(QTableView *view, int modelRow, int col)
{
    return view->visualRect(view->model()->index(modelRow, col)).center();
}

// What a real double click delivers: press, release, press, double click,
// release (QTest::mouseDClick leaves out the second press, which item views
// need to accept the double click).
void doubleClick(QWidget *widget, QPoint pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, widget->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(widget, &dbl);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// A write to a grid, for a table of cases.
using GridWrite = std::function<void(StringGrid &)>;

} // namespace

// Lets a GridWrite travel through QVariant, which addColumn and QFETCH need. The macro specializes
// a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(GridWrite)

class TestGrids : public QObject {
    Q_OBJECT

private slots:
    void cellsWithFixedRowAndColumns()
    {
        StringGrid grid;
        grid.setColCount(5);
        grid.setRowCount(4);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        QCOMPARE(grid.colCount(), 5);
        QCOMPARE(grid.rowCount(), 4);
        QCOMPARE(grid.model()->rowCount(), 3); // the title row is the header

        grid.setCell(0, 0, "№");
        grid.setCell(2, 0, "Дата\r\nпроверки");
        grid.setCell(2, 3, "последняя");
        grid.setCell(0, 1, "1");
        // The grid has 5 columns and 4 rows; a write outside must neither enlarge it nor fail, and
        // reading the same place gives an empty text.
        grid.setCell(9, 9, "вне сетки"); // ignored
        QCOMPARE(grid.cell(2, 0), QString("Дата\r\nпроверки"));
        QCOMPARE(grid.cell(2, 3), QString("последняя"));
        QCOMPARE(grid.cell(9, 9), QString());
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QString("№"));
        // The cell keeps its text exactly as written, with "\r\n", while the header hands out a
        // plain "\n".
        QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QString("Дата\nпроверки"));
        // Grid row 3 is model row 2 below the title row. The column number is not shifted by the
        // fixed column.
        QCOMPARE(grid.model()->index(2, 2).data().toString(), QString("последняя"));
        // The frozen view's model also starts below the title row, so its first row shows grid
        // cell (0, 1).
        QCOMPARE(grid.frozenView()->model()->index(0, 0).data().toString(), QString("1"));

        grid.setColTitleAlignment(2, Qt::AlignCenter);
        grid.setColTitleBold(2, true);
        QCOMPARE(grid.model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QVERIFY(grid.model()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

        // Clearing empties the texts but keeps the number of columns and rows.
        grid.clear();
        QCOMPARE(grid.cell(2, 3), QString());
        QCOMPARE(grid.colCount(), 5);
        QCOMPARE(grid.rowCount(), 4);

        // Without a fixed row every grid row is a body row.
        grid.setCell(1, 0, "верх");
        // The former title row moves from the header into the body: the model grows from 3 rows to
        // 4, grid row 0 becomes model row 0, and the header, with nothing left to show, is hidden.
        grid.setFixedRows(0);
        QCOMPARE(grid.model()->rowCount(), 4);
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QString("верх"));
        QVERIFY(grid.horizontalHeader()->isHidden());
    }

    void largeContentsFillInOneGo()
    {
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setFixedCols(2);
        // Connected after the fixed rows and columns are set, so the count covers the fill alone.
        // One reset for 40,000 cells shows that the views are not told of each cell.
        QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
        fill(grid, 20, 2000);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(grid.colCount(), 20);
        QCOMPARE(grid.rowCount(), 2000);
        QCOMPARE(grid.cell(19, 1999), QString("19,1999"));
        QCOMPARE(grid.cell(0, 0), QString("0,0"));
        // Grid row 1000 is model row 999, and the column stays 7.
        QCOMPARE(grid.model()->index(999, 7).data().toString(), QString("7,1000"));

        QElapsedTimer timer;
        timer.start();
        fill(grid, 65, 10000);
        show(grid);
        // The time covers making the texts, filling and waiting for the window. It is only
        // printed, not checked, so a slow machine does not fail the test.
        qInfo("10000 x 65 filled and shown in %lld ms", timer.elapsed());
        QCOMPARE(grid.cell(64, 9999), QString("64,9999"));
    }

    void sourceBackedGridReadsItsTexts()
    {
        StringGrid grid;
        grid.setFixedRows(1);
        QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
        grid.setSource(std::make_shared<const CoordinateCells>(4, 3));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(grid.colCount(), 4);
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.cell(3, 2), QString("3,2"));
        // Column 4, row 3 and column -1 lie just outside a 4 x 3 source, which would answer with a
        // text such as "4,2" if the grid asked it.
        QCOMPARE(grid.cell(4, 2), QString());
        QCOMPARE(grid.cell(0, 3), QString());
        QCOMPARE(grid.cell(-1, 0), QString());
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString("1,0"));
        QCOMPARE(grid.model()->index(1, 2).data().toString(), QString("2,2"));

        // The text grid taken from the model includes the title row, so it has 3 rows while the
        // model has 2. It too gives an empty text outside its bounds.
        const TextGrid texts = grid.gridModel()->textGrid();
        QCOMPARE(texts.cols, 4);
        QCOMPARE(texts.rows, 3);
        QCOMPARE(texts.cell(2, 1), QString("2,1"));
        QCOMPARE(texts.cell(4, 1), QString());
        QCOMPARE(texts.cell(0, -1), QString());
    }

    // Let go of ahead of a new source: the source freed, the titles, size,
    // layout, current cell and scroll kept, the views told of the empty
    // body without a reset; the next source shows with one reset.
    void releasedCellsKeepTheGridAsItWas()
    {
        StringGrid grid;
        // Checks the model's consistency whenever it signals a change, so a release announced
        // wrongly fails here even if the comparisons below would pass.
        QAbstractItemModelTester tester(grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        auto cells = std::make_shared<const CoordinateCells>(5, 200);
        // Watches the source without owning it. The shared pointer is then moved into the grid,
        // because a copy left here would keep the source alive and expired() could never become
        // true.
        const std::weak_ptr<const CoordinateCells> shown = cells;
        grid.setSource(std::move(cells));
        grid.setColWidth(2, 90);
        grid.setColVisible(3, false);
        grid.setRowVisible(7, false);
        show(grid);
        // Row 150 of 200 is far below what a 300 pixel high window shows, so going there scrolls
        // the grid and gives a position worth keeping.
        grid.setCurrentCell(2, 150);
        const int scrolled = grid.verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        // Both spies start after the setup, so they count only what releaseCells() and the next
        // source cause.
        QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);

        grid.releaseCells();
        QVERIFY(shown.expired());
        QCOMPARE(resets.count(), 0);
        // One dataChanged announces the whole emptied body. A reset would make the views drop
        // their current cell and selection.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(grid.colCount(), 5);
        QCOMPARE(grid.rowCount(), 200);
        QCOMPARE(grid.cell(2, 0), QString("2,0"));
        QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QString("2,0"));
        // The body cell is empty although the title of the same column is still "2,0": the titles
        // must have been copied out before the source was let go.
        QCOMPARE(grid.cell(2, 150), QString());
        QCOMPARE(grid.currentCol(), 2);
        QCOMPARE(grid.currentRow(), 150);
        QCOMPARE(grid.verticalScrollBar()->value(), scrolled);
        QCOMPARE(grid.colWidth(2), 90);
        QVERIFY(!grid.isColVisible(3));
        QVERIFY(!grid.isRowVisible(7));

        // Has the size of the released source, so the column width and the hidden column must
        // carry over to the new texts.
        grid.setSource(std::make_shared<const CoordinateCells>(5, 200));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(grid.cell(2, 150), QString("2,150"));
        QCOMPARE(grid.colWidth(2), 90);
        QVERIFY(!grid.isColVisible(3));
    }

    // A write copies the source's texts into the grid's own cells first.
    void writingToASourceBackedGrid_data()
    {
        // Each case holds the write itself, the texts expected in grid row 2 and the size expected
        // afterwards, so one test body serves all of them.
        QTest::addColumn<GridWrite>("write");
        QTest::addColumn<QStringList>("lastRow"); // grid row 2 afterwards
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::newRow("one cell") << GridWrite([](StringGrid &grid) { grid.setCell(1, 2, "свой"); })
                                  << QStringList{"0,2", "свой", "2,2"} << 3 << 3;
        // A write outside the 3 x 3 grid leaves both the size and the texts alone.
        QTest::newRow("a cell outside") << GridWrite([](StringGrid &grid) { grid.setCell(5, 5, "вне"); })
                                        << QStringList{"0,2", "1,2", "2,2"} << 3 << 3;
        QTest::newRow("clear") << GridWrite([](StringGrid &grid) { grid.clear(); }) << QStringList{"", "", ""} << 3
                               << 3;
        // The added column is empty in every row, even though the source would have made "3,2" for
        // it; hence the fourth expected text is "".
        QTest::newRow("more columns") << GridWrite([](StringGrid &grid) { grid.setColCount(4); })
                                      << QStringList{"0,2", "1,2", "2,2", ""} << 4 << 3;
        // The new row is row 3, so row 2 reads as before.
        QTest::newRow("more rows") << GridWrite([](StringGrid &grid) { grid.setRowCount(4); })
                                   << QStringList{"0,2", "1,2", "2,2"} << 3 << 4;
        // 2 columns x 3 rows need 6 texts. These replace the source altogether, and the grid
        // narrows from 3 columns to 2.
        QTest::newRow("own contents") << GridWrite([](StringGrid &grid) {
            grid.setContents(2, 3, QVector<QString>(6, "x"));
        }) << QStringList{"x", "x"} << 2 << 3;
    }
    void writingToASourceBackedGrid()
    {
        QFETCH(GridWrite, write);
        QFETCH(QStringList, lastRow);
        QFETCH(int, cols);
        QFETCH(int, rows);
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setSource(std::make_shared<const CoordinateCells>(3, 3));
        // Taken while the source is still in use and kept across the write, to show that a text
        // grid handed out earlier does not change with the grid.
        const TextGrid before = grid.gridModel()->textGrid();
        write(grid);
        QCOMPARE(grid.colCount(), cols);
        QCOMPARE(grid.rowCount(), rows);
        for (int col = 0; col < lastRow.size(); ++col)
            QCOMPARE(grid.cell(col, 2), lastRow[col]);
        // A text grid taken after the write shows the grid's own cells. Every case lists at least
        // two texts, so lastRow[1] exists.
        QCOMPARE(grid.gridModel()->textGrid().cell(1, 2), lastRow[1]);
        QCOMPARE(before.cell(1, 2), QString("1,2")); // taken earlier, still the source's
    }

    // Cells must keep their coordinates, not their place in the list: in the order fill() uses,
    // (2, 1) is text 5 in a grid 3 wide but text 7 in one 5 wide.
    void resizingKeepsCells()
    {
        StringGrid grid;
        fill(grid, 3, 3);
        grid.setColCount(5);
        grid.setRowCount(2);
        QCOMPARE(grid.cell(2, 1), QString("2,1"));
        QCOMPARE(grid.cell(4, 1), QString());
        QCOMPARE(grid.cell(0, 2), QString());
        // Narrowing discards the texts of the dropped column, so widening again brings back an
        // empty column and not the old "2,1".
        grid.setColCount(2);
        grid.setColCount(3);
        QCOMPARE(grid.cell(1, 1), QString("1,1"));
        QCOMPARE(grid.cell(2, 1), QString());
    }

    void hiddenColumnsAndWidths()
    {
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setFixedCols(2);
        fill(grid, 6, 4);
        QCOMPARE(grid.colWidth(3), StringGrid::DefaultColWidth);
        grid.setColWidth(3, 120);
        grid.setColWidth(1, 90);
        // The main view has all the columns, the fixed ones too, so column 3 has the same number
        // in the grid and in the view. A fixed column's width must also reach the frozen view.
        QCOMPARE(grid.columnWidth(3), 120);
        QCOMPARE(grid.frozenView()->columnWidth(1), 90);
        // A negative width means the default one, in the grid's own record and in the view.
        grid.setColWidth(3, -1);
        QCOMPARE(grid.colWidth(3), StringGrid::DefaultColWidth);
        QCOMPARE(grid.columnWidth(3), StringGrid::DefaultColWidth);

        // Qt reports a width of 0 for a hidden column, so the 150 read back while it is hidden,
        // and restored when it is shown, has to come from the grid's own record.
        grid.setColWidth(4, 150);
        grid.setColVisible(4, false);
        grid.setColVisible(0, false);
        QCOMPARE(grid.colCount(), 6);
        QVERIFY(!grid.isColVisible(4));
        QVERIFY(grid.isColumnHidden(4));
        QVERIFY(grid.frozenView()->isColumnHidden(0));
        QCOMPARE(grid.cell(4, 2), QString("4,2"));
        QCOMPARE(grid.colWidth(4), 150);

        // A new fill keeps the layout.
        fill(grid, 6, 10);
        QVERIFY(grid.isColumnHidden(4));
        QVERIFY(grid.frozenView()->isColumnHidden(0));
        QCOMPARE(grid.columnWidth(1), 90);
        QCOMPARE(grid.frozenView()->columnWidth(1), 90);
        grid.setColVisible(4, true);
        QCOMPARE(grid.columnWidth(4), 150);
    }

    void rowHeights()
    {
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        fill(grid, 4, 6);
        QCOMPARE(grid.rowHeightPx(1), StringGrid::DefaultRowHeight);
        // Zero is a height of its own and not a request for the default; -1 below is that request.
        // Grid row 3 is row 2 in both views.
        grid.setRowHeightPx(3, 0); // an invisible service row
        QCOMPARE(grid.rowHeightPx(3), 0);
        QCOMPARE(grid.rowHeight(2), 0);
        QCOMPARE(grid.frozenView()->rowHeight(2), 0);
        // Row 0 is the title row, so its height goes to the headers of both views. They must
        // agree, or the frozen rows would not line up with the others.
        grid.setRowHeightPx(0, 100);
        QCOMPARE(grid.rowHeightPx(0), 100);
        show(grid);
        QCOMPARE(grid.horizontalHeader()->height(), 100);
        QCOMPARE(grid.frozenView()->horizontalHeader()->height(), 100);
        // The cells start below the frame and the 100 pixel header.
        QCOMPARE(grid.viewport()->y(), grid.frameWidth() + 100);

        // Row heights outlast a new fill, unlike the hidden rows of a filter.
        fill(grid, 4, 6);
        QCOMPARE(grid.rowHeight(2), 0);
        grid.setRowHeightPx(3, -1);
        QCOMPARE(grid.rowHeightPx(3), StringGrid::DefaultRowHeight);
    }

    void hiddenRowsForAFilter()
    {
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        fill(grid, 4, 6);
        // Grid row 2 is row 1 in both views, and both must hide it to stay side by side.
        grid.setRowVisible(2, false);
        // The title row is recorded as not visible, yet the header stays on show.
        grid.setRowVisible(0, false); // the title row stays
        QVERIFY(!grid.isRowVisible(2));
        QVERIFY(grid.isRowVisible(3));
        QVERIFY(!grid.isRowVisible(0));
        // The grid itself is never shown in this test, so isVisible() would be false in any case;
        // isVisibleTo() asks whether the header would appear along with the grid.
        QVERIFY(grid.horizontalHeader()->isVisibleTo(&grid));
        QVERIFY(grid.isRowHidden(1));
        QVERIFY(grid.frozenView()->isRowHidden(1));
        QCOMPARE(grid.cell(1, 2), QString("1,2"));

        grid.setRowVisible(2, true);
        QVERIFY(grid.isRowVisible(2));
        QVERIFY(!grid.frozenView()->isRowHidden(1));
        QCOMPARE(grid.rowHeightPx(2), StringGrid::DefaultRowHeight);
        QCOMPARE(grid.frozenView()->rowHeight(1), StringGrid::DefaultRowHeight);

        // A new fill shows every row again, since a filter belongs to the old texts. Hidden
        // columns, by contrast, stay hidden.
        grid.setRowVisible(4, false);
        fill(grid, 4, 6);
        QVERIFY(grid.isRowVisible(4));
    }

    void currentCellInGridCoordinates()
    {
        StringGrid grid;
        grid.setFixedRows(1);
        fill(grid, 5, 8);
        // Filling does not choose a cell: with none current, both coordinates are -1.
        QCOMPARE(grid.currentCol(), -1);
        QCOMPARE(grid.currentRow(), -1);
        grid.setCurrentCell(3, 5);
        // Grid cell (3, 5) is model row 4, column 3. Mind the order: the grid takes the column
        // first, index() the row.
        QCOMPARE(grid.currentIndex(), grid.model()->index(4, 3));
        QCOMPARE(grid.currentCol(), 3);
        QCOMPARE(grid.currentRow(), 5);
        grid.setCurrentCell(1, 0); // the title row cannot be current
        QCOMPARE(grid.currentRow(), 5);
        grid.setRowSelect(true);
        grid.setCurrentCell(2, 1);
        // Grid row 1 is the first body row, hence model row 0.
        QVERIFY(grid.selectionModel()->isRowSelected(0, {}));
    }

    void signalsCarryGridCoordinates()
    {
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setFixedCols(2);
        fill(grid, 10, 20);
        show(grid);
        QSignalSpy clicked(&grid, &StringGrid::cellClicked);
        QSignalSpy doubleClicked(&grid, &StringGrid::cellDoubleClicked);
        QSignalSpy pressed(&grid, &StringGrid::cellMousePressed);

        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(&grid, 2, 4));
        QCOMPARE(clicked.count(), 1);
        // The arguments are the column and then the grid row: model row 2 is reported as 3.
        QCOMPARE(clicked.last(), (QVariantList{4, 3}));
        QCOMPARE(grid.currentCol(), 4);
        QCOMPARE(grid.currentRow(), 3);

        QTableView *frozen = grid.frozenView();
        // A click in the overlay is reported by the grid itself and moves the grid's current cell,
        // so callers need not know which view was hit. Model row 5 becomes grid row 6.
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, centreOf(frozen, 5, 1));
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.last(), (QVariantList{1, 6}));
        QCOMPARE(grid.currentCol(), 1);
        QCOMPARE(grid.currentRow(), 6);

        // A press is reported with its button and its screen position, which must be mapped from
        // the viewport that was hit, here the frozen one.
        QTest::mouseClick(frozen->viewport(), Qt::RightButton, {}, centreOf(frozen, 0, 0));
        QCOMPARE(pressed.last().at(0).toInt(), 0);
        QCOMPARE(pressed.last().at(1).toInt(), 1);
        QCOMPARE(pressed.last().at(2).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(pressed.last().at(3).toPoint(), frozen->viewport()->mapToGlobal(centreOf(frozen, 0, 0)));

        doubleClick(grid.viewport(), centreOf(&grid, 0, 3));
        QCOMPARE(doubleClicked.count(), 1);
        QCOMPARE(doubleClicked.last(), (QVariantList{3, 1}));

        QSignalSpy titlePressed(&grid, &StringGrid::headerPressed);
        QSignalSpy titleReleased(&grid, &StringGrid::headerReleased);
        QHeaderView *titles = grid.horizontalHeader();
        // The middle of the section, well away from the edges where a press would start a resize.
        // sectionViewportPosition() already takes the scroll into account.
        const QPoint onTitle5(titles->sectionViewportPosition(5) + titles->sectionSize(5) / 2, titles->height() / 2);
        QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, onTitle5);
        // The press and the release are reported separately, so nothing may be released until the
        // button goes up.
        QCOMPARE(titlePressed.count(), 1);
        QCOMPARE(titlePressed.last().at(0).toInt(), 5);
        QCOMPARE(titleReleased.count(), 0);
        QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, onTitle5);
        QCOMPARE(titleReleased.count(), 1);
        QCOMPARE(titleReleased.last().at(0).toInt(), 5);

        // A press on a section edge is the start of a resize, not a title press.
        const QPoint onEdge(titles->sectionViewportPosition(6) - 1, titles->height() / 2);
        // One pixel left of section 6 is the resize handle of section 5, so neither count may
        // rise.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, onEdge);
        QCOMPARE(titlePressed.count(), 1);
        QCOMPARE(titleReleased.count(), 1);

        // The overlay has a header of its own, and its titles are reported through the same two
        // signals of the grid.
        QHeaderView *frozenTitles = frozen->horizontalHeader();
        const QPoint onTitle0(frozenTitles->sectionSize(0) / 2, frozenTitles->height() / 2);
        QTest::mouseClick(frozenTitles->viewport(), Qt::LeftButton, {}, onTitle0);
        QCOMPARE(titlePressed.last().at(0).toInt(), 0);
        QCOMPARE(titleReleased.last().at(0).toInt(), 0);
    }

    void frozenColumnsStayInPlace()
    {
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setFixedCols(2);
        fill(grid, 30, 200);
        grid.setColWidth(0, 40);
        show(grid);
        QTableView *frozen = grid.frozenView();
        QVERIFY(frozen->isVisible());
        // The overlay lies inside the frame, as wide as the two fixed columns (40 plus the
        // default) and as high as the header and the viewport together, so it leaves the
        // horizontal scroll bar free.
        QCOMPARE(frozen->geometry(), QRect(grid.frameWidth(), grid.frameWidth(), 40 + StringGrid::DefaultColWidth,
                                           grid.viewport()->height() + grid.horizontalHeader()->height()));

        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        QVERIFY(grid.horizontalScrollBar()->value() > 0);
        QVERIFY(grid.visualRect(grid.model()->index(0, 0)).right() < 0); // scrolled away underneath
        QCOMPARE(frozen->horizontalScrollBar()->value(), 0);
        QCOMPARE(frozen->x(), grid.frameWidth());
        QCOMPARE(frozen->visualRect(frozen->model()->index(0, 0)).left(), 0);

        // The vertical scroll bars follow each other both ways and use the same units, since equal
        // values have to mean the same position.
        grid.verticalScrollBar()->setValue(300);
        QCOMPARE(frozen->verticalScrollBar()->value(), 300);
        frozen->verticalScrollBar()->setValue(120);
        QCOMPARE(grid.verticalScrollBar()->value(), 120);

        // A resize in the frozen part (as the user does) widens the overlay.
        frozen->horizontalHeader()->resizeSection(1, 100);
        // The new width must also reach the main view's copy of the column underneath, or the
        // scrolled columns would not begin where the overlay ends. The overlay is now 40 + 100 =
        // 140 wide.
        QCOMPARE(grid.colWidth(1), 100);
        QCOMPARE(grid.columnWidth(1), 100);
        QCOMPARE(frozen->width(), 140);

        // Going to a scrolled column never leaves it under the overlay.
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        // Column 2 is the first one that scrolls. Coming from the far right, a plain scroll would
        // put it at 0, under the overlay; its left edge must land at 140.
        grid.setCurrentCell(2, 5);
        QCOMPARE(grid.visualRect(grid.model()->index(4, 2)).left(), 140);
    }

    void cellBackgroundAndIcon()
    {
        StringGrid grid;
        grid.setFixedRows(1);
        fill(grid, 3, 3);
        // The function is asked in grid coordinates: its row 2 is model row 1. An invalid colour
        // must come out as no value at all, so that the cell keeps its normal background.
        grid.setCellBackground([](int col, int row) { return col == 1 && row == 2 ? QColor(Qt::red) : QColor(); });
        QCOMPARE(grid.model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!grid.model()->index(0, 1).data(Qt::BackgroundRole).isValid());
        QPixmap picture(8, 8);
        picture.fill(Qt::green);
        // The picture is captured by value, so the function stored in the grid does not depend on
        // a local variable. A null icon likewise gives no value.
        grid.setCellIcon([picture](int col, int) { return col == 0 ? QIcon(picture) : QIcon(); });
        QVERIFY(!grid.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!grid.model()->index(0, 1).data(Qt::DecorationRole).isValid());
    }

    // Has no comparisons of its own: the tester checks the model on every signal and reports to
    // QtTest. The order of calls matters, as it leads through the edge sizes and between own cells
    // and sources.
    void stringGridModelPassesTheTester()
    {
        StringGridModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setContents(4, 5, QVector<QString>(20, "x"));
        model.setFixedRows(1);
        model.setColCount(6);
        // With one fixed row, 9 grid rows are 8 body rows. Further down, 1 leaves only the title
        // row, 0 not even that, and 3 grows again from nothing.
        model.setGridRowCount(9);
        model.setColCount(2);
        model.setGridRowCount(1);
        model.setGridRowCount(0);
        model.setGridRowCount(3);
        model.setCell(1, 2, "y");
        model.setCell(1, 0, "title");
        model.clear();
        model.setFixedRows(0);
        model.setSource(std::make_shared<const CoordinateCells>(3, 4));
        model.setFixedRows(1);
        // Writes to a grid that still reads from a source, then a new source replaces the written
        // cells. The last call takes the source away with a null pointer.
        model.setCell(2, 3, "z");
        model.setSource(std::make_shared<const CoordinateCells>(5, 2));
        model.setGridRowCount(4);
        model.setSource(nullptr);
    }

    void dataGridShowsADataset()
    {
        ProgramFolder folder;
        TSqlite3Dataset ds;
        ds.setFileName(folder.databasePath());
        ds.execSQL("DELETE FROM tblTasks");
        for (const QString description : {"первая", "вторая", "третья"})
            ds.execSQL("INSERT INTO tblTasks (tskDescription, tskDone) VALUES (?1, ?2)",
                       {description, description == QString("вторая") ? 1 : 0});
        ds.setSQL("SELECT tskID, tskDescription, tskDone FROM tblTasks ORDER BY tskID");
        ds.open();
        // Record numbers start at 0, so this is the second row. Loading must make the same row
        // current in the grid.
        ds.setRecNo(1);

        DataGrid grid;
        DatasetModel *model = grid.datasetModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The third value of the first column hides it, though its text can still be read. Field
        // names match in any case: "TSKDONE" finds tskDone. A field that the result lacks keeps
        // its column, with empty texts.
        grid.setColumns({{"tskID", "Код", false},
                         {"tskDescription", "Задача"},
                         {"tskResponsible", "Ответственный"}, // not in the result
                         {"TSKDONE", "Выполнено"}});
        // Set before any rows are loaded; the load must keep it.
        grid.setColWidth(1, 200);
        grid.loadFrom(ds);
        // Read before the dataset closes. Everything checked after that comes from the grid's own
        // copy of the rows.
        const QString secondId = ds.textAt(1, 0);
        ds.close();

        QCOMPARE(grid.rowCountLoaded(), 3);
        QCOMPARE(grid.text(0, 1), QString("первая"));
        QCOMPARE(grid.text(2, "tskdescription"), QString("третья"));
        QCOMPARE(grid.text(1, 2), QString());
        QCOMPARE(grid.text(1, "tskDone"), QString("1"));
        QCOMPARE(grid.text(1, "tskNote"), QString()); // not bound
        QCOMPARE(grid.text(5, 1), QString());
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Задача"));
        QVERIFY(grid.isColumnHidden(0));
        QVERIFY(!grid.isColVisible(0));
        QCOMPARE(grid.columnWidth(1), 200);
        QCOMPARE(grid.colWidth(2), DataGrid::DefaultColWidth);

        QCOMPARE(grid.currentRowIndex(), 1); // the dataset's current row
        QCOMPARE(grid.currentText("tskID"), secondId);
        // Making a row current also selects the whole of it; -1 leaves no current row, and its
        // texts are then empty.
        grid.setCurrentRowIndex(2);
        QCOMPARE(grid.currentText("tskDescription"), QString("третья"));
        QVERIFY(grid.selectionModel()->isRowSelected(2, {}));
        grid.setCurrentRowIndex(-1);
        QCOMPARE(grid.currentRowIndex(), -1);
        QCOMPARE(grid.currentText("tskDescription"), QString());

        show(grid, {500, 300});
        QSignalSpy doubleClicked(&grid, &DataGrid::rowDoubleClicked);
        // Rows here are counted without the title row, so model row 2 is reported as 2, not 3 as a
        // StringGrid would.
        doubleClick(grid.viewport(), centreOf(&grid, 2, 1));
        QCOMPARE(doubleClicked.count(), 1);
        QCOMPARE(doubleClicked.last().at(0).toInt(), 2);

        QSignalSpy resized(&grid, &DataGrid::columnResized);
        grid.setColWidth(3, 30); // by the program: no signal
        QCOMPARE(resized.count(), 0);
        // The signal carries the column, the old width and the new one: 3, 30, 80. The dragged
        // width also becomes the recorded one.
        grid.horizontalHeader()->resizeSection(3, 80); // as the user's drag does
        QCOMPARE(resized.count(), 1);
        QCOMPARE(resized.last(), (QVariantList{3, 30, 80}));
        QCOMPARE(grid.colWidth(3), 80);
        grid.setColWidth(3, -5);
        QCOMPARE(grid.columnWidth(3), DataGrid::DefaultColWidth);

        grid.setColVisible(2, false);
        TSqlite3Dataset again;
        again.setFileName(folder.databasePath());
        again.setSQL("SELECT tskID, tskDescription, tskDone FROM tblTasks WHERE tskDone = 1");
        again.open();
        // Loading a second dataset keeps the widths and hidden columns. The old current row 2 no
        // longer exists, so the current text must come from the single new row.
        grid.loadFrom(again);
        QCOMPARE(grid.rowCountLoaded(), 1);
        QVERIFY(grid.isColumnHidden(0));
        QVERIFY(grid.isColumnHidden(2));
        QCOMPARE(grid.columnWidth(1), 200);
        QCOMPARE(grid.currentText("tskDescription"), QString("вторая"));

        QPixmap done(8, 8);
        done.fill(Qt::blue);
        grid.setDecoration([done](int, int column) { return column == 3 ? QIcon(done) : QIcon(); });
        QVERIFY(!model->index(0, 3).data(Qt::DecorationRole).value<QIcon>().isNull());
        // New columns discard the loaded rows, which were read for the old ones.
        grid.setColumns({{"tskDescription", "Задача"}});
        QCOMPARE(grid.rowCountLoaded(), 0);
    }

    void dataGridKeepsItsRowsWhileTheDatasetChanges()
    {
        ProgramFolder folder;
        TSqlite3Dataset ds;
        ds.setFileName(folder.databasePath());
        ds.setTableName("tblTasks");
        for (const QString description : {"первая", "вторая"})
            ds.execSQL("INSERT INTO tblTasks (tskDescription) VALUES (?1)", {description});
        ds.setSQL("SELECT tskID, tskDescription FROM tblTasks ORDER BY tskID");
        ds.open();
        DataGrid grid;
        grid.setColumns({{"tskDescription", "Задача"}});
        grid.loadFrom(ds);

        // Edits the first record, deletes the second and writes both changes, all while the grid
        // keeps showing what it loaded.
        ds.edit();
        ds.fieldByName("tskDescription").setAsString("правка");
        ds.next();
        ds.deleteRecord();
        ds.applyUpdates();
        QCOMPARE(grid.rowCountLoaded(), 2);
        QCOMPARE(grid.text(0, 0), QString("первая"));
        QCOMPARE(grid.datasetModel()->index(1, 0).data().toString(), QString("вторая"));

        // Even reopening the dataset does not reach the grid; only loadFrom() does, and then the
        // one remaining row shows the edited text.
        ds.open();
        QCOMPARE(grid.text(0, 0), QString("первая"));
        grid.loadFrom(ds);
        QCOMPARE(grid.rowCountLoaded(), 1);
        QCOMPARE(grid.text(0, 0), QString("правка"));
    }

    // The values are pieces of SQL, so text needs its own quotes and NULL is a real null.
    void dataGridTextsPerFieldKind_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << "42" << false << "42";
        // Reals are shown with a decimal comma, and a whole one loses its fraction: 45.0 becomes
        // "45".
        QTest::newRow("real") << "12.5" << false << "12,5";
        QTest::newRow("whole real") << "45.0" << false << "45";
        QTest::newRow("text") << "'Цех № 1'" << false << "Цех № 1";
        QTest::newRow("null") << "NULL" << false << "";
        // Dates are numbers of days counted from 30.12.1899: 43831 is 01.01.2020, and 33 days
        // later is 03.02.2020. The fraction .75 is a time, 18:00, which the text leaves out.
        QTest::newRow("date") << "43864" << true << "03.02.2020";
        QTest::newRow("date with a time") << "43864.75" << true << "03.02.2020";
        QTest::newRow("blank date") << "NULL" << true << "";
    }
    void dataGridTextsPerFieldKind()
    {
        QFETCH(QString, value);
        QFETCH(bool, date);
        QFETCH(QString, text);
        ProgramFolder folder;
        TSqlite3Dataset ds;
        ds.setFileName(folder.databasePath());
        // The value is put into the statement itself so that SQLite gives it its own type. An
        // expression has no declared column type, so the date cases name the field as a date
        // before opening.
        ds.setSQL("SELECT " + value + " AS fValue");
        if (date)
            ds.markDateField("fValue");
        ds.open();
        DataGrid grid;
        grid.setColumns({{"fValue", "Значение"}});
        grid.loadFrom(ds);
        QCOMPARE(grid.text(0, 0), text);
        // text() and the model's display text must agree, as the first is read by code and the
        // second is what the user sees.
        QCOMPARE(grid.datasetModel()->index(0, 0).data().toString(), text);
    }
};

ORVEN_TEST_MAIN(TestGrids)
#include "tst_grids.moc"
