/*
 * Makes the message grid's cells on request: row 0 from the captions, the rows below from the
 * message list, with an empty text for a column it does not know.
 */
#include "messagecells.h"

namespace Orven02 {

using namespace MessageGridLayout;

MessageCells::MessageCells(QStringList captions, SystemMessageList list)
    : m_captions(std::move(captions)), m_list(std::move(list))
{
}

int MessageCells::cols() const
{
    return Cols;
}

int MessageCells::rows() const
{
    return int(1 + m_list.size());
}

QString MessageCells::text(int col, int row) const
{
    if (row == 0)
        return m_captions.value(col);
    // Grid row 1 is message 0, hence row - 1 here and below.
    const SystemMessage &message = m_list.messages.at(std::size_t(row - 1));
    switch (col) {
    case KindCol:
        return QString::number(int(message.kind));
    case TextCol:
        return m_list.text(row - 1);
    case PersonCol:
    {
        const qint64 personId = m_list.personId(row - 1);
        // Id 0 means no person and leaves the cell empty.
        return personId != 0 ? QString::number(personId) : QString();
    }
    }
    return {};
}

} // namespace Orven02
