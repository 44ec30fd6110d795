/*
 * Redirects the programs' data folder while the object lives; its destructor ends any redirection,
 * so two objects should not overlap.
 */
#include "userdatafolder.h"

#include "system/datafolder.h"

UserDataFolder::UserDataFolder()
{
    DataFolder::setUserDataFolderForTests(path());
}

UserDataFolder::~UserDataFolder()
{
    DataFolder::setUserDataFolderForTests(std::nullopt);
}

QString UserDataFolder::path() const
{
    return m_dir.path() + QStringLiteral("/Orven/");
}

QString UserDataFolder::filePath(const QString &relative) const
{
    return path() + relative;
}
