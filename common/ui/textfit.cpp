/*
 * Measures texts with the control's own font and lets its style add frames and margins, so the
 * widths follow the theme in use. captionWidth() is the base for headers: widenToCaption() only
 * ever enlarges a section to it, while fitColumnsToCells() sets each width anew and uses it as the
 * lower bound.
 */
#include "textfit.h"

#include "stringgrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>

#include <algorithm>

namespace TextFit {

int lineEditWidth(const QLineEdit &edit, const QString &text)
{
    // QLineEdit's own inner margin (2 px each side) and a one-pixel cursor.
    constexpr int kInnerMargins = 2 * 2 + 1;
    const QMargins margins = edit.textMargins();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // A frameless edit gets no frame width. A text 100 px wide without text margins makes a
    // content of 105 px, to which the style adds its frame.
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QSize content(edit.fontMetrics().horizontalAdvance(text) + kInnerMargins + margins.left() + margins.right(),
                        edit.fontMetrics().height());
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, &edit).width();
}

int captionWidth(const QHeaderView &header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.section = section;
    const QAbstractItemModel *model = header.model();
    if (!model)
        return 0;
    option.text = model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
    if (option.text.isEmpty())
        return 0;
    // A caption may have its own font (bold): measured in it, as it is drawn.
    const QVariant font = model->headerData(section, header.orientation(), Qt::FontRole);
    // A model font may set only some attributes, such as bold; resolve() fills in the rest from
    // the header's font.
    option.fontMetrics = font.canConvert<QFont>() ? QFontMetrics(qvariant_cast<QFont>(font).resolve(header.font()))
                                                  : header.fontMetrics();
    return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
}

void widenToCaption(QHeaderView &header, int section)
{
    // A hidden section reports size 0 and would always look too narrow; resizing it would replace
    // the width it gets back when shown.
    if (header.isSectionHidden(section))
        return;
    const int needs = captionWidth(header, section);
    if (header.sectionSize(section) < needs)
        header.resizeSection(section, needs);
}

void widenToCaptions(QHeaderView &header)
{
    for (int section = 0; section < header.count(); ++section)
        widenToCaption(header, section);
}

void fitColumnsToCells(StringGrid &grid)
{
    constexpr int kWidestChars = 50;
    const QFontMetrics metrics = grid.fontMetrics();
    const int widest = grid.textColWidth(QString(kWidestChars, QLatin1Char('n')));
    for (int col = 0; col < grid.colCount(); ++col) {
        QString widestText;
        int widestAdvance = 0;
        // Starts below the title row, whose text captionWidth() measures in its own font.
        for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
            const QString text = grid.cell(col, row);
            const int advance = metrics.horizontalAdvance(text);
            if (advance > widestAdvance) {
                widestAdvance = advance;
                widestText = text;
            }
        }
        // The cap applies to cells only. With cells needing 620, a cap of 400 and a caption of
        // 450, the column gets 450. A column of empty cells gets the width of an empty text, or
        // its caption's if larger.
        const int fits = std::min(grid.textColWidth(widestText), widest);
        grid.setColWidth(col, std::max(fits, captionWidth(*grid.horizontalHeader(), col)));
    }
}

} // namespace TextFit
