// libFuzzer's entry point for one fuzz target (BRASSLYN_FUZZ_TARGET, set by CMake per executable).
// Build and run them with `make fuzz` (clang); the targets themselves are in tests/fuzz/fuzz_targets.cpp.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BRASSLYN_FUZZ_TARGET(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
