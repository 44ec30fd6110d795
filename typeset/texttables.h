#pragma once

// The tables of a laid-out document, in the order their HTML opens them.

#include <QList>

class QTextFrame;
class QTextTable;

// The tables in the frame and, each after its own, those nested in it.
QList<QTextTable *> tablesIn(const QTextFrame *frame);
