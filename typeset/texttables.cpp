/*
 * Walks the frame tree depth first, gathering its tables.
 */
#include "texttables.h"

#include <QTextFrame>
#include <QTextTable>

QList<QTextTable *> tablesIn(const QTextFrame *frame)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables << table;
        // Plain frames are searched too; a childless frame ends the recursion.
        tables << tablesIn(child);
    }
    return tables;
}
