#pragma once

// Counting and filtering the system messages, without any window. The
// message grid keeps the texts; beside it one compact tag per message row
// says what the message is about and whose division it belongs to.

#include "messagelist.h"

#include <QList>
#include <QString>
#include <QVector>

#include <optional>

namespace Orven02 {

struct MessageTag {
    MessageTopic topic;
    qint64 divisionId = 0; // 0: not about a person
};

// Whether the messages tell of instructions never passed: only when the
// instructions' professions are considered.
enum class NeverPassedTopic { Absent, Counted };

// The topics the page counts and offers to filter by, in the order shown.
QList<MessageTopic> countedTopics(NeverPassedTopic neverPassed = NeverPassedTopic::Absent);
QString topicCaption(MessageTopic topic);

// "Просрочено: 120  Скоро срок: 45  Документы: 3  Справочники: 1", with
// "Не проходили: 7" after "Скоро срок" when counted: the messages shown
// (shown[i] for message i), and while the filter hides some, the whole
// list's beside them: "Просрочено: 12 из 120".
QString topicCounts(const QVector<MessageTag> &tags, const QVector<bool> &shown,
                    NeverPassedTopic neverPassed = NeverPassedTopic::Absent);

struct MessageFilter {
    std::optional<MessageTopic> topic; // none: any topic
    qint64 divisionId = 0;             // 0: any division, and messages about nobody
    QString text;                      // a part of the text in any case; empty: any

    bool accepts(const MessageTag &tag, const QString &messageText) const;
};

} // namespace Orven02
