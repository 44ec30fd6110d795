#pragma once

// While one lives, what the user clicks, types or closes in any window of
// the program is dropped, not queued: the windows go on painting, and
// nothing the user did meanwhile replays once it is gone.

#include <QObject>

class IgnoredUserInput : public QObject {
public:
    IgnoredUserInput();
    ~IgnoredUserInput() override;
    IgnoredUserInput(const IgnoredUserInput &) = delete;
    IgnoredUserInput &operator=(const IgnoredUserInput &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
