/*
 * Draws wrapping titles in two passes: QHeaderView paints the section with its text cleared by
 * initStyleOptionForIndex(), then paintTitleLines() puts the lines on top. titleLines() breaks the
 * text using the font and label size that the painting uses, so measured and drawn lines agree.
 * Whether a title wraps is asked of the model each time.
 */
#include "titleheader.h"

#include "stringgridmodel.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTextLayout>

#include <algorithm>

TitleHeader::TitleHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
}

bool TitleHeader::wraps(int col) const
{
    // Null for no model or one of another type, which then counts as not wrapping.
    // paintTitleLines() relies on this check for its static_cast.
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

QStringList TitleHeader::titleLines(const QString &title, const QFont &font, const QSize &label)
{
    QTextLayout layout(title, font);
    QTextOption textOption;
    // A word is never split: one wider than the label ends in "…".
    textOption.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(textOption);
    const QFontMetricsF metrics(font);
    // Whole lines only: a label 40 high with a spacing of 15 fits 2. One line is kept even when
    // the label is lower than that.
    const int fitting = std::max(1, int(label.height() / metrics.lineSpacing()));
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width comes first: until it is set, the line has no extent to read.
        line.setLineWidth(label.width());
        QString text = title.mid(line.textStart(), line.textLength());
        // On the last line that fits, everything left of the title is elided, not just this line's
        // words, as those alone might fit and show no ellipsis. With room for two lines, "Alpha
        // Beta Gamma" broken after each word gives "Alpha" and a cut "Beta Gamma".
        if (lines.size() + 1 == fitting && line.textStart() + line.textLength() < title.size()) {
            // The last line that fits ends in an ellipsis: the title goes on.
            text = metrics.elidedText(title.mid(line.textStart()).simplified(), Qt::ElideRight, label.width());
            lines.append(text);
            break;
        }
        lines.append(metrics.elidedText(text.simplified(), Qt::ElideRight, label.width()));
    }
    layout.endLayout();
    return lines;
}

void TitleHeader::paintTitleLines(QPainter *painter, const QRect &rect, int col) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    const QFont font = titleFont(col);
    // An unset alignment reads as 0, which places the lines at the top left.
    const auto alignment = Qt::Alignment(model()->headerData(col, orientation(), Qt::TextAlignmentRole).toInt());
    const QStringList lines
        = titleLines(static_cast<const StringGridModel *>(model())->titleText(col), font, label.size());

    const qreal lineHeight = QFontMetricsF(font).lineSpacing();
    const qreal height = lineHeight * lines.size();
    // Two lines of 15 in a label 40 high start 5 below its top. The floor of 0 keeps the first
    // line visible when the lines are taller than the label.
    const qreal top
        = alignment & Qt::AlignVCenter ? label.top() + std::max(0.0, (label.height() - height) / 2) : label.top();
    // The painter is shared with the other sections, so the clip, font and pen are undone
    // afterwards.
    painter->save();
    painter->setClipRect(label);
    painter->setFont(font);
    painter->setPen(palette().color(QPalette::ButtonText));
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter->drawText(QRectF(label.left(), top + i * lineHeight, label.width(), lineHeight),
                          int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), lines[i]);
    painter->restore();
}
