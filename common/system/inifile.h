#pragma once

// A plain INI file held in memory in the order it was read or filled, and
// written back in that order (QSettings would sort the keys).
//
// Reading tolerates LF or CRLF line ends, a UTF-8 byte order mark, blank
// lines and blanks around names and values; lines that are neither
// "[Section]" nor "Key=Value" are skipped. A key ends at the first '=', so a
// value may hold '=' and ';'. Blanks around a value are not kept. Of a
// repeated key the last one counts.
//
// One line per key even for a value typed on several lines: on writing a
// backslash becomes "\\", a line feed "\n" and a carriage return "\r";
// reading turns these three back and leaves any other backslash as it is.
// A value without backslashes or line breaks is written unchanged.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class IniFile {
public:
    // A missing or unreadable file leaves the contents empty.
    void load(const QString &path);

    // Replaces the file only once the new one is completely written, so a
    // failure leaves the previous file intact. Throws AppError naming the file.
    void save(const QString &path) const;

    std::optional<QString> value(const QString &section, const QString &key) const;

    // A new section or key goes to the end; an existing key keeps its place.
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> entryAt; // a key's place in entries
    };

    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionAt; // a section's place in m_sections
};
