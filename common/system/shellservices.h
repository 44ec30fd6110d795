#pragma once

// Starting other programs and handing files and addresses to the desktop.
// The programs call the functions below; tests install their own
// implementation to record the calls instead of starting anything.

#include <QString>
#include <QStringList>

#include <memory>

// The file of one of our programs in the given folder (".exe" on Windows).
QString executablePath(const QString &folder, const QString &baseName);

class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Starts the program with no arguments in the working folder; with wait,
    // returns when it has ended. Returns 0 when it was started, otherwise a
    // non-zero error code.
    virtual int startProgram(const QString &program, const QString &workingFolder, bool wait) = 0;
    // Opens a document with the desktop's handler for its type.
    virtual bool openDocument(const QString &path) = 0;
    // Opens a web address in the default browser.
    virtual bool openUrl(const QString &url) = 0;

    static ShellServices &instance();
    // Replaces the implementation (tests); nullptr restores the real one.
    static void install(std::unique_ptr<ShellServices> replacement);
};
