/*
 * Shows a text grid as two table views over one model and one selection model: the grid itself,
 * and an overlay that covers its left edge with the frozen columns. The grid keeps column widths,
 * hidden columns and row heights in its own lists; after a model change modelLayoutChanged() fits
 * those lists to the new size and applyLayout() puts them back on the views. The layout code sets
 * m_applying while it resizes columns, so that the header signals it causes are not taken for a
 * user's drag. Mouse presses on either view pass through eventFilter(), which reports them in grid
 * coordinates.
 */
#include "stringgrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

StringGrid::StringGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new StringGridModel(this))
    , m_titles(new TitleHeader(this))
{
    setModel(m_model);
    // Put in place before the connections below, which attach to the header the view has at that
    // moment.
    setHorizontalHeader(m_titles);
    m_frozen = new QTableView(this);
    m_frozen->setModel(m_model);
    m_frozen->setHorizontalHeader(new TitleHeader(m_frozen));
    // setModel() gave the overlay a selection model of its own, and setSelectionModel() does not
    // delete the one it replaces; it is fetched before the swap and deleted after it.
    QItemSelectionModel *own = m_frozen->selectionModel();
    m_frozen->setSelectionModel(selectionModel());
    delete own;

    setUpView(this);
    setUpView(m_frozen);
    // The keyboard stays with the grid; eventFilter() gives the grid the focus when the overlay is
    // clicked.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->stackUnder(m_frozen);
    m_frozen->hide();

    // Vertical scrolling goes together; the overlay never scrolls sideways.
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // The two bars drive each other without end-to-end loops, since setting a bar to the value it
    // already has emits nothing.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
    // Setting the bar back to 0 calls this again with 0, where it stops.
    connect(m_frozen->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0)
            m_frozen->horizontalScrollBar()->setValue(0);
    });

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int newSize) { mainColumnResized(col, newSize); });
    // A drag in the overlay is passed on to the grid's own column. That column's sectionResized
    // then runs mainColumnResized(), which stores the width and emits colWidthDragged, so both
    // views share one path.
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int newSize) {
        if (!m_applying && col < m_fixedCols && !m_frozen->isColumnHidden(col))
            setColumnWidth(col, newSize);
    });
    // Row heights are set on the grid alone; this copies each change to the overlay so that the
    // rows stay level.
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int newSize) { m_frozen->setRowHeight(row, newSize); });

    // Both views report through the same signals, so a receiver need not know which of them was
    // clicked.
    for (QTableView *view : {static_cast<QTableView *>(this), m_frozen}) {
        connect(view, &QAbstractItemView::clicked, this,
                [this](const QModelIndex &index) { emit cellClicked(index.column(), gridRowOf(index)); });
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &index) { emit cellDoubleClicked(index.column(), gridRowOf(index)); });
        view->viewport()->installEventFilter(this);
        view->horizontalHeader()->viewport()->installEventFilter(this);
    }

    // Connected after the views: their headers have rebuilt their sections
    // when these run, so the kept layout is put back on top.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        showEveryRow();
        modelLayoutChanged();
    });
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &StringGrid::modelLayoutChanged);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &StringGrid::modelLayoutChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &StringGrid::modelLayoutChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &StringGrid::modelLayoutChanged);
    // A changed title may need another header height, which moves the viewport and the overlay.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] { updateGeometries(); });
    modelLayoutChanged();
}

StringGrid::~StringGrid()
{
    // The overlay is deleted here because the base class would delete it as a child only after
    // this class's members are gone; the model's signals are cut off first.
    disconnect(m_model, nullptr, this, nullptr);
    delete m_frozen;
}

