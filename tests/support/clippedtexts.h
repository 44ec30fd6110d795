#pragma once

// The texts of a shown window that do not fit their controls: labels,
// buttons, check boxes, read-only and date fields, the column headers
// of its lists, and the texts drawn on its charts. Each entry names the control, its text and the widths, so
// that a failing test says what to widen.

#include <QStringList>

class QWidget;

QStringList clippedTexts(const QWidget &window);
