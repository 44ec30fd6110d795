#pragma once

// Drop-down lists whose items carry the key of the row they name.

#include "data/dataset.h"

class QComboBox;

namespace Orven02 {

namespace IdList {

// Appends the title of every row of the query with its key, in the query's
// order; the dataset is closed afterwards.
void appendRows(QComboBox *list, TSqlite3Dataset &dataset, const SqlCommand &query, const QString &titleField,
                const QString &idField);
// Selects the first item carrying the key; none when no item does.
void selectId(QComboBox *list, qint64 id);
// The key of the selected item; 0 when none is selected.
qint64 selectedId(const QComboBox *list);

} // namespace IdList

} // namespace Orven02
