#pragma once

// A date as it is typed into a date box: d.m.yy, d.m.yyyy or dd.mm.yyyy.
// A two-digit year falls in 1930-2029, the window Windows uses unless told
// otherwise: "1.2.21" is 01.02.2021, "7.11.85" is 07.11.1985.

#include <QDate>
#include <QString>

namespace TypedDate {

struct Reading {
    QDate date;      // valid when the text is a date
    QString problem; // what is wrong with the text; empty for a date or a blank text
};

// A blank text (empty or the blank date-box text) reads as no date and no problem.
Reading read(const QString &text);

} // namespace TypedDate
