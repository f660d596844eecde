/*
 * Maps particle settings to and from their JSON form. Enum tables pair values with text, two
 * codecs handle settings that are either a constant or a range, and the Describe functions bind
 * field names to members and attach limits. AddParticleCodecs makes the two codecs known to the
 * registry, apart from the descriptions.
 */
#include "engine/fx/ParticleModules.h"

#include "engine/assets/FieldJson.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// An enumerator added to one of these enums needs its own row in the matching table, or it has no
// text.
template <> struct EnumNames<SimulationSpace> {
    static constexpr std::pair<SimulationSpace, const char*> names[] = {{SimulationSpace::Local, "Local"},
                                                                        {SimulationSpace::World, "World"}};
};

template <> struct EnumNames<StopAction> {
    static constexpr std::pair<StopAction, const char*> names[] = {
        {StopAction::None, "None"}, {StopAction::Disable, "Disable"}, {StopAction::Destroy, "Destroy"}};
};

template <> struct EnumNames<ShapeType> {
    static constexpr std::pair<ShapeType, const char*> names[] = {{ShapeType::Sphere, "Sphere"},
                                                                  {ShapeType::Hemisphere, "Hemisphere"},
                                                                  {ShapeType::Cone, "Cone"},
                                                                  {ShapeType::Box, "Box"},
                                                                  {ShapeType::Circle, "Circle"}};
};

// A number is a constant; [min, max] a range drawn per particle.
template <> struct FieldCodec<MinMaxFloat> {
    // 5 gives min and max of 5, and [1, 3] gives a range. An array of another length, or one
    // holding a non-number, is refused.
    static void Read(MinMaxFloat& value, const Json& json, const ReadContext& context) {
        if (json.is_number()) {
            value = MinMaxFloat(json.get<float>());
        } else if (json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number()) {
            value = MinMaxFloat(json[0].get<float>(), json[1].get<float>());
        } else {
            context.Fail("expected a number or a range [min, max], found " + DescribeJsonType(json));
        }
        // Tested on the stored floats for both forms; a constant passes because its ends are
        // equal. [2, 2] is accepted too, while [3, 1] is refused.
        if (value.min > value.max) {
            context.Fail("the range's minimum is above its maximum");
        }
    }
    static Json Write(const MinMaxFloat& value) {
        // A range with equal ends is written as one number, so [2, 2] comes back out as 2 and
        // still reads as the same value.
        return value.IsConstant() ? Json(value.min) : Json::array({value.min, value.max});
    }
};

// A colour is a constant; {"min": colour, "max": colour} a range drawn per particle.
template <> struct FieldCodec<MinMaxColor> {
    static void Read(MinMaxColor& value, const Json& json, const ReadContext& context) {
        // Whatever is not an object goes to the plain colour codec, which decides whether it is a
        // valid colour.
        if (!json.is_object()) {
            Color constant;
            FieldCodec<Color>::Read(constant, json, context);
            value = MinMaxColor(constant);
            return;
        }
        // Runs before the test for missing keys, so a misspelt "mni" is reported at that key
        // first.
        for (const auto& [key, unused] : json.items()) {
            if (key != "min" && key != "max") {
                context.Child(key).Fail("unknown key (expected min and max)");
            }
        }
        if (!json.contains("min") || !json.contains("max")) {
            context.Fail("a colour range needs both \"min\" and \"max\"");
        }
        // The ends are not compared as a float range's are: red may rise from min to max while
        // blue falls, and one fraction still blends every channel.
        FieldCodec<Color>::Read(value.min, json["min"], context.Child("min"));
        FieldCodec<Color>::Read(value.max, json["max"], context.Child("max"));
    }
    static Json Write(const MinMaxColor& value) {
        // Equal ends collapse to a plain colour, the form Read takes for a constant.
        if (value.IsConstant()) {
            return FieldCodec<Color>::Write(value.min);
        }
        return Json{{"min", FieldCodec<Color>::Write(value.min)},
                    {"max", FieldCodec<Color>::Write(value.max)}};
    }
};

void AddParticleCodecs() {
    AddJsonCodec<MinMaxFloat>();
    AddJsonCodec<MinMaxColor>();
}

void MainModule::Describe(TypeBuilder<MainModule>& type) {
    // Field returns the entry it has just described, so a limit can be set on it in place. The
    // smallest duration is above zero, unlike startDelay, which may be zero.
    type.Field("duration", &MainModule::duration).minimum = 0.001;
    type.Field("looping", &MainModule::looping);
    type.Field("startDelay", &MainModule::startDelay).minimum = 0.0;
    type.Field("startLifetime", &MainModule::startLifetime);
    type.Field("startSpeed", &MainModule::startSpeed);
    type.Field("startSize", &MainModule::startSize);
    type.Field("startColor", &MainModule::startColor);
    // No minimum, so a negative modifier is within the description, as are negative start speeds.
    type.Field("gravityModifier", &MainModule::gravityModifier);
    type.Field("simulationSpace", &MainModule::simulationSpace);
    type.Field("playOnAwake", &MainModule::playOnAwake);
    type.Field("maxParticles", &MainModule::maxParticles).minimum = 0;
    type.Field("stopAction", &MainModule::stopAction);
}

void Burst::Describe(TypeBuilder<Burst>& type) {
    type.Field("time", &Burst::time).minimum = 0.0;
    type.Field("count", &Burst::count).minimum = 0;
    // A burst has at least one cycle, whereas its count, time and interval may all be zero.
    type.Field("cycles", &Burst::cycles).minimum = 1;
    type.Field("repeatInterval", &Burst::repeatInterval).minimum = 0.0;
}

void EmissionModule::Describe(TypeBuilder<EmissionModule>& type) {
    type.Field("enabled", &EmissionModule::enabled);
    type.Field("rateOverTime", &EmissionModule::rateOverTime).minimum = 0.0;
    type.Field("bursts", &EmissionModule::bursts);
}

void ShapeModule::Describe(TypeBuilder<ShapeModule>& type) {
    type.Field("enabled", &ShapeModule::enabled);
    type.Field("shapeType", &ShapeModule::shapeType);
    type.Field("radius", &ShapeModule::radius).minimum = 0.0;
    // Held by reference because two limits are set; both are in place before the next Field call.
    FieldInfo& thickness = type.Field("radiusThickness", &ShapeModule::radiusThickness);
    thickness.minimum = 0.0;
    thickness.maximum = 1.0;
    FieldInfo& angle = type.Field("angle", &ShapeModule::angle);
    angle.minimum = 0.0;
    // The angle's range includes both ends, 0 and 90, just as radiusThickness includes 0 and 1.
    angle.maximum = 90.0;
    type.Field("boxSize", &ShapeModule::boxSize);
}

void ColorOverLifetimeModule::Describe(TypeBuilder<ColorOverLifetimeModule>& type) {
    type.Field("enabled", &ColorOverLifetimeModule::enabled);
    type.Field("color", &ColorOverLifetimeModule::color);
}

void SizeOverLifetimeModule::Describe(TypeBuilder<SizeOverLifetimeModule>& type) {
    // Neither field gets a limit here, the same as in ColorOverLifetimeModule.
    type.Field("enabled", &SizeOverLifetimeModule::enabled);
    type.Field("size", &SizeOverLifetimeModule::size);
}

} // namespace engine
