/*
 * Paints an unselected cell through the stock delegate and a selected one in three layers: a fill
 * taken from the cell's own background role, then the content, then a frame. The frame goes last
 * so that neither the fill nor the content covers it.
 */
#include "statuscelldelegate.h"

#include <QApplication>
#include <QPainter>

namespace Orven02 {

namespace {
constexpr int kDarkerPercent = 125;
constexpr int kFrameWidth = 2;
} // namespace

QColor StatusCellDelegate::selectedFill(const QColor &status, const QColor &base)
{
    // darker(125) divides the colour's HSV value by 1.25, so 250 becomes 200.
    return status.isValid() ? status.darker(kDarkerPercent) : base;
}

void StatusCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!(option.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QVariant status = index.data(Qt::BackgroundRole);
    painter->fillRect(option.rect, selectedFill(status.value<QColor>(), option.palette.color(QPalette::Base)));
    QStyleOptionViewItem unselected(option);
    initStyleOption(&unselected, index);
    // With these states left on, the style could draw its own highlight over the fill.
    unselected.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // The fill above stands for the background the cell would draw.
    unselected.backgroundBrush = Qt::NoBrush;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &unselected, painter, widget);

    painter->save();
    QPen frame(option.palette.color(QPalette::Text), kFrameWidth);
    frame.setJoinStyle(Qt::MiterJoin);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    // A pen is centred on its path: insetting by half the width, 1 of 2, keeps the stroke inside
    // the cell.
    painter->drawRect(
        QRectF(option.rect).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0, -kFrameWidth / 2.0, -kFrameWidth / 2.0));
    painter->restore();
}

} // namespace Orven02
