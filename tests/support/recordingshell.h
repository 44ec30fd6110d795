#pragma once

// Stands in for the desktop while installed: records the programs, files and
// addresses the code asks to open, and starts nothing.

#include "system/shellservices.h"

#include <QStringList>

#include <functional>

struct RecordingShell final : ShellServices {
    int startProgram(const QString &program, const QString &workingFolder, bool wait) override
    {
        started << program + QLatin1Char('|') + workingFolder + (wait ? QStringLiteral("|wait") : QString());
        if (whenStarting)
            whenStarting();
        return startError;
    }
    bool openDocument(const QString &path) override
    {
        opened << path;
        return true;
    }
    bool openUrl(const QString &url) override
    {
        opened << url;
        return true;
    }

    QStringList started;
    QStringList opened;
    int startError = 0;
    // Runs as a program starts: what the started program would find.
    std::function<void()> whenStarting;
};

// Installs a RecordingShell for the lifetime of the scope.
class ShellRecording {
public:
    ShellRecording()
    {
        auto shell = std::make_unique<RecordingShell>();
        m_shell = shell.get();
        ShellServices::install(std::move(shell));
    }
    ~ShellRecording() { ShellServices::install(nullptr); }
    RecordingShell &operator*() const { return *m_shell; }
    RecordingShell *operator->() const { return m_shell; }

private:
    RecordingShell *m_shell;
};
