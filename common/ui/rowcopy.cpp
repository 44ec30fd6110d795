/*
 * Catches the copy key with an event filter on the table and puts the selected rows on the
 * clipboard as text. The text is built from the model at the moment of the key press, in row order
 * whatever the order of selection.
 */
#include "rowcopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

namespace RowCopy {

namespace {

bool isCopy(const QEvent *event)
{
    return (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<const QKeyEvent *>(event)->matches(QKeySequence::Copy);
}

class CopyKey : public QObject {
public:
    explicit CopyKey(QTableView *view) : QObject(view), m_view(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!isCopy(event))
            return false;
        // Taken from any shortcut of the window, so that the key reaches here.
        event->accept();
        // One key press can bring both events, ShortcutOverride first; only KeyPress writes the
        // clipboard.
        if (event->type() == QEvent::KeyPress)
            QGuiApplication::clipboard()->setText(selectedRowsText(*m_view));
        return true;
    }

private:
    QTableView *m_view;
};

} // namespace

void install(QTableView *view)
{
    // The view is the filter's parent and deletes it.
    new CopyKey(view);
}

QString selectedRowsText(const QTableView &view)
{
    const QAbstractItemModel *model = view.model();
    QList<int> rows;
    for (const QModelIndex &index : view.selectionModel()->selectedIndexes())
        rows << index.row();
    // Each selected cell adds its row, so rows repeat: 2, 2, 0, 0 becomes 0, 2. unique() drops
    // only neighbouring repeats, hence the sort first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList lines;
    for (int row : rows) {
        QStringList cells;
        for (int col = 0; col < model->columnCount(); ++col)
            if (!view.isColumnHidden(col))
                cells << model->index(row, col).data().toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace RowCopy
