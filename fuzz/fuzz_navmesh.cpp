/*
 * Forwards each libFuzzer input, viewed in place without a copy, to the navmesh check.
 */
#include "fuzz/FuzzInputs.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_inputs::LoadNavMesh(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
