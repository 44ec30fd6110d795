#pragma once

// The bar above the system messages on the page "Организация": the count of
// each topic among the messages shown, beside the whole list's; the filter
// by topic, by division and by a part of the text; and the grouping by
// topic or division. The filter only hides rows of the message grid, the
// list itself stays as it was built; grouped, the grid shows the groups
// the filter leaves, a click on a group's row opening or closing it.

#include "messagegroups.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <memory>

namespace Orven02 {

class PageOrganization;

class MessageFilterBar : public QObject {
    Q_OBJECT

public:
    explicit MessageFilterBar(PageOrganization &page, QObject *parent = nullptr);

    // The grid has just been filled: the tag of each message row, in order.
    // Re-reads the divisions of the current organization and filters anew.
    void setMessages(QVector<MessageTag> tags, NeverPassedTopic neverPassed = NeverPassedTopic::Absent);
    // Lets go of what the bar keeps of the list shown, before a new list is
    // built: the tags, the filter's choice and the groups.
    void dropMessages();

private:
    void fillTopics(NeverPassedTopic neverPassed);
    void fillDivisions();
    MessageFilter chosenFilter() const;
    MessageGrouping chosenGrouping() const;
    void applyFilter();
    void showRows();
    void showGroups();
    void sgrdMessageClick(int col, int row);

    PageOrganization &m_page;
    // The grid owns what it shows, the list or its groups: the bar only reads
    // them, so that the grid letting go of its cells before a fill frees them.
    std::weak_ptr<const MessageCells> m_messages; // the whole list, as built
    QVector<MessageTag> m_tags;
    NeverPassedTopic m_neverPassed = NeverPassedTopic::Absent;
    QList<DivisionChoice> m_divisions; // in the division list's order
    QVector<bool> m_shown; // per message: the filter lets it show
    MessageGrouping m_grouping = MessageGrouping::None;
    std::weak_ptr<const GroupedMessageCells> m_groups; // the grid's source while grouped
    QSet<qint64> m_opened; // the keys of the groups open
    // Filtering thousands of rows waits until the typing pauses.
    QTimer m_typingPause;
};

} // namespace Orven02
