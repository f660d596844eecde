#include "apps/lodestone/NumberOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace lodestone {

CLI::Validator WholeNumberUpTo(long maximum) {
    return CLI::Validator(
        [maximum](const std::string& text) {
            long value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > maximum) {
                return fmt::format("expected a whole number from 1 to {}, found \"{}\"", maximum, text);
            }
            return std::string();
        },
        fmt::format("1..{}", maximum));
}

CLI::Validator FiniteNumberUpTo(double maximum) {
    return CLI::Validator(
        [maximum](const std::string& text) {
            double value = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
                !(value > 0.0) || value > maximum) {
                return fmt::format("expected a finite number above 0 and at most {}, found \"{}\"", maximum,
                                   text);
            }
            return std::string();
        },
        fmt::format("(0..{}]", maximum));
}

} // namespace lodestone
