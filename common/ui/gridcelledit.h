#pragma once

// In-place editing of chosen columns of a string grid, whose own cells are
// read-only: a double-click or F2 on such a cell opens an editor over it, a
// line edit, or a fixed drop-down list where the column offers choices.
// Enter, leaving the editor or picking from the list writes the text back
// into the cell; Escape leaves the cell as it was.

#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class StringGrid;

class GridCellEditing : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The choices of a column's drop-down list; an empty list means free text.
    using ChoicesOf = std::function<QStringList(int col)>;

    GridCellEditing(StringGrid *grid, QList<int> editableCols, ChoicesOf choicesOf);

    // Opens the editor on a body cell of an editable column and gives it the
    // focus; returns it, or nullptr for any other cell.
    QWidget *editCell(int col, int row);
    // Writes what the open editor holds into its cell and closes it.
    void commitEditing();

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeEditing();
    void commitAndClose(QWidget *editor);

    StringGrid *m_grid;
    QList<int> m_editableCols;
    ChoicesOf m_choicesOf;
    QPersistentModelIndex m_editing;
};
