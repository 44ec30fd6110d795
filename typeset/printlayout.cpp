#include "printlayout.h"

#include "pagination.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

namespace {

// The page number's size against the running text's.
constexpr qreal kPageNumberScale = 0.8;

void setWrapMode(QTextDocument &document, QTextOption::WrapMode mode)
{
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(mode);
    document.setDefaultTextOption(option);
}

// Lays the document out across the printer's paintable area, breaking lines
// only between words; true when everything fits that width.
bool fitsWithWholeWords(QTextDocument &document, QPrinter &printer)
{
    document.setDocumentMargin(0); // the page's margins are the printer's
    setWrapMode(document, QTextOption::WordWrap);
    document.documentLayout()->setPaintDevice(&printer);
    document.setPageSize(QSizeF(printer.width(), printer.height()));
    return document.documentLayout()->documentSize().width() <= document.pageSize().width();
}

// The running text's font (that of the first paragraph which is no heading), a size smaller.
QFont pageNumberFont(const QTextDocument &document)
{
    QTextBlock block = document.begin();
    while (block.isValid() && block.blockFormat().headingLevel() > 0)
        block = block.next();
    QFont font = block.isValid() ? block.charFormat().font() : document.defaultFont();
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96;
    font.setPointSizeF(points * kPageNumberScale);
    return font;
}

// The pages the printer asks for (all when it names none), counted from 1.
QList<int> pagesToPrint(const QPrinter &printer, int pageCount)
{
    const QPageRanges chosen = printer.pageRanges();
    QList<int> pages;
    for (int page = 1; page <= pageCount; ++page) {
        if (chosen.isEmpty() || chosen.contains(page))
            pages << page;
    }
    return pages;
}

// The laid-out document is one tall strip of pages; a page is its slice,
// drawn at the top of the paintable area.
void drawPage(QPainter &painter, const QTextDocument &document, int page)
{
    const QSizeF size = document.pageSize();
    const QRectF slice(QPointF(0, (page - 1) * size.height()), size);
    painter.save();
    painter.translate(-slice.topLeft());
    painter.setClipRect(slice);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = slice;
    // Text without a colour of its own prints black, whatever the screen's palette.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

// The number at the right of the bottom margin, halfway down it.
void drawPageNumber(QPainter &painter, const QPrinter &printer, int page, const QFont &font)
{
    const QRectF paintable = printer.pageRect(QPrinter::DevicePixel);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF bottomMargin(0, paintable.height(), paintable.width(), paper.bottom() - paintable.bottom());
    painter.setFont(font);
    painter.drawText(bottomMargin, Qt::AlignRight | Qt::AlignVCenter, QString::number(page));
}

} // namespace

void choosePage(QPrinter &printer, QTextDocument &document, const PageRule &rule)
{
    printer.setPageLayout(rule.layout(QPageLayout::Portrait));
    if (!rule.orientation && !fitsWithWholeWords(document, printer))
        printer.setPageLayout(rule.layout(QPageLayout::Landscape));
}

void printOnPage(QTextDocument &document, QPrinter &printer)
{
    // A word wider than the page's room is split rather than cut off at the edge.
    if (!fitsWithWholeWords(document, printer))
        setWrapMode(document, QTextOption::WrapAtWordBoundaryOrAnywhere);
    const WholeRows wholeRows(document);

    QPainter painter(&printer);
    if (!painter.isActive())
        return; // the printer would not open; the caller finds nothing printed
    const QFont numberFont = pageNumberFont(document);
    const QList<int> pages = pagesToPrint(printer, printedPageCount(document));
    for (int page : pages) {
        if (page != pages.first() && !printer.newPage())
            return;
        drawPage(painter, document, page);
        drawPageNumber(painter, printer, page, numberFont);
    }
}
