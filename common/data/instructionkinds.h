#pragma once

// The kinds of instruction (tblInstructions.insKind holds the code): the
// briefings the journals list, and the training and knowledge tests that
// the register of trained persons takes. An empty code: not told.

#include <QString>

#include <array>

namespace InstructionKinds {

struct Kind {
    const char *code;
    const char *title; // UTF-8
    bool briefing; // a briefing, which the journals list and the register does not take
};

inline constexpr std::array<Kind, 7> kKinds{{
    {"intro", "Вводный инструктаж", true},
    {"primary", "Первичный инструктаж на рабочем месте", true},
    {"repeated", "Повторный инструктаж", true},
    {"unplanned", "Внеплановый инструктаж", true},
    {"targeted", "Целевой инструктаж", true},
    {"training", "Обучение и проверка знаний", false},
    {"other", "Другое", false},
}};

// The title of a code; empty for an empty or unknown one.
inline QString titleOf(const QString &code)
{
    for (const Kind &kind : kKinds)
        if (code == QLatin1String(kind.code))
            return QString::fromUtf8(kind.title);
    return {};
}

// Whether a code is one of the briefings.
inline bool isBriefing(const QString &code)
{
    for (const Kind &kind : kKinds)
        if (code == QLatin1String(kind.code))
            return kind.briefing;
    return false;
}

} // namespace InstructionKinds
