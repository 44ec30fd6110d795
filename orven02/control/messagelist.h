#pragma once

// The system messages of the current organization, without any window:
// empty directories, instruction deadlines read from the control grid and
// expiring person documents, in that order.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Orven02 {

// The message grid's columns: the kind, the text, the person's id (empty:
// not about a person); row 0 holds the captions.
namespace MessageGridLayout {
constexpr int KindCol = 0;
constexpr int TextCol = 1;
constexpr int PersonCol = 2;
constexpr int Cols = 3;
} // namespace MessageGridLayout

// Stored in the message grid as "0", "1", "2".
enum class SystemMessageKind : quint8 {
    AllClear = 0, // the single green "nothing to report" line
    Alarm = 1,    // red: empty directories, overdue, documents within a week
    Notice = 2,   // blue: no current organization, due within 30 days
};

// What a message is about; the page counts and filters the messages by it.
enum class MessageTopic : quint8 {
    Status, // no current organization, nothing to report
    Overdue, // an instruction's knowledge check is past its date
    DueSoon, // an instruction's knowledge check is due today or within 30 days
    Document, // a person's document expires
    Directory, // a directory is empty
    NeverPassed, // a person required to take an instruction never passed it
};

// Whom or what a message is about: a deadline's person (its name), shared
// by all the person's deadlines, or the whole text of any other message.
struct MessageSubject {
    QString text;
    qint64 personId = 0;   // 0: not about a person
    qint64 divisionId = 0; // the person's division; 0: none
};

// A message keeps what its text is made of rather than the text, in 16
// bytes: at a large organization there are a million of them, and only
// those on screen are ever read.
struct SystemMessage {
    SystemMessageKind kind;
    MessageTopic topic;
    qint32 subject = 0;      // its index in SystemMessageList::subjects
    qint32 instruction = -1; // of a deadline or a pass missing: its index in SystemMessageList::titles
    qint32 daysLeft = 0;     // of a deadline
};

struct SystemMessageList {
    std::vector<SystemMessage> messages;
    QList<MessageSubject> subjects;
    QStringList titles; // the deadlines' instruction titles, each on one line

    qsizetype size() const { return qsizetype(messages.size()); }
    // The message's text as the list shows it.
    QString text(qsizetype index) const;
    qint64 personId(qsizetype index) const { return subjectOf(index).personId; }
    qint64 divisionId(qsizetype index) const { return subjectOf(index).divisionId; }
    // A message with a text of its own.
    void add(SystemMessageKind kind, MessageTopic topic, const QString &text, qint64 personId = 0);

private:
    const MessageSubject &subjectOf(qsizetype index) const { return subjects.at(messages.at(index).subject); }
};

// The control grid as its texts, cells by (col, row): the messages read the
// dates and periods back from them when the grid no longer shows a table as
// built (its cells edited).
struct ControlGridTexts {
    int cols = 0;
    int rows = 0;
    std::function<QString(int col, int row)> cell;
};

class ControlTable;

// organizationId 0: no current organization. The deadlines come from the
// control table's values, or from the grid's texts.
SystemMessageList collectSystemMessages(const QString &databasePath, qint64 organizationId,
                                        const ControlTable &control, const QDateTime &now);
SystemMessageList collectSystemMessages(const QString &databasePath, qint64 organizationId,
                                        const ControlGridTexts &control, const QDateTime &now);

// The text colour of a kind as stored in the grid; invalid for anything else.
QColor messageColour(const QString &storedKind);

} // namespace Orven02
