/*
 * Checks numeric command-line options and parses level ranges. Each validator follows CLI11's
 * convention: the function returns an empty string to accept the text or a message to refuse it,
 * and the second argument is the description shown in the help. Nothing is stored here; the parsed
 * value is dropped once it has been checked.
 */
#include "apps/lodestone/NumberOptions.h"

#include "engine/core/FloatChars.h"
#include "game/frame/LevelSaveData.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace lodestone {

CLI::Validator WholeNumberUpTo(long maximum) {
    return WholeNumberBetween(1, maximum);
}

CLI::Validator WholeNumberBetween(long long minimum, long long maximum) {
    return CLI::Validator(
        [minimum, maximum](const std::string& text) {
            long long value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Parsing stops at the first character that does not fit, so "12x" reads as 12 and is
            // refused only because the end was not reached. Leading spaces and a plus sign are
            // refused as well, and a number too large for the type sets the error.
            if (error != std::errc{} || end != text.data() + text.size() || value < minimum ||
                value > maximum) {
                return fmt::format("expected a whole number from {} to {}, found \"{}\"", minimum, maximum,
                                   text);
            }
            return std::string();
        },
        fmt::format("{}..{}", minimum, maximum));
}

CLI::Validator UnitInterval() {
    return CLI::Validator(
        [](const std::string& text) {
            double value = 0.0;
            const auto [end, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
            // The range test is negated as a whole because comparisons with NaN are false: NaN
            // fails it and is refused, where testing for below 0 or above 1 would let it pass.
            if (error != std::errc{} || end != text.data() + text.size() || !(value >= 0.0 && value <= 1.0)) {
                return fmt::format("expected a number from 0 to 1, found \"{}\"", text);
            }
            return std::string();
        },
        "[0..1]");
}

CLI::Validator FiniteNumberUpTo(double maximum) {
    return CLI::Validator(
        [maximum](const std::string& text) {
            double value = 0.0;
            const auto [end, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
            if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
                !(value > 0.0) || value > maximum) {
                return fmt::format("expected a finite number above 0 and at most {}, found \"{}\"", maximum,
                                   text);
            }
            return std::string();
        },
        fmt::format("(0..{}]", maximum));
}

std::optional<std::pair<int, int>> ParseLevelRange(std::string_view text) {
    const auto whole = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc{} || end != part.data() + part.size() || value < 1 ||
            value > TarvelCore::Save::Data::LevelSaveData::MaxLevelNo) {
            return std::nullopt;
        }
        return value;
    };
    const std::size_t dash = text.find('-');
    const std::optional<int> first = whole(text.substr(0, dash));
    // Without a dash the first part is the whole text and serves as both ends: "7" gives 7 to 7,
    // "3-5" gives 3 to 5. Splitting at the first dash leaves "5-7" as the second part of "3-5-7",
    // which is refused, as are "-5" and "3-" for their empty part.
    const std::optional<int> last = dash == std::string_view::npos ? first : whole(text.substr(dash + 1));
    if (!first || !last || *first > *last) {
        return std::nullopt;
    }
    return std::make_pair(*first, *last);
}

CLI::Validator LevelRange() {
    return CLI::Validator(
        [](const std::string& text) {
            return ParseLevelRange(text)
                       ? std::string()
                       : fmt::format("expected N or FROM-TO (whole numbers, 1 <= FROM <= TO <= {}), "
                                     "found \"{}\"",
                                     TarvelCore::Save::Data::LevelSaveData::MaxLevelNo, text);
        },
        "FROM-TO");
}

} // namespace lodestone
