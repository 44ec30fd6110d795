/*
 * Keeps a fixed list of instruction titles with their repeat periods in days and hands out a
 * reference to it.
 */
#include "defaultinstructions.h"

namespace BaseKeep {

const QList<DefaultInstruction> &defaultInstructions()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // A period of 1095 is 3 × 365 days.
    static const QList<DefaultInstruction> instructions = {
        {QStringLiteral("Вводный инструктаж"), 0},
        {QStringLiteral("Инструктаж по охране труда на рабочем месте"), 180},
        {QStringLiteral("Обучение/проверка знаний требований охраны труда работников"), 365},
        {QStringLiteral("Обучение/проверка знаний требований охраны труда руководителей и специалистов"), 1095},
        {QStringLiteral("Вводный противопожарный инструктаж"), 0},
        {QStringLiteral("Противопожарный инструктаж"), 365},
        {QStringLiteral("Обучение пожарно-техническому минимуму"), 1095},
        {QStringLiteral("Инструктаж по электробезопасности для неэлектротехнического персонала"), 365},
        {QStringLiteral("Проверка знаний по электробезопасности"), 1095},
    };
    return instructions;
}

} // namespace BaseKeep
