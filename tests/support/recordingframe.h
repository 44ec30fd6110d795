#pragma once

// A main window stand-in for page tests: records the status texts, the
// notices and the busy indication instead of showing them.

#include "kit/mainframe.h"

#include <QStringList>

using namespace Orven02;

class RecordingFrame final : public MainFrame {
public:
    void ShowBusy(bool Busy) override { statuses << (Busy ? QStringLiteral("Обновление данных...") : QStringLiteral("Готово")); }
    void showStatus(const QString &text) override { statuses << text; }
    void showNotice(const QString &text) override { notices << text; }
    void RefreshMessages() override { ++messageRefreshes; }

    QStringList statuses;
    QStringList notices;
    int messageRefreshes = 0;
};
