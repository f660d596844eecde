#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tarvel::Utils {

// Helpers over lists, arrays and dictionaries, and a linear remapping. Every
// random choice goes through the engine's global generator; how many numbers
// each helper draws, and in which order, is part of its contract so that a
// scripted generator reproduces a choice exactly. Equality is the element
// type's own (values for numbers and text, identity for references).
class CollectionHelpers {
public:
    // Puts `ts` in a uniformly random order in place (forward Fisher-Yates):
    // for i = 0 .. n-2 draws j in [i, n) and swaps elements i and j, also when
    // j == i. Draws n-1 numbers; a list of 0 or 1 elements draws none.
    template <typename List> static void Shuffle(List& ts) {
        const int count = static_cast<int>(std::size(ts));
        for (int i = 0; i + 1 < count; ++i) {
            const int j = engine::Random::Range(i, count);
            // A copy of the value: element access may give a proxy (std::vector<bool>).
            std::ranges::range_value_t<List> saved = std::move(ts[i]);
            ts[i] = std::move(ts[j]);
            ts[j] = std::move(saved);
        }
    }

    // One of start..end (both inclusive) that `exclude` does not name. Each
    // excluded value inside the range removes one occurrence from the
    // candidates; values outside it are ignored. Draws exactly one number.
    // No candidate left (every value excluded, or end < start) is a
    // programmer error: it asserts, and gives `start`.
    static int RandomIndex(int start, int end, std::span<const int> exclude);

    // An element drawn uniformly from `list` (one draw), or T{} without a draw
    // when `list` is empty. With `removeElement`, the first element equal to
    // the one drawn is removed (with duplicates this may precede the drawn
    // position); the others keep their order.
    template <typename T> static T RandomElement(std::vector<T>& list, bool removeElement) {
        if (list.empty()) {
            return T{};
        }
        T item = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        if (removeElement) {
            list.erase(std::ranges::find(list, item));
        }
        return item;
    }

    // A copy of `list` in which each value of `excludes`, in order, has its
    // first remaining occurrence removed. `list` is left as it is.
    template <typename T>
    static std::vector<T> CopyExcluding(const std::vector<T>& list,
                                        std::span<const std::type_identity_t<T>> excludes) {
        std::vector<T> copy = list;
        for (const T& excluded : excludes) {
            if (auto found = std::ranges::find(copy, excluded); found != copy.end()) {
                copy.erase(found);
            }
        }
        return copy;
    }

    // "{key=value,key=value}" in the dictionary's enumeration order, without
    // spaces; an absent (null) key or value gives empty text.
    template <typename Dictionary> static std::string ToDebugString(const Dictionary& dictionary) {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, value] : dictionary) {
            text += first ? "" : ",";
            text += TextForm(key) + "=" + TextForm(value);
            first = false;
        }
        return text + "}";
    }

    // Maps `value` linearly from [from1, to1] onto [from2, to2], in single
    // precision as ((value - from1) / (to1 - from1)) * (to2 - from2) + from2.
    // No clamping; reversed ranges work; from1 == to1 gives inf or NaN.
    static float Remap(float value, float from1, float to1, float from2, float to2);

private:
    template <typename V> static std::string TextForm(const V& value) {
        if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            if constexpr (std::is_pointer_v<V>) {
                return value == nullptr ? std::string() : std::string(value);
            } else {
                return std::string(std::string_view(value));
            }
        } else if constexpr (requires {
                                 value == nullptr;
                                 *value;
                             }) {
            return value == nullptr ? std::string() : TextForm(*value);
        } else if constexpr (requires {
                                 value.has_value();
                                 *value;
                             }) {
            return value.has_value() ? TextForm(*value) : std::string();
        } else if constexpr (std::is_enum_v<V>) {
            return fmt::format("{}", static_cast<std::underlying_type_t<V>>(value));
        } else {
            return fmt::format("{}", value);
        }
    }
};

} // namespace Tarvel::Utils
