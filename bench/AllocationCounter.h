#pragma once

#include <cstdint>

namespace bench {

// How many heap allocations the process has made so far. The benchmark
// executable that links AllocationCounter.cpp replaces the global operator
// new to count them; read it before and after the code under measurement.
std::uint64_t AllocationCount();

} // namespace bench
