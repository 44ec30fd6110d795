#pragma once

// Draws a selected cell of the control table without the selection's fill,
// whose blue reads like "due soon": the cell keeps its status colour, a
// shade darker, inside a frame.

#include <QStyledItemDelegate>

namespace Orven02 {

class StatusCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The fill of a selected cell over its status colour (invalid: none).
    static QColor selectedFill(const QColor &status, const QColor &base);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace Orven02
