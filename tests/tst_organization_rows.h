#pragma once

// The organizations of a database file, added and read by the tests of the
// programs that keep it.

#include "data/dataset.h"

#include <QStringList>

inline void addOrganization(const QString &databaseFile, const QString &name)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databaseFile);
    dataset.execSQL(QStringLiteral("INSERT INTO tblOrganizations (orgShortName) VALUES (?)"), {name});
}

inline QStringList organizationNames(const QString &databaseFile)
{
    TSqlite3Dataset dataset;
    dataset.setFileName(databaseFile);
    dataset.setSQL(QStringLiteral("SELECT orgShortName FROM tblOrganizations ORDER BY orgID"));
    dataset.open();
    QStringList names;
    for (; !dataset.eof(); dataset.next())
        names << dataset.fieldByName(QStringLiteral("orgShortName")).asString();
    return names;
}
