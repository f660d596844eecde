#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/ShaderProgram.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Canvas;
class Image;
class Sprite;
class TextGraphic;
class World;
} // namespace engine

namespace engine::gl {

// Draws the interface on top of the scene: every enabled root canvas in
// sorting order, each canvas's graphics in its drawing order. Images are
// tinted quads whose shape (rounded corners, circle, ring) is cut in the
// fragment shader with a one-pixel soft edge; sprites and text sample
// textures; a text label's outline is its glyphs grown in the fragment
// shader, drawn under them in the outline colour. Consecutive quads that
// sample the same texture go out in one instanced draw call.
class UiRenderer {
public:
    explicit UiRenderer(GlslDialect dialect);

    // Draws the world's canvases into the bound framebuffer of `viewport` pixels.
    void Draw(World& world, Vector2 viewport, RenderStats& stats);

private:
    // One instance: rectangle in pixels, texture corners, colour, and the shape's parameters.
    struct Quad {
        Vector4 rect;
        Vector4 uv;
        Vector4 color;
        Vector4 shape;
    };
    struct Run {
        GLuint texture = 0;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void AddCanvas(const Canvas& canvas);
    void AddImage(const Image& image, float pixelsPerUnit);
    void AddText(const TextGraphic& text, float pixelsPerUnit);
    void Add(const Quad& quad, GLuint texture);
    GLuint SpriteTexture(const std::shared_ptr<const Sprite>& sprite);
    void Flush(Vector2 viewport, RenderStats& stats);

    ShaderProgram program;
    VertexArray vertexArray;
    Buffer instances;
    std::size_t instanceCapacity = 0;
    GlyphAtlas atlas;
    Texture white;
    std::map<const Sprite*, std::pair<std::weak_ptr<const Sprite>, Texture>> sprites;
    std::vector<Quad> quads;
    std::vector<Run> runs;
};

} // namespace engine::gl
