#pragma once

// The system messages of the current organization, without any window:
// empty directories, instruction deadlines read from the control grid and
// expiring person documents, in that order.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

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
enum class SystemMessageKind {
    AllClear = 0, // the single green "nothing to report" line
    Alarm = 1,    // red: empty directories, overdue, documents within a week
    Notice = 2,   // blue: no current organization, due within 30 days
};

// What a message is about; the page counts and filters the messages by it.
enum class MessageTopic {
    Status, // no current organization, nothing to report
    Overdue, // an instruction's knowledge check is past its date
    DueSoon, // an instruction's knowledge check is due today or within 30 days
    Document, // a person's document expires
    Directory, // a directory is empty
    NeverPassed, // a person required to take an instruction never passed it
};

// A deadline message keeps what its text is made of rather than the text:
// at a large organization there are a hundred thousand of them, and only
// those on screen are ever read.
struct SystemMessage {
    SystemMessageKind kind;
    MessageTopic topic;
    QString text;          // the whole text; of a deadline, the person's name
    qint64 personId = 0;   // 0: not about a person
    qint64 divisionId = 0; // the person's division; 0: none
    int instruction = -1; // of a deadline or a pass missing: its index in SystemMessageList::titles
    qint64 daysLeft = 0;   // of a deadline
};

struct SystemMessageList {
    QList<SystemMessage> messages;
    QStringList titles; // the deadlines' instruction titles, each on one line

    qsizetype size() const { return messages.size(); }
    // The message's text as the list shows it.
    QString text(qsizetype index) const;
};

// The control grid as the messages read it, cells by (col, row).
struct ControlGridCells {
    int cols = 0;
    int rows = 0;
    std::function<QString(int col, int row)> cell;
    // The days left behind a date cell when the grid keeps its values
    // (nothing for an empty cell or a period of 0); without it the cell's
    // date and the period are read from the texts.
    std::function<std::optional<qint64>(int col, int row)> daysLeft;
    // Whether the date cell is of a required person who never passed (with
    // the instructions' professions considered); without it the cell's text
    // tells.
    std::function<bool(int col, int row)> neverPassed;
};

class ControlTable;

// The control table as the messages read it, its values rather than its
// texts; the table must outlive the cells.
ControlGridCells controlGridCells(const ControlTable &table, const QDateTime &now);

// organizationId 0: no current organization.
SystemMessageList collectSystemMessages(const QString &databasePath, qint64 organizationId,
                                           const ControlGridCells &control, const QDateTime &now);

// The text colour of a kind as stored in the grid; invalid for anything else.
QColor messageColour(const QString &storedKind);

} // namespace Orven02
