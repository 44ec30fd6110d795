/*
 * Edits chosen columns of a StringGrid in place, one cell at a time, in a line edit or a list of
 * choices. A double click or F2 leads to editCell(), which opens a persistent editor and notes its
 * cell in m_editing. Enter, a picked choice or the opening of another cell writes the text back
 * through setModelData(); Escape closes without writing. The grid and its model number rows
 * separately, so modelRow() and gridRow() convert between them.
 */
#include "gridcelledit.h"

#include "stringgrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

GridCellEditing::GridCellEditing(StringGrid *grid, QList<int> editableCols, ChoicesOf choicesOf)
    : QStyledItemDelegate(grid), m_grid(grid), m_editableCols(std::move(editableCols)),
      m_choicesOf(std::move(choicesOf))
{
    grid->setItemDelegate(this);
    // The filter sees F2 before the grid handles the key itself.
    grid->installEventFilter(this);
    connect(grid, &StringGrid::cellDoubleClicked, this, &GridCellEditing::editCell);
    // The grid keeps an editor it did not open by itself; closing it is ours.
    connect(this, &QAbstractItemDelegate::closeEditor, this, &GridCellEditing::closeEditing);
}

QWidget *GridCellEditing::editCell(int col, int row)
{
    // With one fixed row, row 0 is refused and row 1 is the first that can be edited.
    if (!m_editableCols.contains(col) || row < m_grid->fixedRows() || row >= m_grid->rowCount())
        return nullptr;
    // m_editing holds a single cell, so the previous one is written and closed before it is
    // replaced.
    commitEditing();
    const QModelIndex index = m_grid->gridModel()->index(m_grid->gridModel()->modelRow(row), col);
    m_grid->setCurrentIndex(index);
    m_grid->openPersistentEditor(index);
    m_editing = index;
    QWidget *editor = m_grid->indexWidget(index);
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // activated comes only from a choice by the user, so the preselection in setEditorData()
        // does not close the list at once.
        connect(list, &QComboBox::activated, this, [this, list] { commitAndClose(list); });
    }
    editor->setFocus();
    return editor;
}

QWidget *GridCellEditing::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // A column without choices gets free text entry.
    const QStringList choices = m_choicesOf(index.column());
    if (choices.isEmpty())
        return new QLineEdit(parent);
    auto *list = new QComboBox(parent);
    list->setEditable(false);
    list->addItems(choices);
    return list;
}

void GridCellEditing::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = m_grid->cell(index.column(), m_grid->gridModel()->gridRow(index.row()));
    // For a text not in the list findText() gives -1, which is raised to 0, so the first choice is
    // shown.
    if (auto *list = qobject_cast<QComboBox *>(editor))
        list->setCurrentIndex(std::max(list->findText(text), 0));
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
}

void GridCellEditing::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    const auto *list = qobject_cast<QComboBox *>(editor);
    const auto *line = qobject_cast<QLineEdit *>(editor);
    const QString text = list ? list->currentText() : line ? line->text() : QString();
    m_grid->setCell(index.column(), m_grid->gridModel()->gridRow(index.row()), text);
}

bool GridCellEditing::eventFilter(QObject *watched, QEvent *event)
{
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event)->key() : 0;
    // F2 is consumed only when an editor was opened; otherwise the grid handles it as usual.
    if (watched == m_grid)
        return key == Qt::Key_F2 && editCell(m_grid->currentCol(), m_grid->currentRow()) != nullptr;
    // Only the editor of the current cell gets the special keys below.
    if (!m_editing.isValid() || watched != m_grid->indexWidget(m_editing))
        return QStyledItemDelegate::eventFilter(watched, event);
    // Enter ends the cell's editing here, before it could press the
    // dialog's default button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        commitAndClose(static_cast<QWidget *>(watched));
        return true;
    }
    // Escape drops what was typed; the grid's own handling would write it
    // when the focus leaves the editor.
    if (key == Qt::Key_Escape) {
        closeEditing();
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void GridCellEditing::commitEditing()
{
    if (!m_editing.isValid())
        return;
    if (QWidget *editor = m_grid->indexWidget(m_editing))
        commitAndClose(editor);
}

void GridCellEditing::commitAndClose(QWidget *editor)
{
    // Writing comes first, because closeEditing() clears m_editing, which names the cell to write
    // to.
    setModelData(editor, m_grid->model(), m_editing);
    closeEditing();
}

void GridCellEditing::closeEditing()
{
    if (!m_editing.isValid())
        return;
    const QModelIndex index = m_editing;
    // Cleared before the editor closes, so that a further call during the closing returns at the
    // check above. The copy in index still names the cell.
    m_editing = QPersistentModelIndex();
    // Closing gives the focus back to the grid; the editor losing it must
    // not write its text into the cell once more.
    if (QWidget *editor = m_grid->indexWidget(index))
        editor->removeEventFilter(this);
    m_grid->closePersistentEditor(index);
}
