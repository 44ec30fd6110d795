#include "printlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

namespace {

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
    document.print(&printer);
}
