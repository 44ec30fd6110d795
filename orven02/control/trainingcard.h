#pragma once

// The training card of one person: who the person is, where the person
// stands with each instruction that applies, and the person's documents
// with their validity. The instruction rows come from the control table of
// that one person, so the card and the table never disagree.

#include "controltable.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orven02 {

struct TrainingCardRow {
    QString instruction;
    QString period; // days; "—" for an instruction never repeated
    QString passDate; // the latest pass, dd.mm.yyyy; empty when none is dated
    QString protocolNumber;
    QString nextDate; // pass day + period; empty without a period or a dated pass
    CellState state = CellState::NeverPassed;
    QString stateText;
};

struct TrainingCardDocument {
    QString type;
    QString number;
    QString issued; // dd.mm.yyyy
    QString validUntil; // as the person card shows it
    QString validity;
};

struct TrainingCard {
    QString name;
    QString number;
    QString profession;
    QString division;
    QString organization;
    // Those the control table tells the person's standing with and that
    // apply to the person, in the table's order.
    QList<TrainingCardRow> instructions;
    QList<TrainingCardDocument> documents; // in the order they were added
};

// The captions of the instruction and document lists, and each row's texts
// in their order, for the window and the sheet alike. The state is the
// last column of an instruction row.
inline const QStringList kTrainingCardColumns{
    QStringLiteral("Инструктаж, обучение"), QStringLiteral("Периодичность, дн."), QStringLiteral("Дата прохождения"),
    QStringLiteral("№ протокола"),          QStringLiteral("Следующий срок"),     QStringLiteral("Состояние")};
inline const QStringList kTrainingCardDocumentColumns{QStringLiteral("Тип документа"), QStringLiteral("Номер"),
                                                      QStringLiteral("Дата выдачи"), QStringLiteral("Срок до"),
                                                      QStringLiteral("Действие")};
QStringList rowTexts(const TrainingCardRow &row);
QStringList documentTexts(const TrainingCardDocument &document);

// Throws AppError when there is no such person.
TrainingCard buildTrainingCard(const QString &databasePath, qint64 personId, RequirementRule rule,
                               const QDateTime &now);

QString stateText(CellState state);

// The state column's colour: overdue and never passed as the table's
// urgent cells, due soon as its approaching ones; invalid for the rest.
QColor stateColour(CellState state);

// "бессрочно", "истёк", "истекает через N дн." (30 days or less) or
// "действует до dd.mm.yyyy"; empty for a document without a readable date.
QString documentValidityText(const std::optional<qint64> &validDay, QDate today);

} // namespace Orven02
