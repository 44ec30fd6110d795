#include "datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataFolder {

namespace {

const QString kSharedName = QStringLiteral("Orven");
const QString kTemplates = QStringLiteral("temples/");

std::optional<QString> userDataFolderForTests;

bool isInstalled(const QString &programFolder)
{
    return QFileInfo(programFolder + kInstalledMarker).isFile();
}

// QStandardPaths names the folder after the running program and puts its
// organization above it; the four programs share one folder with nothing
// above it. Each program keeps its own name once the folder is found.
class SharedApplicationName {
public:
    SharedApplicationName()
        : m_application(QCoreApplication::applicationName()), m_organization(QCoreApplication::organizationName()),
          m_domain(QCoreApplication::organizationDomain())
    {
        QCoreApplication::setApplicationName(kSharedName);
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setOrganizationDomain(QString());
    }
    ~SharedApplicationName()
    {
        QCoreApplication::setApplicationName(m_application);
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setOrganizationDomain(m_domain);
    }
    SharedApplicationName(const SharedApplicationName &) = delete;
    SharedApplicationName &operator=(const SharedApplicationName &) = delete;

private:
    const QString m_application;
    const QString m_organization;
    const QString m_domain;
};

} // namespace

QString of(const QString &programFolder)
{
    if (!isInstalled(programFolder))
        return programFolder;
    // A system that names no data folder leaves the program folder, where
    // the writes then fail with their usual messages.
    const QString folder = userDataFolder();
    return folder.isEmpty() ? programFolder : folder;
}

QString userDataFolder()
{
    if (userDataFolderForTests)
        return *userDataFolderForTests;
    const SharedApplicationName shared;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/');
}

QString templateFile(const QString &programFolder, const QString &name)
{
    const QString own = of(programFolder) + kTemplates + name;
    return QFileInfo(own).isFile() ? own : programFolder + kTemplates + name;
}

void makeFolderFor(const QString &programFolder, const QString &file)
{
    if (isInstalled(programFolder))
        QDir().mkpath(QFileInfo(file).absolutePath());
}

void setUserDataFolderForTests(std::optional<QString> folder)
{
    userDataFolderForTests = std::move(folder);
}

} // namespace DataFolder
