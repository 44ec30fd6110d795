#pragma once

// What a date box lets be typed: digits in up to three groups parted by
// points, at most two in the day and in the month, four in the year. A
// digit typed after a whole day or month starts the next group, so that
// "01022021" typed without points still reads "01.02.2021".

#include <QValidator>

class DateValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
