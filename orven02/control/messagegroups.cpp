/*
 * Gathers message indexes into groups and lays the result out as the rows of a grid. groupMessages
 * makes one empty group per topic or division in display order, files each shown message under its
 * key and drops the groups left empty. GroupedMessageCells flattens those groups into a single row
 * list in its constructor, and the text and row lookups read that list, so opening or closing a
 * group takes a new object.
 */
#include "messagegroups.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace Orven02 {

using namespace MessageGridLayout;

namespace {

const QString kNoDivision = QStringLiteral("Без подразделения");
const QChar kClosedMark(0x25B8); // ▸
const QChar kOpenedMark(0x25BE); // ▾

qint64 groupKey(const MessageTag &tag, MessageGrouping grouping)
{
    return grouping == MessageGrouping::ByTopic ? qint64(tag.topic) : tag.divisionId;
}

} // namespace

void sortNaturally(QList<DivisionChoice> &divisions)
{
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Titles that differ only in case compare equal here, and the stable sort keeps such divisions
    // in the order they came.
    std::stable_sort(divisions.begin(), divisions.end(), [&collator](const DivisionChoice &a, const DivisionChoice &b) {
        return collator.compare(a.title, b.title) < 0;
    });
}

QList<MessageGroup> groupMessages(const QVector<MessageTag> &tags, const QVector<bool> &shown, MessageGrouping grouping,
                                  NeverPassedTopic neverPassed, const QList<DivisionChoice> &divisions)
{
    QList<MessageGroup> groups;
    if (grouping == MessageGrouping::ByTopic) {
        for (const MessageTopic topic : countedTopics(neverPassed))
            groups.append({qint64(topic), topicCaption(topic), {}});
    } else {
        for (const DivisionChoice &division : divisions)
            groups.append({division.id, division.title, {}});
        groups.append({0, kNoDivision, {}});
    }
    QHash<qint64, int> groupOfKey;
    for (int i = 0; i < groups.size(); ++i)
        groupOfKey.insert(groups[i].key, i);
    const QList<MessageTopic> counted = countedTopics(neverPassed);
    for (int i = 0; i < tags.size(); ++i) {
        // QVector::value gives false past the end, so a message without an entry in shown is left
        // out.
        if (!shown.value(i) || !counted.contains(tags[i].topic))
            continue;
        // A division gone since the list was built counts with no division.
        const int group = groupOfKey.value(groupKey(tags[i], grouping), groupOfKey.value(0, -1));
        // -1 means that neither the message's key nor key 0 has a group.
        if (group >= 0)
            groups[group].members.append(i);
    }
    // Only now, as groupOfKey holds positions in the list and an earlier removal would shift them.
    groups.removeIf([](const MessageGroup &group) { return group.members.isEmpty(); });
    return groups;
}

GroupedMessageCells::GroupedMessageCells(std::shared_ptr<const MessageCells> messages, QVector<int> ungrouped,
                                         QList<MessageGroup> groups, QSet<qint64> opened)
    : m_messages(std::move(messages)), m_groups(std::move(groups)), m_opened(std::move(opened))
{
    for (const int message : ungrouped)
        m_rows.append({-1, message});
    for (int group = 0; group < m_groups.size(); ++group) {
        m_rows.append({group, -1});
        if (m_opened.contains(m_groups[group].key))
            for (const int message : m_groups[group].members)
                m_rows.append({-1, message});
    }
}

int GroupedMessageCells::cols() const
{
    return Cols;
}

int GroupedMessageCells::rows() const
{
    return 1 + int(m_rows.size());
}

QString GroupedMessageCells::text(int col, int row) const
{
    if (row == 0)
        return m_messages->text(col, 0);
    const Row &at = m_rows.at(row - 1);
    // Row 0 of the message cells is their caption row, so message 0 is read from row 1.
    if (at.message >= 0)
        return m_messages->text(col, at.message + 1);
    if (col != TextCol)
        return QString();
    const MessageGroup &group = m_groups.at(at.group);
    return QStringLiteral("%1 %2: %3")
        .arg(m_opened.contains(group.key) ? kOpenedMark : kClosedMark, group.caption)
        .arg(group.members.size());
}

int GroupedMessageCells::groupAtRow(int row) const
{
    // Message rows hold group -1, so they give the same answer as the caption row and a row out of
    // range.
    return row >= 1 && row <= m_rows.size() ? m_rows.at(row - 1).group : -1;
}

int GroupedMessageCells::rowOfGroup(int group) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].group == group)
            return i + 1;
    return -1;
}

} // namespace Orven02
