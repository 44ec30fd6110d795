/*
 * Starts other programs and opens files or addresses for the program, all through one replaceable
 * object. Callers reach that object by instance(), which reads the same holder that install()
 * overwrites. The desktop implementation put there by default uses QProcess and QDesktopServices.
 */
#include "shellservices.h"

#include <QDesktopServices>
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

class DesktopShellServices final : public ShellServices {
public:
    int startProgram(const QString &program, const QString &workingFolder, bool wait) override
    {
        QProcess process;
        process.setProgram(program);
        process.setWorkingDirectory(workingFolder);
        // A detached start tells only success or failure, so a failure here returns 0 + 1 = 1.
        if (!wait) {
            // QProcess's own error numbers start at 0; ours reserve 0 for success.
            return process.startDetached() ? 0 : int(QProcess::FailedToStart) + 1;
        }
        process.start();
        if (!process.waitForStarted())
            return int(process.error()) + 1;
        // -1 lifts QProcess's 30-second limit on waiting; the program's own exit code is not
        // passed on.
        process.waitForFinished(-1);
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
    // The assignment destroys the previous object, so a reference kept from instance() must not be
    // used afterwards.
    current() = replacement ? std::move(replacement) : std::make_unique<DesktopShellServices>();
}
