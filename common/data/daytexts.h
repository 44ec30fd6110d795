#pragma once

// The dd.mm.yyyy texts of the days from first to last, made once: a table
// showing the same dates in thousands of cells hands out shared copies
// instead of making a text per cell each time one is read. A range of more
// than a century is not kept; its days, and any day outside the range, get
// their text made when asked.

#include <QString>
#include <QVector>

class DayTexts {
public:
    DayTexts() = default;
    DayTexts(qint64 first, qint64 last);

    QString text(qint64 day) const;

private:
    qint64 m_first = 0;
    QVector<QString> m_texts;
};
