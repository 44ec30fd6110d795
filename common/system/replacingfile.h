#pragma once

// A file written under a temporary name in its target's folder and renamed
// over the target only when commit() is called; without a commit the
// temporary file is removed and the target left as it was.

#include "reservedfile.h"

#include <QString>

class ReplacingFile {
public:
    // Reserves the temporary file; throws AppError with the reason when the
    // folder is missing or takes no new file.
    explicit ReplacingFile(const QString &target);

    // A name of Latin letters and digits in the target's folder, so that a
    // library that opens files only by narrow names needs to convert just
    // the folder.
    QString temporaryPath() const { return m_temporary.path(); }
    // Throws AppError with the reason when the target cannot be replaced.
    void commit();

private:
    QString m_target;
    ReservedFile m_temporary;
};
