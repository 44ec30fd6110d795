// The lines of a Windows-1251 CSV staff list.

#include "fuzzinputfile.h"
#include "spreadsheet/readsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString &path = Fuzz::inputFile(data, size, ".csv");
    Fuzz::readTolerated([&] { Spreadsheet::readCsvFields(path); });
    return 0;
}
