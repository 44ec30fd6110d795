#pragma once

// The column widths a report's tables state in a <colgroup>, which Qt's HTML
// reader leaves out: without them a table shares its width out by what its
// cells hold, and a column of short words is as wide as one of long words.

#include <QString>

class QTextDocument;

// Gives each table of the document, read from the page's html, the widths its
// <col style="width: 30mm"> elements state, as shares of the table's width in
// proportion to them: on the paper the template is made for, the lengths
// themselves; on other paper the preview chooses, the table still spans it.
// A table whose <col> elements do not state a length for each of its
// columns keeps the widths by its content. A column still widens for a word
// that does not fit it.
void applyColumnWidths(QTextDocument &document, const QString &html);
