/*
 * Changes one material property of one renderer slot through a property block, and sets a particle
 * module's start colour. The three renderer setters share one read, change and write sequence and
 * differ only in the property written.
 */
#include "game/util/MaterialHelpers.h"

#include "engine/fx/ParticleModules.h"
#include "engine/render/Renderer.h"

namespace {

template <typename Write> void Override(engine::Renderer& renderer, int materialIndex, Write write) {
    engine::MaterialPropertyBlock block;
    // Must come before the write: the block starts new, and setting it back without the slot's
    // present overrides would lose them.
    renderer.GetPropertyBlock(block, materialIndex);
    write(block);
    renderer.SetPropertyBlock(block, materialIndex);
}

} // namespace

void MaterialHelpers::SetColor(engine::Renderer& renderer, std::string_view name, engine::Color color,
                               int materialIndex) {
    // Capturing by reference is fine, as Override runs the lambda before it returns.
    Override(renderer, materialIndex,
             [&](engine::MaterialPropertyBlock& block) { block.SetColor(name, color); });
}

void MaterialHelpers::SetFloat(engine::Renderer& renderer, std::string_view name, float value,
                               int materialIndex) {
    Override(renderer, materialIndex,
             [&](engine::MaterialPropertyBlock& block) { block.SetFloat(name, value); });
}

void MaterialHelpers::SetVector(engine::Renderer& renderer, std::string_view name, engine::Vector4 vector,
                                int materialIndex) {
    Override(renderer, materialIndex,
             [&](engine::MaterialPropertyBlock& block) { block.SetVector(name, vector); });
}

void MaterialHelpers::SetStartColor(engine::MainModule& mainModule, engine::Color color) {
    mainModule.startColor = engine::MinMaxColor(color);
}
