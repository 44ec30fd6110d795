#pragma once

// A benchmark's own database: the build's empty template copied to path
// (replacing any file there) and made writable.

#include <QString>

bool copyTemplateDatabase(const QString &path);
