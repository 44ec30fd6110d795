/*
 * Loads the program settings from an ini file and writes them back. One template, forEachKey,
 * walks the settings and calls a visitor for each section and key: KeyReader fills the fields from
 * the file, KeyWriter puts them into it. Both visitors remember the section named last, so a
 * section call has to come before its keys. Reading starts from a fresh settings object, so a
 * missing or unreadable number ends up at its default.
 */
#include "settingsfile.h"

#include "data/programdatabase.h"
#include "data/serveraddress.h"
#include "system/inifile.h"

#include <QStringList>

#include <concepts>
#include <utility>

namespace Orven02 {

namespace {

// Instruction widths as "id:width,id:width"; widths of 0 and below mean
// nothing is remembered.
constexpr QChar kEntrySeparator = u',';
constexpr QChar kWidthSeparator = u':';

// DataBasePath is written for other tools to read. A connection string the
// program refused (it may hold a password) is not repeated there: the
// user's own ServerConnection line is the only place it stays.
QString recordedDatabasePath(const TAppSetings &s)
{
    // All three conditions are needed: a server is set, DataBasePath is that very string, and the
    // address check reports a problem. Any other DataBasePath is recorded unchanged.
    const bool refusedServer = !s.ServerConnection.isEmpty() && s.DataBasePath == s.ServerConnection
        && !ServerAddress::problem(s.ServerConnection).isEmpty();
    return refusedServer ? ProgramDatabase::filePath(s.AppPath) : s.DataBasePath;
}

// The file's sections and keys in their written order. Reading and writing
// both walk this one list, so the two cannot drift apart.
template <typename Settings, typename Visitor>
void forEachKey(Settings &s, Visitor &&v)
{
    v.section("DataBase");
    // The path is computed on reading too, but KeyReader discards it.
    v.writeOnlyKey("DataBasePath", recordedDatabasePath(s));
    v.optionalKey("ServerConnection", s.ServerConnection, QString());

    v.section("CurrentOrganization");
    v.key("ID", s.Organization.ID);
    v.key("ShortTitle", s.Organization.ShortTitle);
    v.key("FullTitle", s.Organization.FullTitle);
    v.key("DirectorPosition", s.Organization.DirectorPosition);
    v.key("DirectorName", s.Organization.DirectorName);
    v.key("ResponsPosition", s.Organization.ResponsPosition);
    v.key("ResponsName", s.Organization.ResponsName);

    v.section("PageOrganization");
    v.key("SpliteOrgPosition", s.SpliteOrgPosition);
    v.key("TblTaskCol3Width", s.TblTaskCol3Width);
    v.key("TblTaskCol4Width", s.TblTaskCol4Width);
    v.key("TblTaskCol5Width", s.TblTaskCol5Width);
    v.key("TblTaskCol6Width", s.TblTaskCol6Width);
    v.key("TblTaskCol7Width", s.TblTaskCol7Width);

    v.section("PageStructura");
    v.key("SplitStructuraPosition", s.SplitStructuraPosition);
    v.key("TblPersonCol1Width", s.TblPersonCol1Width);
    v.key("TblPersonCol2Width", s.TblPersonCol2Width);
    v.key("TblPersonCol3Width", s.TblPersonCol3Width);
    v.key("TblPersonCol4Width", s.TblPersonCol4Width);

    v.section("PageInstructions");
    v.key("SplitInstructionsPosition", s.SplitInstructionsPosition);
    v.key("SplitThemesProfPosition", s.SplitThemesProfPosition);

    v.section("PageProtocols");
    v.key("TblProtocolsCol1Width", s.TblProtocolsCol1Width);
    v.key("TblProtocolsCol2Width", s.TblProtocolsCol2Width);
    v.key("TblProtocolsCol3Width", s.TblProtocolsCol3Width);
    v.key("TblProtocolsCol4Width", s.TblProtocolsCol4Width);
    v.key("TblProtocolsCol6Width", s.TblProtocolsCol6Width);
    v.key("TblProtocolsCol7Width", s.TblProtocolsCol7Width);

    v.section("PageControl");
    v.key("TblControlCol0Width", s.TblControlCol0Width);
    v.key("TblControlCol1Width", s.TblControlCol1Width);
    v.key("TblControlCol2Width", s.TblControlCol2Width);
    v.key("TblControlCol3Width", s.TblControlCol3Width);
    v.key("TblControlInstrWidths", s.TblControlInstrWidths);

    v.section("View");
    // The default given to optionalKey must equal the field's initializer in TAppSetings. A value
    // equal to it is not written and comes back from that initializer: with 10 here and 5 there, a
    // setting of 10 would be read back as 5.
    v.optionalKey("ConsiderInstructionProfessions", s.ConsiderInstructionProfessions, false);

    v.section("Service");
    v.key("RefreshAuto", s.RefreshAuto);
    v.optionalKey("BackupsKept", s.BackupsKept, 10);
}

// Visitor for reading: a key absent from the file leaves its field untouched, which keeps the
// default.
class KeyReader {
public:
    explicit KeyReader(const IniFile &ini) : m_ini(ini) {}

