#pragma once

// The bar above the system messages on the page "Организация": the count of
// each topic over the whole list, and the filter by topic, by division and
// by a part of the text. The filter only hides rows of the message grid;
// the list itself stays as it was built.

#include "messagefilter.h"

#include <QObject>
#include <QTimer>
#include <QVector>

namespace Orven02 {

class PageOrganization;

class MessageFilterBar : public QObject {
    Q_OBJECT

public:
    explicit MessageFilterBar(PageOrganization &page, QObject *parent = nullptr);

    // The grid has just been filled: the tag of each message row, in order.
    // Re-reads the divisions of the current organization and filters anew.
    void setMessages(QVector<MessageTag> tags, NeverPassedTopic neverPassed = NeverPassedTopic::Absent);

private:
    void fillTopics(NeverPassedTopic neverPassed);
    void fillDivisions();
    MessageFilter chosenFilter() const;
    void applyFilter();

    PageOrganization &m_page;
    QVector<MessageTag> m_tags;
    // Filtering thousands of rows waits until the typing pauses.
    QTimer m_typingPause;
};

} // namespace Orven02
