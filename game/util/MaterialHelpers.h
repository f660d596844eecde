#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class Renderer;
struct MainModule;
} // namespace engine

// Per-renderer material overrides and a particle system's start colour. Each
// Set call makes a new override block, reads the renderer's overrides of
// slot `materialIndex` into it, sets the one property (keeping the others)
// and writes the block back: material assets are never changed, so
// renderers that share a material keep their own looks. A base of both
// Extension classes.
class MaterialHelpers {
public:
    static void SetColor(engine::Renderer& renderer, std::string_view name, engine::Color color,
                         int materialIndex);
    static void SetFloat(engine::Renderer& renderer, std::string_view name, float value, int materialIndex);
    static void SetVector(engine::Renderer& renderer, std::string_view name, engine::Vector4 vector,
                          int materialIndex);
    // Sets the start colour of `mainModule` to the constant `color`.
    static void SetStartColor(engine::MainModule& mainModule, engine::Color color);
};
