#pragma once

// The readers under fuzzing take a path: each input is written to one file
// per process, reused for every input and removed at exit.

#include "data/apperror.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// The file holding exactly these bytes; its name ends with the suffix
// (".xlsx"), the same suffix on every call of one process.
const QString &inputFile(const uint8_t *data, size_t size, const char *suffix);

// Runs the reader on the file: AppError is the readers' answer to bad
// input, anything else escapes and is reported by libFuzzer.
template <typename Reader>
void readTolerated(Reader &&reader)
{
    try {
        reader();
    } catch (const AppError &) {
    }
}

} // namespace Fuzz
