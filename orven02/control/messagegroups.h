#pragma once

// The system messages in groups, by topic or by division, each group a row
// of its own with the count of the messages it holds; a collapsed group
// shows only that row. A list of a hundred thousand messages reads as a
// dozen lines, opened where the engineer looks. Without any window: the
// grid is shown from GroupedMessageCells.

#include "messagecells.h"
#include "messagefilter.h"

#include "data/gridcells.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

#include <memory>

namespace Orven02 {

enum class MessageGrouping { None, ByTopic, ByDivision };

struct MessageGroup {
    qint64 key = 0; // the topic's number, or the division's id (0: none)
    QString caption;
    QVector<int> members; // indexes into the message list, in its order
};

// A division the page lists, with its title.
struct DivisionChoice {
    qint64 id = 0;
    QString title;
};

// In the order a reader expects: "Цех 2" before "Цех 10", the words in
// Russian alphabetical order.
void sortNaturally(QList<DivisionChoice> &divisions);

// The groups of the messages shown (shown[i] for message i), none empty, in
// the order of the topics counted, or of the divisions given (then the
// messages of no division). Messages of no counted topic (the status lines)
// stay outside every group.
QList<MessageGroup> groupMessages(const QVector<MessageTag> &tags, const QVector<bool> &shown, MessageGrouping grouping,
                                  NeverPassedTopic neverPassed, const QList<DivisionChoice> &divisions);

// The grid's rows: the captions, the ungrouped messages shown, then each
// group's row ("▸ caption: count", "▾" when open) followed, when it is
// open, by its messages. A group row has no kind and no person.
class GroupedMessageCells final : public GridCells {
public:
    GroupedMessageCells(std::shared_ptr<const MessageCells> messages, QVector<int> ungrouped,
                        QList<MessageGroup> groups, QSet<qint64> opened);

    int cols() const override;
    int rows() const override;
    QString text(int col, int row) const override;

    // The group whose row this is; -1 for any other row.
    int groupAtRow(int row) const;
    const QList<MessageGroup> &groups() const { return m_groups; }
    // The grid row of a group.
    int rowOfGroup(int group) const;

private:
    struct Row {
        int group = -1; // a group's own row
        int message = -1; // a message's row
    };
    std::shared_ptr<const MessageCells> m_messages;
    QList<MessageGroup> m_groups;
    QSet<qint64> m_opened;
    QVector<Row> m_rows; // grid rows from 1
};

} // namespace Orven02
