/*
 * Reads and writes the kind of tween in JSON. AddDOTypeCodec registers the codec; Read accepts a
 * 32-bit number or one of three names, and Write gives the number.
 */
#include "game/tween/TweenEnums.h"

#include "engine/assets/FieldJson.h"

#include <limits>
#include <string>

namespace engine {

template <> struct FieldCodec<Tarvel::DOTween::DOType> {
    static void Read(Tarvel::DOTween::DOType& value, const Json& json, const ReadContext& context);
    static Json Write(Tarvel::DOTween::DOType value) { return static_cast<std::int32_t>(value); }
};

void AddDOTypeCodec() {
    AddJsonCodec<Tarvel::DOTween::DOType>();
}

void FieldCodec<Tarvel::DOTween::DOType>::Read(Tarvel::DOTween::DOType& value, const Json& json,
                                               const ReadContext& context) {
    using Tarvel::DOTween::DOType;
    if (json.is_number_integer()) {
        const long long number = json.get<long long>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            context.Fail("expected a 32-bit DOType, found " + json.dump());
        }
        // The number is not checked against the enumerators, so a stored 7 stays 7 and is written
        // back as 7.
        value = static_cast<DOType>(number);
        return;
    }
    // Anything that is not a string becomes an empty name, which matches none of the three and so
    // reaches the failure below. The comparison is case-sensitive: "punch" fails too.
    const std::string name = json.is_string() ? json.get<std::string>() : std::string();
    if (name == "Default" || name == "Punch" || name == "Shake") {
        value = name == "Punch" ? DOType::Punch : (name == "Shake" ? DOType::Shake : DOType::Default);
        return;
    }
    context.Fail("expected one of Default, Punch, Shake or a number, found " + json.dump());
}

} // namespace engine
