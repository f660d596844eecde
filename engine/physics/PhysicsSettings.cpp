/*
 * Sets up the default layers, describes the settings with their limits to the type system, and
 * answers which layers meet. The ignoredPairs list is the only store for that: SetLayersMeet edits
 * it, and MaskOf works out a mask from it on each call.
 */
#include "engine/physics/PhysicsSettings.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Assert.h"

#include <utility>

namespace engine {

void LayerPair::Describe(TypeBuilder<LayerPair>& type) {
    for (auto [name, member] : {std::pair{"a", &LayerPair::a}, std::pair{"b", &LayerPair::b}}) {
        FieldInfo& field = type.Field(name, member);
        field.minimum = 0.0;
        field.maximum = PhysicsSettings::LayerCount - 1.0;
    }
}

PhysicsSettings::PhysicsSettings() {
    layerNames = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    // Pads the list with empty names so that every layer has an entry.
    layerNames.resize(LayerCount);
    layerDescriptions.resize(LayerCount);
}

void PhysicsSettings::Describe(TypeBuilder<PhysicsSettings>& type) {
    type.Menu("Engine/PhysicsSettings", "PhysicsSettings");
    type.Field("layerNames", &PhysicsSettings::layerNames);
    type.Field("layerDescriptions", &PhysicsSettings::layerDescriptions);
    type.Field("ignoredPairs", &PhysicsSettings::ignoredPairs);
    type.Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers);
    type.Field("gravity", &PhysicsSettings::gravity);
    type.Field("sleepThreshold", &PhysicsSettings::sleepThreshold).minimum = 0.0;
    type.Field("sleepTimeSeconds", &PhysicsSettings::sleepTimeSeconds).minimum = 0.0;
    FieldInfo& iterations = type.Field("solverIterations", &PhysicsSettings::solverIterations);
    iterations.minimum = 1.0;
    iterations.maximum = 100.0;
}

std::uint32_t PhysicsSettings::MaskOf(int layer) const {
    ENGINE_ASSERT(layer >= 0 && layer < LayerCount, "layers are 0 to 31");
    std::uint32_t mask = ~0u;
    // Pairs count in both directions: {3, 8} clears bit 8 in layer 3's mask and bit 3 in layer
    // 8's. Both numbers must be 0 to 31 for the shifts to be defined.
    for (const LayerPair& pair : ignoredPairs) {
        if (pair.a == layer) {
            mask &= ~(1u << pair.b);
        }
        if (pair.b == layer) {
            mask &= ~(1u << pair.a);
        }
    }
    return mask;
}

void PhysicsSettings::SetLayersMeet(int a, int b, bool meet) {
    ENGINE_ASSERT(a >= 0 && a < LayerCount && b >= 0 && b < LayerCount, "layers are 0 to 31");
    // Removing the pair in either order first means that ignoring it twice leaves one entry, and
    // that letting the layers meet again leaves none.
    std::erase_if(ignoredPairs, [&](const LayerPair& pair) {
        return (pair.a == a && pair.b == b) || (pair.a == b && pair.b == a);
    });
    if (!meet) {
        ignoredPairs.push_back({a, b});
    }
}

int PhysicsSettings::NameToLayer(const std::string& name) const {
    for (int layer = 0; layer < static_cast<int>(layerNames.size()) && layer < LayerCount; ++layer) {
        // An empty name gives -1 instead of matching an unused layer. If two layers share a name,
        // the lower one wins.
        if (!name.empty() && layerNames[layer] == name) {
            return layer;
        }
    }
    return -1;
}

} // namespace engine
