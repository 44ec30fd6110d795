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
};

inline constexpr std::array<Kind, 7> kKinds{{
    {"intro", "Вводный инструктаж"},
    {"primary", "Первичный инструктаж на рабочем месте"},
    {"repeated", "Повторный инструктаж"},
    {"unplanned", "Внеплановый инструктаж"},
    {"targeted", "Целевой инструктаж"},
    {"training", "Обучение и проверка знаний"},
    {"other", "Другое"},
}};

// The title of a code; empty for an empty or unknown one.
inline QString titleOf(const QString &code)
{
    for (const Kind &kind : kKinds)
        if (code == QLatin1String(kind.code))
            return QString::fromUtf8(kind.title);
    return {};
}

} // namespace InstructionKinds