// Both views get the same settings, because different row sizes or scroll modes would put the
// frozen cells out of line with the rest of their rows.
void StringGrid::setUpView(QTableView *view)
{
    view->setEditTriggers(NoEditTriggers);
    view->setSelectionMode(SingleSelection);
    view->setHorizontalScrollMode(ScrollPerPixel);
    view->setVerticalScrollMode(ScrollPerPixel);
    view->setWordWrap(false);
    QHeaderView *rows = view->verticalHeader();
    rows->hide();
    // A minimum of 0 lets a row be set to 0 px instead of being held at the style's smallest size.
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(DefaultRowHeight);
    // Fixed stops the user from dragging; setRowHeight() still works.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *titles = view->horizontalHeader();
    titles->setMinimumSectionSize(0);
    titles->setDefaultSectionSize(DefaultColWidth);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setSectionsClickable(false); // a title press selects nothing
    titles->setHighlightSections(false);
    titles->setTextElideMode(Qt::ElideNone); // eliding would join multi-line titles
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void StringGrid::setColCount(int cols)
{
    m_model->setColCount(cols);
}

void StringGrid::setRowCount(int rows)
{
    m_model->setGridRowCount(rows);
}

void StringGrid::setFixedRows(int rows)
{
    m_model->setFixedRows(rows);
}

void StringGrid::setFixedCols(int cols)
{
    // A negative count becomes 0. A count beyond the columns is kept, and frozenWidth() limits it
    // when summing.
    m_fixedCols = std::max(cols, 0);
    updateFrozenColumns();
}

void StringGrid::setContents(int cols, int rows, QVector<QString> cellsRowMajor)
{
    m_model->setContents(cols, rows, std::move(cellsRowMajor));
}

void StringGrid::setSource(std::shared_ptr<const GridCells> source)
{
    m_model->setSource(std::move(source));
}

// Keeps the grid's own layout state sized to the model and puts it back on
// the views (a reset rebuilds every header section at its default).
void StringGrid::modelLayoutChanged()
{
    // Added columns start visible at the default width (-1); columns cut off at the end lose their
    // entries.
    m_colWidth.resize(colCount(), -1);
    m_colHidden.resize(colCount(), false);
    // With 5 rows left, an entry for row 5 is dropped and one for row 4 stays. erase() returns the
    // next iterator, so the loop steps on by itself only when it kept the entry.
    for (auto it = m_rowHeight.begin(); it != m_rowHeight.end();)
        it = it.key() >= rowCount() ? m_rowHeight.erase(it) : std::next(it);
    applyLayout();
}

void StringGrid::applyLayout()
{
    m_applying = true;
    for (int c = 0; c < colCount(); ++c) {
        setColumnHidden(c, m_colHidden.at(c));
        // A hidden column keeps its width in the list only; setColVisible() applies it when the
        // column is shown.
        if (!m_colHidden.at(c))
            setColumnWidth(c, colWidth(c));
    }
    // A title row has no section in the vertical header; its height is left to
    // applyHeaderHeight().
    for (auto it = m_rowHeight.cbegin(); it != m_rowHeight.cend(); ++it)
        if (it.key() >= fixedRows())
            setRowHeight(m_model->modelRow(it.key()), it.value());
    m_applying = false;
    applyHeaderHeight();
    updateFrozenColumns();
}

void StringGrid::applyHeaderHeight()
{
    const bool titled = fixedRows() > 0;
    horizontalHeader()->setVisible(titled);
    m_frozen->horizontalHeader()->setVisible(titled);
    const int height = titled ? m_rowHeight.value(0, -1) : -1;
    if (height >= 0) {
        horizontalHeader()->setFixedHeight(height);
    } else {
        // setFixedHeight() set the minimum and maximum alike, so both are released to let the
        // header follow its size hint again.
        horizontalHeader()->setMinimumHeight(0);
        horizontalHeader()->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    updateGeometries();
}

void StringGrid::updateFrozenColumns()
{
    m_applying = true;
    for (int c = 0; c < colCount(); ++c) {
        // The overlay shows the whole model, so each column that is not frozen has to be hidden
        // there.
        const bool shown = c < m_fixedCols && !m_colHidden.at(c);
        m_frozen->setColumnHidden(c, !shown);
        if (shown)
            m_frozen->setColumnWidth(c, colWidth(c));
    }
    m_applying = false;
    m_frozen->setVisible(m_fixedCols > 0);
    updateFrozenGeometry();
}

int StringGrid::frozenWidth() const
{
    // Two visible frozen columns at 64 px give 128; a hidden one adds nothing.
    int width = 0;
    for (int c = 0; c < std::min(m_fixedCols, colCount()); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

void StringGrid::updateFrozenGeometry()
{
    if (!m_frozen)
        return; // called by the base class while constructing
    const int titleHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    if (!horizontalHeader()->isHidden())
        m_frozen->horizontalHeader()->setFixedHeight(titleHeight);
    // With a 24 px title and a 300 px viewport the overlay is 324 px high, so its body is level
    // with the grid's and both scroll vertically over the same range.
    m_frozen->setGeometry(frameWidth(), frameWidth(), frozenWidth(), viewport()->height() + titleHeight);
}

void StringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

void StringGrid::mainColumnResized(int col, int newSize)
{
    // Skips resizes made by the layout code and sections the width list does not cover.
    if (m_applying || col < 0 || col >= m_colWidth.size())
        return;
    if (!m_colHidden.at(col))
        m_colWidth[col] = newSize; // the user dragged it
    if (col < m_fixedCols && !m_colHidden.at(col)) {
        // Without the flag the overlay's own sectionResized would send the width straight back to
        // the grid.
        m_applying = true;
        m_frozen->setColumnWidth(col, newSize);
        m_applying = false;
    }
    updateFrozenGeometry();
    if (!m_colHidden.at(col))
        emit colWidthDragged(col, newSize);
}

void StringGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= colCount())
        return;
    // Any negative width is stored as -1, which colWidth() reads as the default; 0 is a real
    // width.
    m_colWidth[col] = width < 0 ? -1 : width;
    if (m_colHidden.at(col))
        return;
    m_applying = true;
    setColumnWidth(col, colWidth(col));
    if (col < m_fixedCols)
        m_frozen->setColumnWidth(col, colWidth(col));
    m_applying = false;
    updateFrozenGeometry();
}

int StringGrid::colWidth(int col) const
{
    if (col < 0 || col >= colCount())
        return -1;
    const int width = col < m_colWidth.size() ? m_colWidth.at(col) : -1;
    return width < 0 ? horizontalHeader()->defaultSectionSize() : width;
}

int StringGrid::textColWidth(const QString &text) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The style measures the text only when this flag says there is one.
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    // The grid line is drawn inside the cell's section, so it takes one pixel from the text.
    const int gridLine = showGrid() ? 1 : 0;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width() + gridLine;
}

void StringGrid::setColVisible(int col, bool visible)
{
    if (col < 0 || col >= colCount() || m_colHidden.at(col) == !visible)
        return;
    m_colHidden[col] = !visible;
    m_applying = true;
    setColumnHidden(col, !visible);
    // The width may have been changed while the column was hidden, so it is taken from the list.
    if (visible)
        setColumnWidth(col, colWidth(col));
    m_applying = false;
    updateFrozenColumns();
}

bool StringGrid::isColVisible(int col) const
{
    return col >= 0 && col < colCount() && !m_colHidden.at(col);
}

void StringGrid::setRowHeightPx(int row, int height)
{
    if (row < 0 || row >= rowCount())
        return;
    if (height < 0)
        m_rowHeight.remove(row);
    else
        m_rowHeight.insert(row, height);
    if (row < fixedRows())
        applyHeaderHeight();
    else
        setRowHeight(m_model->modelRow(row), height < 0 ? DefaultRowHeight : height);
}

int StringGrid::rowHeightPx(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    if (row < fixedRows())
        return m_rowHeight.value(row, horizontalHeader()->sizeHint().height());
    return rowHeight(m_model->modelRow(row));
}

void StringGrid::setRowVisible(int row, bool visible)
{
    if (row < fixedRows() || row >= rowCount())
        return;
    // Stays set even when this row is shown again, as others may still be hidden; only
    // showEveryRow() clears it.
    m_rowsHidden = m_rowsHidden || !visible;
    // The grid goes first: its height change reaches the overlay through the vertical header's
    // signal before the overlay's own row is switched.
    setRowHidden(m_model->modelRow(row), !visible);
    m_frozen->setRowHidden(m_model->modelRow(row), !visible);
}

// New contents are new rows: whoever filters them hides them afresh.
void StringGrid::showEveryRow()
{
    // Spares a walk over every row on resets where nothing was ever hidden.
    if (!m_rowsHidden)
        return;
    m_rowsHidden = false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        setRowHidden(row, false);
        m_frozen->setRowHidden(row, false);
    }
}

