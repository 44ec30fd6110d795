#include "titleheader.h"

#include "stringgridmodel.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTextLayout>

#include <algorithm>
#include <vector>

TitleHeader::TitleHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
}

bool TitleHeader::wraps(int col) const
{
    const auto *cells = qobject_cast<const StringGridModel *>(model());
    return cells && cells->colTitleWraps(col);
}

QFont TitleHeader::titleFont(int col) const
{
    const QVariant font = model() ? model()->headerData(col, orientation(), Qt::FontRole) : QVariant();
    return font.canConvert<QFont>() ? font.value<QFont>().resolve(this->font()) : this->font();
}

QSize TitleHeader::titleSize(int col, const QString &text) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = col;
    option.text = text;
    option.fontMetrics = QFontMetrics(titleFont(col));
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

// The section of a wrapping title is drawn without text; paintSection then
// lays the title out in lines itself.
void TitleHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (wraps(logicalIndex))
        option->text.clear();
}

void TitleHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (wraps(logicalIndex))
        paintTitleLines(painter, rect, logicalIndex);
}

void TitleHeader::paintTitleLines(QPainter *painter, const QRect &rect, int col) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    const QFont font = titleFont(col);
    const auto alignment = Qt::Alignment(model()->headerData(col, orientation(), Qt::TextAlignmentRole).toInt());

    QTextLayout layout(static_cast<const StringGridModel *>(model())->titleText(col), font, painter->device());
    QTextOption textOption(alignment & Qt::AlignHorizontal_Mask);
    textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(textOption);
    std::vector<QTextLine> lines;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.width());
        if (!lines.empty() && height + line.height() > label.height())
            break;
        line.setPosition(QPointF(0, height));
        height += line.height();
        lines.push_back(line);
    }
    layout.endLayout();

    const qreal top
        = alignment & Qt::AlignVCenter ? label.top() + std::max(0.0, (label.height() - height) / 2) : label.top();
    painter->save();
    painter->setClipRect(label);
    painter->setFont(font);
    painter->setPen(palette().color(QPalette::ButtonText));
    for (const QTextLine &line : lines)
        line.draw(painter, QPointF(label.left(), top));
    painter->restore();
}
