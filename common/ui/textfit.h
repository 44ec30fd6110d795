#pragma once

// Widths that let a control show its whole text in its own font and style.

class QHeaderView;
class QLineEdit;
class QString;
class StringGrid;

namespace TextFit {

// The width of a line edit that shows `text` whole: the text, the inner
// margins, the cursor and the frame.
int lineEditWidth(const QLineEdit &edit, const QString &text);

// The width of a column whose caption shows whole.
int captionWidth(const QHeaderView &header, int section);

// Columns set narrower than their captions are widened to them: a design
// width is the least a column gets, not a cut.
void widenToCaption(QHeaderView &header, int section);
void widenToCaptions(QHeaderView &header);

// Every column as wide as its widest cell, up to about fifty characters
// (a longer text shows in part, whole in its tooltip), and never narrower
// than its caption.
void fitColumnsToCells(StringGrid &grid);

} // namespace TextFit
