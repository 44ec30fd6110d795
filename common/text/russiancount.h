#pragma once

// Russian nouns after a number take one of three forms: "1 сотрудник",
// "3 сотрудника", "5 сотрудников" (and "21 сотрудник", "12 сотрудников").

#include <QtGlobal>

enum class CountForm { One, Few, Many };

CountForm countForm(qint64 count);
