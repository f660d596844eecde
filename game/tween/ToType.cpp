/*
 * Reads and writes axis flags in JSON. AddToTypeCodec registers the codec; Read takes either a
 * number or a list of flag names, while Write gives a number, so a list read from an asset is
 * written back in the numeric form.
 */
#include "game/tween/ToType.h"

#include "engine/assets/FieldJson.h"

#include <array>
#include <limits>
#include <string>
#include <utility>

namespace engine {

// The specialisation must be declared before the first code that would instantiate the codec for
// this type.
template <> struct FieldCodec<Tarvel::General::ToType> {
    static void Read(Tarvel::General::ToType& value, const Json& json, const ReadContext& context);
    static Json Write(Tarvel::General::ToType value) { return static_cast<std::int32_t>(value); }
};

void AddToTypeCodec() {
    AddJsonCodec<Tarvel::General::ToType>();
}

void FieldCodec<Tarvel::General::ToType>::Read(Tarvel::General::ToType& value, const Json& json,
                                               const ReadContext& context) {
    using Tarvel::General::ToType;
    if (json.is_number_integer()) {
        // Read at 64 bits so that a number such as 3000000000 is reported instead of being changed
        // by the cast.
        const long long number = json.get<long long>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            context.Fail("expected a 32-bit integer of ToType flags, found " + json.dump());
        }
        // Bits are kept unchecked: 6 means ToX and ToY, and a bit without a name survives reading
        // and writing.
        value = static_cast<ToType>(number);
        return;
    }
    if (!json.is_array()) {
        context.Fail("expected ToType flags (a number or a list of ToX, ToY, ToZ), found " +
                     DescribeJsonType(json));
    }
    static constexpr std::array<std::pair<ToType, const char*>, 3> names{
        {{ToType::ToX, "ToX"}, {ToType::ToY, "ToY"}, {ToType::ToZ, "ToZ"}}};
    // Names are combined by OR, so ["ToX", "ToZ"] gives 2 | 8 = 10, a repeated name changes
    // nothing and an empty list gives None.
    ToType flags = ToType::None;
    for (const Json& entry : json) {
        bool known = false;
        for (const auto& [flag, name] : names) {
            // The string test must come first, since getting a string from another JSON type
            // throws.
            if (entry.is_string() && entry.get<std::string>() == name) {
                flags = flags | flag;
                known = true;
            }
        }
        if (!known) {
            context.Fail("expected one of ToX, ToY, ToZ, found " + entry.dump());
        }
    }
    value = flags;
}

} // namespace engine
