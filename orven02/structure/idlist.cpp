/*
 * Fills combo boxes from a query and translates between the selected item and its row's key. Keys
 * are stored and searched as qint64 variants, so both sides must keep that type.
 */
#include "idlist.h"

#include "data/datasetaction.h"

#include <QComboBox>

namespace Orven02 {

namespace IdList {

void appendRows(QComboBox *list, TSqlite3Dataset &dataset, const SqlCommand &query, const QString &titleField,
                const QString &idField)
{
    openOn(dataset, QString(), query);
    const ClosedAtEnd closed(dataset);
    for (dataset.first(); !dataset.eof(); dataset.next())
        list->addItem(dataset.fieldByName(titleField).asString(),
                      QVariant::fromValue(dataset.fieldByName(idField).asInteger()));
}

void selectId(QComboBox *list, qint64 id)
{
    // findData gives -1 for an unknown key, and index -1 clears the selection.
    list->setCurrentIndex(list->findData(QVariant::fromValue(id)));
}

qint64 selectedId(const QComboBox *list)
{
    return list->currentIndex() < 0 ? 0 : list->currentData().toLongLong();
}

} // namespace IdList

} // namespace Orven02