bool StringGrid::isRowVisible(int row) const
{
    return row >= fixedRows() && row < rowCount() && !isRowHidden(m_model->modelRow(row));
}

int StringGrid::gridRowOf(const QModelIndex &index) const
{
    return index.isValid() ? m_model->gridRow(index.row()) : -1;
}

int StringGrid::currentCol() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

int StringGrid::currentRow() const
{
    return gridRowOf(currentIndex());
}

void StringGrid::setCurrentCell(int col, int row)
{
    const QModelIndex index = m_model->index(m_model->modelRow(row), col);
    if (index.isValid())
        setCurrentIndex(index);
}

QRect StringGrid::cellRect(int col, int row) const
{
    return visualRect(m_model->index(m_model->modelRow(row), col));
}

void StringGrid::setCurrentCellAt(int col, int row, QPoint topLeft)
{
    const QModelIndex index = m_model->index(m_model->modelRow(row), col);
    if (!index.isValid())
        return;
    // Both views' scroll ranges must fit the current contents: the frozen
    // part's vertical scroll bar drives this one's.
    doItemsLayout();
    m_frozen->doItemsLayout();
    setCurrentIndex(index);
    // Measured after setCurrentIndex(), which may scroll by itself. A cell showing at (200, 120)
    // and wanted at (64, 48) gives a shift of (136, 72), added to the bars, which count in pixels
    // here.
    const QPoint shift = visualRect(index).topLeft() - topLeft;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + shift.y());
}

