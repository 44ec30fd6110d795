#pragma once

// Where the laid-out document's pages break: table rows kept whole, and the
// count of pages that hold anything to print.

#include <QList>

#include <functional>

class QTextDocument;

// While it lives, every table row that the page's end would cut in two
// starts on the next page instead, when it is at most half a page tall: a
// row's lines on two pages leave part of the row's text drawn, clipped, on
// the other page too. The document must be laid out on its pages. At its end
// the document's formats are as before, so that the preview can lay the
// page out again on other paper.
class WholeRows {
public:
    explicit WholeRows(QTextDocument &document);
    ~WholeRows();
    WholeRows(const WholeRows &) = delete;
    WholeRows &operator=(const WholeRows &) = delete;

private:
    bool moveFirstCutRow();

    QTextDocument &m_document;
    QList<std::function<void()>> m_restore; // the formats changed, latest last
};

// The pages up to the last one with something on it: blank paragraphs after
// the content (a closing "<p>&nbsp;</p>", the empty block Qt keeps after a
// table) run onto no page of their own. At least one.
int printedPageCount(const QTextDocument &document);
