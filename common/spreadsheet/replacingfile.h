#pragma once

// A file written under a temporary name in its target's folder and renamed
// over the target only when commit() is called; without a commit the
// temporary file is removed and the target left as it was.

#include <QString>
#include <QTemporaryFile>

namespace Spreadsheet {

class ReplacingFile {
public:
    // Reserves the temporary file; throws AppError with the reason when the
    // folder is missing or takes no new file.
    explicit ReplacingFile(const QString &target);

    QString temporaryPath() const { return m_temporary.fileName(); }
    // Throws AppError with the reason when the target cannot be replaced.
    void commit();

private:
    QString m_target;
    QTemporaryFile m_temporary;
};

} // namespace Spreadsheet
