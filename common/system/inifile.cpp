/*
 * Parses INI text into a list of sections, each with its list of entries, and writes the lists
 * back in order. Hashes beside the lists map a name to its index, so value() and setValue() need
 * no scan. load() fills the lists through setValue(), which makes the last of repeated keys count
 * and joins sections that appear twice. Values are escaped on saving and unescaped on loading, so
 * line breaks survive the one-line form.
 */
#include "inifile.h"

#include "data/apperror.h"
#include "savefile.h"

#include <QFile>
#include <algorithm>
#include <array>

namespace {

// A character that cannot stay as it is, and the letter after the backslash
// that stands for it.
struct Escape {
    char16_t character;
    char16_t letter;
};
constexpr std::array<Escape, 3> kEscapes{{{u'\\', u'\\'}, {u'\n', u'n'}, {u'\r', u'r'}}};

QString escaped(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        const auto escape = std::ranges::find(kEscapes, c.unicode(), &Escape::character);
        if (escape != kEscapes.end()) {
            text += u'\\';
            text += QChar(escape->letter);
        } else {
            text += c;
        }
    }
    return text;
}

QString unescaped(QStringView text)
{
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or before a letter not in the table, finds no escape and is
        // copied as it is. Both characters of a pair are consumed together, so two backslashes
        // followed by n give one backslash and an n, not a line feed.
        const auto escape = text[i] == u'\\' && i + 1 < text.size()
            ? std::ranges::find(kEscapes, text[i + 1].unicode(), &Escape::letter)
            : kEscapes.end();
        if (escape != kEscapes.end()) {
            value += QChar(escape->character);
            ++i;
        } else {
            value += text[i];
        }
    }
    return value;
}

} // namespace

void IniFile::load(const QString &path)
{
    m_sections.clear();
    m_sectionAt.clear();
    // A file that cannot be read is taken as missing: the program starts
    // with the defaults, and the next save reports what is wrong with it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;

    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);

    QString section;
    bool inSection = false;
    // Splitting at the line feed leaves the carriage return of a CRLF file on the line; trimmed()
    // takes it off.
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.sliced(1, line.size() - 2).trimmed().toString();
            inSection = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // For "a=b=c" equals is 1, giving the key "a" and the value "b=c". A line without '=' or
        // with nothing before it gets an empty key and is skipped.
        const QStringView key = equals < 0 ? QStringView() : line.first(equals).trimmed();
        // Entries above the first section header are dropped. The value is trimmed before it is
        // unescaped, so escaped line breaks at its ends are kept.
        if (inSection && !key.isEmpty())
            setValue(section, key.toString(), unescaped(line.sliced(equals + 1).trimmed()));
    }
}

void IniFile::save(const QString &path) const
{
    QByteArray bytes;
    for (const Section &section : m_sections) {
        bytes += '[' + section.name.toUtf8() + "]\n";
        for (const Entry &entry : section.entries)
            bytes += entry.key.toUtf8() + '=' + escaped(entry.value).toUtf8() + '\n';
    }

    try {
        SaveFile::save(path, bytes);
    } catch (const AppError &error) {
        throw AppError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, error.text()));
    }
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const qsizetype sectionAt = m_sectionAt.value(section, -1);
    if (sectionAt < 0)
        return std::nullopt;
    const Section &found = m_sections[sectionAt];
    const qsizetype entryAt = found.entryAt.value(key, -1);
    if (entryAt < 0)
        return std::nullopt;
    return found.entries[entryAt].value;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    auto sectionAt = m_sectionAt.constFind(section);
    if (sectionAt == m_sectionAt.cend()) {
        // The size before the append is the index the new section is about to get.
        sectionAt = m_sectionAt.insert(section, m_sections.size());
        m_sections.append(Section{section, {}, {}});
    }
    Section &found = m_sections[*sectionAt];
    const auto entryAt = found.entryAt.constFind(key);
    if (entryAt == found.entryAt.cend()) {
        found.entryAt.insert(key, found.entries.size());
        found.entries.append(Entry{key, value});
    } else {
        found.entries[*entryAt].value = value;
    }
}
