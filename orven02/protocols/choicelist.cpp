/*
 * Keeps each choice's key as the data of its entry, so select and chosenID work by key and equal
 * titles cause no mix-up.
 */
#include "choicelist.h"

#include <QComboBox>

namespace Orven02 {

namespace ChoiceList {

void fill(QComboBox *box, const QList<Choice> &choices)
{
    box->clear();
    for (const Choice &choice : choices)
        box->addItem(choice.Title, QVariant::fromValue(choice.ID));
    box->setCurrentIndex(choices.isEmpty() ? -1 : 0);
}

void select(QComboBox *box, qint64 id)
{
    const int index = box->findData(QVariant::fromValue(id));
    if (index >= 0)
        box->setCurrentIndex(index);
}

qint64 chosenID(const QComboBox *box)
{
    // 0 means no selection, so it cannot also serve as a row's key.
    return box->currentIndex() < 0 ? 0 : box->currentData().toLongLong();
}

} // namespace ChoiceList

} // namespace Orven02
