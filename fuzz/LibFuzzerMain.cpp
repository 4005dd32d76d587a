// The libFuzzer side of one entry: COBRANCA_FUZZ_ENTRY names it (see
// CMakeLists.txt beside this file).
#include <cstdio>
#include <cstdlib>

#include "Entries.h"

namespace {

fuzz::Entry entry = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    entry = fuzz::entryNamed(COBRANCA_FUZZ_ENTRY);
    if (!entry) {
        std::fprintf(stderr, "fuzz: no entry %s\n", COBRANCA_FUZZ_ENTRY);
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return entry(data, size);
}
