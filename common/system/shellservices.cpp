#include "shellservices.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopShellServices final : public ShellServices {
public:
    bool startProgram(const QString &program, const QString &workingFolder, bool wait) override
    {
        if (!wait)
            return QProcess::startDetached(program, {}, workingFolder);
        QProcess process;
        process.setWorkingDirectory(workingFolder);
        process.start(program, {});
        if (!process.waitForStarted())
            return false;
        process.waitForFinished(-1);
        return true;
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
