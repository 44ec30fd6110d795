#pragma once

// The ZIP package of an Office Open XML workbook, read through libgsf: its
// parts by name, and the relationships that lead from the package to the
// workbook and from the workbook to its sheets, strings and styles.

#include <QByteArray>
#include <QList>
#include <QString>

typedef struct _GsfInfile GsfInfile;
typedef struct _GsfInput GsfInput;

namespace Spreadsheet {

struct Relationship {
    QString id;
    QString type;   // the relationship type's URI
    QString target; // the part's full name inside the package
};

class XlsxPackage {
public:
    // Throws AppError when the file cannot be opened as a ZIP package.
    explicit XlsxPackage(const QString &path);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage &) = delete;
    XlsxPackage &operator=(const XlsxPackage &) = delete;

    const QString &path() const { return m_path; }
    bool hasPart(const QString &name) const;
    // The part's bytes; throws AppError when it is missing, unreadable or
    // larger than 256 MiB uncompressed.
    QByteArray part(const QString &name) const;
    // The relationships of a part ("" for the package itself), their
    // targets resolved to full part names; none when it has no .rels part.
    QList<Relationship> relationships(const QString &source) const;

    // Throws AppError naming the file, the part and the reason.
    [[noreturn]] void fail(const QString &reason) const;

private:
    // A new reference to the part, nullptr when there is none.
    GsfInput *openPart(const QString &name) const;

    QString m_path;
    GsfInfile *m_zip = nullptr;
};

// The target of the first relationship whose type ends with the suffix
// ("/worksheet", "/styles"), or an empty text.
QString targetOfType(const QList<Relationship> &relationships, QLatin1StringView typeSuffix);

} // namespace Spreadsheet
