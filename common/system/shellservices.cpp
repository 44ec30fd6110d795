/*
 * Starts programs through QProcess and opens files and addresses through QDesktopServices, behind
 * one replaceable ShellServices object. instance() and install() both work on the pointer held in
 * current(), which is filled on first use. install() destroys the previous object, so a reference
 * from instance() must not be kept across it.
 */
#include "shellservices.h"

#include "ignoreduserinput.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QUrl>

QString executablePath(const QString &folder, const QString &baseName)
{
#ifdef Q_OS_WIN
    return folder + baseName + QStringLiteral(".exe");
#else
    return folder + baseName;
#endif
}

namespace {

// The program's windows keep painting while the other program runs; what
// the user does in them meanwhile is dropped, not replayed afterwards.
void waitForEnd(QProcess &process)
{
    // An event loop needs an application object; without one the wait blocks the thread, with no
    // time limit.
    if (!QCoreApplication::instance()) {
        process.waitForFinished(-1);
        return;
    }
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    const IgnoredUserInput ignored;
    // A short program may already have ended; its finished signal would then not come again, and
    // the loop would never quit.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
}

class DesktopShellServices final : public ShellServices {
public:
    int startProgram(const QString &program, const QString &workingFolder, bool wait) override
    {
        QProcess process;
        process.setProgram(program);
        process.setWorkingDirectory(workingFolder);
        if (!wait) {
            // QProcess's own error numbers start at 0; ours reserve 0 for success.
            return process.startDetached() ? 0 : int(QProcess::FailedToStart) + 1;
        }
        process.start();
        if (!process.waitForStarted())
            return int(process.error()) + 1;
        waitForEnd(process);
        // A crash or a non-zero exit code of the program does not change this result.
        return 0;
    }

    bool openDocument(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    bool openUrl(const QString &url) override
    {
        return QDesktopServices::openUrl(QUrl(url));
    }
};

std::unique_ptr<ShellServices> &current()
{
    static std::unique_ptr<ShellServices> services = std::make_unique<DesktopShellServices>();
    return services;
}

} // namespace

ShellServices &ShellServices::instance()
{
    return *current();
}

void ShellServices::install(std::unique_ptr<ShellServices> replacement)
{
    current() = replacement ? std::move(replacement) : std::make_unique<DesktopShellServices>();
}
