#pragma once

// Lays a report out on the printer's page: the paper and margins its @page
// rule asks for, the text across the whole paintable width, words kept
// whole wherever the page has room for them.

#include "pagerule.h"

class QPrinter;
class QTextDocument;

// Gives the printer the page the report asks for. When the rule states no
// paper or orientation, the page is portrait unless the report's content (a
// wide table) cannot fit the portrait width with its words whole; then it is
// landscape.
void choosePage(QPrinter &printer, QTextDocument &document, const PageRule &rule);

// Lays the document out on the printer's current page (the preview may have
// changed it since choosePage) and prints it, each page numbered at the
// right of its bottom margin.
void printOnPage(QTextDocument &document, QPrinter &printer);
