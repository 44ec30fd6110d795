// The first sheet of a workbook, as BaseKeep reads a staff list: built once
// for .xls and once for .xlsx (ORVEN_FUZZ_XLSX).

#include "fuzzinputfile.h"
#include "quietglib.h"
#include "spreadsheet/readsheet.h"

namespace {

constexpr int kColumns = 5; // a staff list's columns A..E

#ifdef ORVEN_FUZZ_XLSX
constexpr const char *kSuffix = ".xlsx";
constexpr auto kRead = &Spreadsheet::readXlsxRows;
#else
constexpr const char *kSuffix = ".xls";
constexpr auto kRead = &Spreadsheet::readXlsRows;
#endif

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    quietGLib();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString &path = Fuzz::inputFile(data, size, kSuffix);
    Fuzz::readTolerated([&] { kRead(path, kColumns, Spreadsheet::RowsEnd::EmptyColumnA); });
    return 0;
}
