#pragma once

#include <charconv>

// libc++ (the browser build's) has no floating-point from_chars yet; fast_float's is a drop-in.
#if !defined(__cpp_lib_to_chars)
#include <fast_float/fast_float.h>
#endif

namespace engine {

// std::from_chars for float and double, where the standard library lacks it too.
template <typename T> std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const auto [end, error] = fast_float::from_chars(first, last, value);
    return {end, error};
#endif
}

} // namespace engine