void StringGrid::setRowSelect(bool wholeRows)
{
    setSelectionBehavior(wholeRows ? SelectRows : SelectItems);
    m_frozen->setSelectionBehavior(wholeRows ? SelectRows : SelectItems);
    if (currentIndex().isValid())
        setCurrentIndex(currentIndex()); // reselects in the new manner
}

void StringGrid::setAlternatingColors(bool on)
{
    setAlternatingRowColors(on);
    m_frozen->setAlternatingRowColors(on);
}

void StringGrid::setCellBackground(StringGridModel::BackgroundProvider provider)
{
    m_model->setBackgroundProvider(std::move(provider));
}

void StringGrid::setCellIcon(StringGridModel::IconProvider provider)
{
    m_model->setIconProvider(std::move(provider));
}

// A cell of a scrollable column must not end up under the overlay; a frozen
// one only scrolls the rows.
void StringGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || m_fixedCols == 0) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < m_fixedCols) {
        // The cell always shows in the overlay, so the sideways scroll the base class made is
        // undone.
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    // With a frozen width of 128 and the cell's left edge at 100, 28 px lie under the overlay, and
    // the grid scrolls back by 28.
    const int hiddenPart = frozenWidth() - visualRect(index).left();
    if (hiddenPart > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hiddenPart);
}

// A press on a section edge starts a resize, not a title press.
bool StringGrid::onResizeHandle(QHeaderView *header, int x) const
{
    const int col = header->logicalIndexAt(x);
    if (col < 0)
        return false;
    const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    const int left = header->sectionViewportPosition(col);
    const int right = left + header->sectionSize(col);
    // For a section from 100 to 164 and a grip of 4, x from 160 on is its right edge and x below
    // 104 its left, which resizes the column before it. The first column has no left handle.
    return right - x <= grip || (x - left < grip && header->visualIndex(col) > 0 && left > 0);
}

bool StringGrid::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The type is checked before the cast below, which holds only for mouse events.
    if (!m_frozen || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
        return QTableView::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->position().toPoint();
    for (QTableView *view : {static_cast<QTableView *>(this), m_frozen}) {
        if (watched == view->viewport() && type == QEvent::MouseButtonPress) {
            if (view == m_frozen)
                setFocus(Qt::MouseFocusReason);
            const QModelIndex index = view->indexAt(pos);
            // Sent before the view handles the press, so a receiver still finds the previous
            // current cell.
            emit cellMousePressed(index.isValid() ? index.column() : -1, gridRowOf(index), mouse->button(),
                                  mouse->globalPosition().toPoint(), mouse->modifiers());
            // A right click never moves the current cell by itself: the
            // grid's owner decides (usually only without modifier keys).
            if (mouse->button() == Qt::RightButton)
                return true;
        }
        QHeaderView *titles = view->horizontalHeader();
        if (watched != titles->viewport() || mouse->button() != Qt::LeftButton)
            continue;
        if (type == QEvent::MouseButtonPress && !onResizeHandle(titles, pos.x())) {
            // Gives -1 beyond the last title; then neither this press nor its release is reported.
            m_pressedTitle = titles->logicalIndexAt(pos.x());
            if (m_pressedTitle >= 0)
                emit headerPressed(m_pressedTitle);
        } else if (type == QEvent::MouseButtonRelease && m_pressedTitle >= 0) {
            const int col = m_pressedTitle;
            // Cleared before the signal, so that a receiver running its own event loop cannot get
            // the same press reported twice.
            m_pressedTitle = -1;
            emit headerReleased(col);
        }
    }
    return QTableView::eventFilter(watched, event);
}
