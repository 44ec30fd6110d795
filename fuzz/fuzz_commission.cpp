// database/commission.dat, the default commission.

#include "fuzzinputfile.h"
#include "protocols/commissionfile.h"

using namespace Orven02;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // CommissionFile::read takes a path, so the bytes go through a file that each call overwrites.
    const QString &path = Fuzz::inputFile(data, size, ".dat");
    Fuzz::readTolerated([&] { CommissionFile::read(path); });
    return 0;
}
