#pragma once

// What LibreOffice sees in spreadsheet files: each converted headless to
// CSV (";" between fields, UTF-8, every text cell quoted, numbers as
// stored rather than as shown), then split by the independent CSV reader.
// LibreOffice is optional: the tests that use it skip when it is absent.

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The LibreOffice command in PATH ("soffice" or "libreoffice"), empty when
// there is none.
QString libreOfficeCommand();

// For each file LibreOffice opened, the reader's view of its CSV
// conversion ("raw" and "rows"); a file it could not open has no entry,
// and LibreOffice's complaint goes out as a warning. All the files go
// through one run per kind of input (.csv needs its own import options)
// with a fresh user profile, so that parallel runs do not share one. The
// files' names without their suffix must differ.
QHash<QString, QJsonObject> readWithLibreOffice(const QString &command, const QStringList &paths);

// Saves the file from LibreOffice in each format named by its suffix ("xls",
// "xlsx"), as "Save as" does, formulas recalculated; returns the files it
// wrote into outDir.
QStringList saveWithLibreOffice(const QString &command, const QString &path, const QStringList &suffixes,
                                const QString &outDir);
