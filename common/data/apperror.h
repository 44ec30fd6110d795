#pragma once

#include <QString>
#include <stdexcept>

// An error meant for the user: the general error report shows its text.
// Thrown by the data layer and the computations; windows never catch it
// unless they have something better to say.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};
