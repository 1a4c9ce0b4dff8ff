// One libFuzzer entry for every target: FUZZ_CHECK names the reader's check (see ReaderChecks.h).

#include "fuzz/ReaderChecks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzzcheck::FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    return 0;
}
