#pragma once

// The briefing journals: the introductory one and the workplace one, each a
// row per person examined in a done protocol of a briefing of its kinds
// (quick instructions among them), for one period and, when chosen, one
// division, in date order.
//
// Which briefing a protocol records: its instruction's kind when the
// instruction has one; an instruction without a kind is told by the first
// word of the protocol's reason ("Вводный", "Первичный", "Повторный",
// "Внеплановый", "Целевой"). Any other reason ("Очередная" of a quick
// instruction among them) tells nothing, and such a protocol is in neither
// journal: an old database's instruction may be a training as well as a
// briefing.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orven02 {

enum class JournalKind { Intro, Workplace };

// The kind code (instructionkinds.h) of one briefing; empty when not told.
QString briefingKindOf(const QString &instructionKind, const QString &storedReason);
// The journal that lists a kind code; none for the kinds that are no briefing.
std::optional<JournalKind> journalOf(const QString &kindCode);

struct JournalRow {
    QDate date;
    QString name; // the full name
    QString birthYear; // empty when the birth day is not known
    QString profession; // as the protocol recorded it, else the person's
    QString division; // the person's
    QString briefing; // workplace journal: "первичный на рабочем месте", "повторный", ...
    QString reason; // workplace journal, unplanned and targeted briefings only
    QString instructor; // "Иванов И.И., мастер"; empty: to be written by hand
};

struct JournalRequest {
    JournalKind kind = JournalKind::Intro;
    qint64 organizationId = 0;
    qint64 divisionId = 0; // 0: every division
    QDate from;
    QDate to;
};

struct Journal {
    JournalKind kind = JournalKind::Intro;
    QString organization; // the full title, else the short one
    QString division; // empty for every division
    QDate from;
    QDate to;
    QList<JournalRow> rows;
};

QString journalTitle(JournalKind kind);
// The captions of the journal's columns, in their order.
QStringList journalColumns(JournalKind kind);
// A row's texts under those captions; the signature and training cells are
// empty, for handwriting. The date is the first.
QStringList journalRowTexts(JournalKind kind, const JournalRow &row);

// Throws AppError when the period ends before it starts.
Journal buildJournal(const QString &databasePath, const JournalRequest &request);

} // namespace Orven02