    void section(const char *name) { m_section = QLatin1StringView(name); }

    void writeOnlyKey(const char *, const QString &) {}

    template <typename Field> void optionalKey(const char *name, Field &field, Field) { key(name, field); }

    void key(const char *name, QString &field)
    {
        if (const auto text = m_ini.value(m_section, QLatin1StringView(name)))
            field = *text;
    }

    // A text that is not a number, or out of the field's range, leaves the field as it is.
    template <std::integral Number>
    void key(const char *name, Number &field)
    {
        const auto text = m_ini.value(m_section, QLatin1StringView(name));
        if (!text)
            return;
        bool isNumber = false;
        const qlonglong number = text->toLongLong(&isNumber);
        // A failed conversion yields 0, so the flag is checked before assigning. The range check
        // stops a silent narrowing: 3000000000 fits qlonglong but not an int field, which then
        // keeps its default.
        if (isNumber && std::in_range<Number>(number))
            field = Number(number);
    }

    // A separate overload, since bool also counts as integral and std::in_range does not accept
    // it. Any present text other than 1 reads as false.
    void key(const char *name, bool &field)
    {
        if (const auto text = m_ini.value(m_section, QLatin1StringView(name)))
            field = text->trimmed() == QLatin1String("1");
    }

    void key(const char *name, InstructionWidths &field)
    {
        const auto text = m_ini.value(m_section, QLatin1StringView(name));
        if (!text)
            return;
        // Bad entries are dropped one by one, the rest still count: "5:120,x:80,7:0" gives only 5
        // -> 120. For a repeated id the last valid entry wins.
        for (const QString &entry : text->split(kEntrySeparator, Qt::SkipEmptyParts)) {
            bool isId = false;
            bool isWidth = false;
            const qint64 id = entry.section(kWidthSeparator, 0, 0).trimmed().toLongLong(&isId);
            // Takes everything after the first colon, so "5:1:2" yields "1:2", which is no number,
            // and the entry is skipped.
            const int width = entry.section(kWidthSeparator, 1).trimmed().toInt(&isWidth);
            if (isId && isWidth && width > 0)
                field.insert(id, width);
        }
    }

private:
    const IniFile &m_ini;
    QString m_section;
};

class KeyWriter {
public:
    explicit KeyWriter(IniFile &ini) : m_ini(ini) {}

    void section(const char *name) { m_section = QLatin1StringView(name); }

    void writeOnlyKey(const char *name, const QString &field) { key(name, field); }

    // Written only when changed: at its default the file stays as it always was.
    template <typename Field> void optionalKey(const char *name, Field field, Field defaultValue)
    {
        if (field != defaultValue)
            key(name, field);
    }

    void key(const char *name, const QString &field) { m_ini.setValue(m_section, QLatin1StringView(name), field); }

    template <std::integral Number>
    void key(const char *name, Number field)
    {
        // A bool setting comes through here as well and is written as 1 or 0, the form KeyReader
        // expects.
        key(name, QString::number(field));
    }

    void key(const char *name, const InstructionWidths &field)
    {
        // No remembered widths means no line at all; reading then leaves the map empty.
        if (field.isEmpty())
            return;
        QStringList entries;
        for (auto it = field.cbegin(); it != field.cend(); ++it)
            entries << QString::number(it.key()) + kWidthSeparator + QString::number(it.value());
        key(name, entries.join(kEntrySeparator));
    }

private:
    IniFile &m_ini;
    QString m_section;
};

} // namespace

void readSettings(const QString &iniPath, TAppSetings &settings)
{
    IniFile ini;
    ini.load(iniPath);

    // Filled apart from the caller's object and assigned at the end, so no earlier value survives
    // for a key the file lacks. AppPath and DataBasePath are carried over by hand because the
    // reader never sets them.
    TAppSetings read;
    read.AppPath = settings.AppPath;
    read.DataBasePath = settings.DataBasePath;
    forEachKey(read, KeyReader(ini));
    settings = read;
}

void writeSettings(const QString &iniPath, const TAppSetings &settings)
{
    // Built from the settings alone, without loading the existing file first.
    IniFile ini;
    forEachKey(settings, KeyWriter(ini));
    ini.save(iniPath);
}

} // namespace Orven02
