#pragma once

// The message grid's cells made from the message list when they are shown
// or read: the kind ("0", "1", "2"), the text and the person's id, under
// the grid's own captions. A hundred thousand messages cost their compact
// list, not three texts each.

#include "messagelist.h"

#include "data/gridcells.h"

#include <QStringList>

namespace Orven02 {

class MessageCells final : public GridCells {
public:
    MessageCells(QStringList captions, SystemMessageList list);

    int cols() const override;
    int rows() const override;
    QString text(int col, int row) const override;

    const SystemMessageList &list() const { return m_list; }

private:
    QStringList m_captions;
    SystemMessageList m_list;
};

} // namespace Orven02
