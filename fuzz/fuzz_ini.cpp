// orven.ini: the INI file itself, then the settings read from it.

#include "fuzzinputfile.h"
#include "kit/settingsfile.h"
#include "system/inifile.h"

using namespace Orven02;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString &path = Fuzz::inputFile(data, size, ".ini");
    Fuzz::readTolerated([&] {
        IniFile ini;
        ini.load(path);
        ini.value(QStringLiteral("CurrentOrganization"), QStringLiteral("ShortTitle"));
    });
    Fuzz::readTolerated([&] {
        TAppSetings settings;
        readSettings(path, settings);
    });
    return 0;
}
