// The first sheet of a .xlsx workbook, as BaseKeep reads a staff list.

#include "fuzzinputfile.h"
#include "quietglib.h"
#include "spreadsheet/readsheet.h"

namespace {

constexpr int kColumns = 5; // a staff list's columns A..E

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    quietGLib();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString &path = Fuzz::inputFile(data, size, ".xlsx");
    Fuzz::readTolerated([&] { Spreadsheet::readXlsxRows(path, kColumns); });
    return 0;
}
