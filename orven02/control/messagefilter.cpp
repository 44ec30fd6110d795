/*
 * Sorts messages by topic for counting and filtering. The list of counted topics fixes both which
 * topics the summary line names and their order, while the filter tests one message at a time
 * against its tag and text.
 */
#include "messagefilter.h"

#include <QStringList>

#include <algorithm>

namespace Orven02 {

QList<MessageTopic> countedTopics(NeverPassedTopic neverPassed)
{
    if (neverPassed == NeverPassedTopic::Counted)
        return {MessageTopic::Overdue, MessageTopic::DueSoon, MessageTopic::NeverPassed, MessageTopic::Document,
                MessageTopic::Directory};
    return {MessageTopic::Overdue, MessageTopic::DueSoon, MessageTopic::Document, MessageTopic::Directory};
}

QString topicCaption(MessageTopic topic)
{
    switch (topic) {
    case MessageTopic::Overdue:
        return QStringLiteral("Просрочено");
    case MessageTopic::DueSoon:
        return QStringLiteral("Скоро срок");
    case MessageTopic::Document:
        return QStringLiteral("Документы");
    case MessageTopic::Directory:
        return QStringLiteral("Справочники");
    case MessageTopic::NeverPassed:
        return QStringLiteral("Не проходили");
    case MessageTopic::Status:
        // Status has no caption and is absent from both counted lists, so it never reaches the
        // summary.
        break;
    }
    return {};
}

QString topicCounts(const QVector<MessageTag> &tags, NeverPassedTopic neverPassed)
{
    QStringList parts;
    for (const MessageTopic topic : countedTopics(neverPassed)) {
        // The tags are scanned once per topic, and a topic without messages still appears with 0.
        const auto count = std::count_if(tags.cbegin(), tags.cend(), [topic](const MessageTag &tag) {
            return tag.topic == topic;
        });
        parts << QStringLiteral("%1: %2").arg(topicCaption(topic)).arg(count);
    }
    return parts.join(QLatin1String("  "));
}

bool MessageFilter::accepts(const MessageTag &tag, const QString &messageText) const
{
    // A condition left unset lets everything through: no topic, division 0 or an empty text. With
    // division 5 chosen, a message tagged with division 0 is rejected.
    return (!topic || tag.topic == *topic) && (divisionId == 0 || tag.divisionId == divisionId)
           && messageText.contains(text, Qt::CaseInsensitive);
}

} // namespace Orven02
