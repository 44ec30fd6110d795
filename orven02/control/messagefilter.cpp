/*
 * Decides whether a message passes the filter and words the counts per topic. topicCounts takes
 * its topics and their order from countedTopics, so a topic left out there, such as Status, enters
 * no count.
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
        break;
    }
    return {};
}

QString topicCounts(const QVector<MessageTag> &tags, const QVector<bool> &shown, NeverPassedTopic neverPassed)
{
    // One hidden message switches the whole line to the long form, so a topic with nothing hidden
    // then reads "Документы: 3 из 3". An empty list counts as fully shown.
    const bool allShown = std::all_of(shown.cbegin(), shown.cend(), [](bool isShown) { return isShown; });
    QStringList parts;
    for (const MessageTopic topic : countedTopics(neverPassed)) {
        qsizetype total = 0;
        qsizetype seen = 0;
        for (qsizetype i = 0; i < tags.size(); ++i) {
            if (tags[i].topic != topic)
                continue;
            ++total;
            // value() gives false past the end, so a message without a flag is not counted as
            // seen.
            seen += shown.value(i) ? 1 : 0;
        }
        parts << (allShown ? QStringLiteral("%1: %2").arg(topicCaption(topic)).arg(total)
                           : QStringLiteral("%1: %2 из %3").arg(topicCaption(topic)).arg(seen).arg(total));
    }
    return parts.join(QLatin1String("  "));
}

bool MessageFilter::accepts(const MessageTag &tag, const QString &messageText) const
{
    // An unset part lets any message through. An empty search text is contained in any string, so
    // the caller may then pass an empty messageText.
    return (!topic || tag.topic == *topic) && (divisionId == 0 || tag.divisionId == divisionId)
           && messageText.contains(text, Qt::CaseInsensitive);
}

} // namespace Orven02
