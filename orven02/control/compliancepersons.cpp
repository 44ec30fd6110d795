/*
 * Flattens compliance cells into one list of texts, six per row, with the captions as the first
 * row.
 */
#include "compliancepersons.h"

namespace Orven02 {

const QStringList &compliancePersonCaptions()
{
    static const QStringList captions{
        QStringLiteral("ФИО"),        QStringLiteral("Подразделение"),         QStringLiteral("Профессия"),
        QStringLiteral("Инструктаж"), QStringLiteral("Последнее прохождение"), QString()};
    return captions;
}

QVector<QString> compliancePersonCells(const ControlTable &table, const QVector<ComplianceCell> &cells)
{
    using namespace ControlLayout;
    const QStringList &captions = compliancePersonCaptions();
    QVector<QString> texts(captions.begin(), captions.end());
    // Three cells need 6 * (3 + 1) = 24 texts.
    texts.reserve(captions.size() * (cells.size() + 1));
    for (const ComplianceCell &cell : cells) {
        const ControlTable::Person &person = table.persons().at(cell.person);
        // Dates stand in every second column, so instruction 2 is read at FirstDateCol + 4. The id
        // must stay last to match kCompliancePersonIdColumn.
        texts << person.name << person.division << person.profession << table.instructions().at(cell.instruction).title
              << table.text(FirstDateCol + 2 * cell.instruction, FirstPersonRow + cell.person)
              << QString::number(person.id);
    }
    return texts;
}

} // namespace Orven02
