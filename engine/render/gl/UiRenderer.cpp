/*
 * Turns the world's canvases into a flat list of instanced quads and draws them back to front with
 * blending. Draw rebuilds the list each time: the Add methods convert canvas units to pixels and
 * append to quads, while runs records which stretch of quads uses which texture. Flush then
 * uploads the list in one go and issues one draw call per run. Overlap is decided by the order of
 * appending alone, so graphics must be added in drawing order. The textures of sprites and glyphs
 * outlive the frame and are reused by later ones.
 */
#include "engine/render/gl/UiRenderer.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

// Travels to the fragment shader as a float in shape.x and is compared there with literal numbers,
// so a changed value has to change in both places. ShapeRectangle has no branch in the shader: its
// distance stays at -1, which means full coverage.
enum ShapeKind {
    ShapeRectangle = 0,
    ShapeRounded = 1,
    ShapeCircle = 2,
    ShapeRing = 3,
    ShapeSprite = 4,
    ShapeGlyph = 5,
    ShapeGlyphOutline = 6
};

// The four corners come from gl_VertexID alone: 0 to 3 give (0,0), (1,0), (0,1) and (1,1), the
// order a triangle strip needs. Pixel (0,0) lands at clip (-1,-1), the lower left. The vertical
// texture coordinate is flipped, so the top edge of a quad reads aUv.y and the bottom edge aUv.w.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec4 aRect;
layout(location = 1) in vec4 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uViewport;
out vec2 vLocal;
out vec2 vHalf;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vec2 pixel = aRect.xy + corner * aRect.zw;
    vHalf = 0.5 * aRect.zw;
    vLocal = (corner - 0.5) * aRect.zw;
    vUv = mix(aUv.xy, aUv.zw, vec2(corner.x, 1.0 - corner.y));
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(pixel / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels, negative inside; 0.5 - distance turns them into coverage,
// so a point on the edge gets one half. A corner radius is limited to half the shorter side: 30 on
// a quad 100 by 40 becomes 20. A ring's vShape.z is a fraction of the radius, so 0.25 leaves a
// hole up to 0.75 of the way out. The outline's angle step is a sixteenth of a turn.
constexpr const char* FragmentSource = R"(
in vec2 vLocal;
in vec2 vHalf;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    int kind = int(vShape.x + 0.5);
    vec4 color = vColor;
    float distance = -1.0;
    float shortest = min(vHalf.x, vHalf.y);
    if (kind == 1) {
        float radius = min(vShape.y, shortest);
        vec2 q = abs(vLocal) - vHalf + radius;
        distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    } else if (kind == 2 || kind == 3) {
        float fromCentre = length(vLocal / max(vHalf, vec2(1e-4)));
        distance = (fromCentre - 1.0) * shortest;
        if (kind == 3) {
            distance = max(distance, (1.0 - vShape.z - fromCentre) * shortest);
        }
    } else if (kind == 4) {
        color *= texture(uTexture, vUv);
    } else if (kind == 5) {
        color.a *= texture(uTexture, vUv).r;
    } else if (kind == 6) {
        // The glyph grown by vShape.y texels: the most coverage on two rings around the point.
        vec2 reach = vShape.y / vec2(textureSize(uTexture, 0));
        float covered = texture(uTexture, vUv).r;
        for (int i = 0; i < 16; ++i) {
            float angle = float(i) * 0.39269908;
            vec2 direction = vec2(cos(angle), sin(angle)) * reach;
            covered = max(covered, texture(uTexture, vUv + direction).r);
            covered = max(covered, texture(uTexture, vUv + direction * 0.5).r);
        }
        color.a *= covered;
    }
    color.a *= clamp(0.5 - distance, 0.0, 1.0);
    if (color.a <= 0.0) {
        discard;
    }
    outColor = color;
}
)";

Vector4 ToVector(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

} // namespace

UiRenderer::UiRenderer(GlslDialect dialect)
    : program(dialect, "interface", VertexSource, FragmentSource), vertexArray(MakeVertexArray()),
      instances(MakeBuffer()), white(MakeTexture()) {
    glBindVertexArray(vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, instances.Get());
    // A divisor of 1 advances the attributes once per quad instead of once per vertex, so the four
    // corners share one Quad. The pointers into the buffer are set in Flush, run by run.
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    // Shapes without a sprite share this one-pixel texture. Their shader branches don't sample it,
    // but a common texture name lets neighbouring shapes fall into one run.
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void UiRenderer::Draw(World& world, Vector2 viewport, RenderStats& stats) {
    quads.clear();
    runs.clear();
    for (const Canvas* canvas : EventSystem::Of(world).RootCanvasesInDrawOrder()) {
        AddCanvas(*canvas);
    }
    Flush(viewport, stats);
}

void UiRenderer::AddCanvas(const Canvas& canvas) {
    const float pixelsPerUnit = canvas.ScaleFactor();
    for (const Graphic* graphic : canvas.GraphicsInDrawOrder()) {
        // A graphic that is neither an Image nor a TextGraphic adds no quad.
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            AddImage(*image, pixelsPerUnit);
        } else if (const auto* text = dynamic_cast<const TextGraphic*>(graphic)) {
            AddText(*text, pixelsPerUnit);
        }
    }
}

void UiRenderer::AddImage(const Image& image, float pixelsPerUnit) {
    const RectTransform* transform = image.GetRectTransform();
    const Color color = image.DisplayedColor();
    if (transform == nullptr || color.a <= 0.0f) {
        return;
    }
    const Rect shown = transform->DisplayedRect();
    Quad quad{Vector4{shown.x, shown.y, shown.width, shown.height} * pixelsPerUnit, Vector4{0, 0, 1, 1},
              ToVector(color), Vector4{0.0f}};
    // A sprite takes precedence over the shape: it fills the whole rectangle, and image.shape is
    // not looked at.
    if (const std::shared_ptr<const Sprite> sprite = image.SpriteImage()) {
        quad.shape.x = ShapeSprite;
        Add(quad, SpriteTexture(sprite));
        return;
    }
    switch (image.shape) {
    case ImageShape::Rectangle:
        quad.shape.x = ShapeRectangle;
        break;
    case ImageShape::RoundedRectangle:
        // The radius is in canvas units and must be scaled with the rectangle: 8 units at 1.5
        // pixels per unit are 12 pixels. The ring's thickness below is a fraction of the radius
        // and stays unscaled.
        quad.shape = {ShapeRounded, image.cornerRadius * pixelsPerUnit, 0.0f, 0.0f};
        break;
    case ImageShape::Circle:
        quad.shape.x = ShapeCircle;
        break;
    case ImageShape::Ring:
        quad.shape = {ShapeRing, 0.0f, image.ringThickness, 0.0f};
        break;
    }
    Add(quad, white.Get());
}

void UiRenderer::AddText(const TextGraphic& text, float pixelsPerUnit) {
    const RectTransform* transform = text.GetRectTransform();
    const std::shared_ptr<const Font> font = text.LoadedFont();
    const Color color = text.DisplayedColor();
    if (transform == nullptr || font == nullptr || color.a <= 0.0f || text.GetText().empty()) {
        return;
    }
    // Layout happens in the unscaled rectangle; the displayed one may be scaled about the pivots.
    const Rect laid = transform->CanvasRect();
    const Rect shown = transform->DisplayedRect();
    // A rectangle laid out 200 wide and shown 300 wide gives a scale of 1.5. A side of zero length
    // keeps the scale at 1 to avoid a division by zero.
    const Vector2 scale{laid.width > 0.0f ? shown.width / laid.width : 1.0f,
                        laid.height > 0.0f ? shown.height / laid.height : 1.0f};
    const auto toPixels = [&](Vector2 point) {
        return (shown.Min() + (point - laid.Min()) * scale) * pixelsPerUnit;
    };
    const float size = text.RenderedFontSize();
    // Only the vertical scale sets the glyph size. A size of 14 at scale 1 and 1.3 pixels per unit
    // is 18.2 pixels: the glyph is rasterised at 18 and stretched by about 1.011. The minimum of 1
    // keeps the division for stretch valid when tiny text rounds to 0.
    const float pixelSize = size * scale.y * pixelsPerUnit;
    const int rasterSize = std::max(1, static_cast<int>(std::lround(pixelSize)));
    // Glyphs are rasterised at whole pixel sizes and stretched by the remainder.
    const float stretch = pixelSize / static_cast<float>(rasterSize);
    // Walks the laid-out lines and hands each glyph that has a width to add, with its lower-left
    // pixel corner. The outline and the fill both go through it, so they get identical positions.
    const auto eachGlyph = [&](auto&& add) {
        for (const TextLine& line : text.Layout().lines) {
            const std::u32string characters = DecodeUtf8(line.text);
            float pen = line.origin.x;
            for (std::size_t i = 0; i < characters.size(); ++i) {
                const char32_t character = characters[i];
                // Advance takes the following character too; the last one of a line passes 0.
                const char32_t next = i + 1 < characters.size() ? characters[i + 1] : 0;
                const Glyph glyph = atlas.Get(*font, character, rasterSize);
                if (glyph.size.x > 0.0f) {
                    const Vector2 origin = toPixels({pen, line.origin.y});
                    // Whole pixels keep small text sharp.
                    add(glyph, glm::floor(origin + glyph.offset * stretch + 0.5f));
                }
                // The pen moves in layout units at the unrounded font size, so neither the
                // whole-pixel raster size nor the snapping of corners adds up along a line. Glyphs
                // without a width, such as spaces, still move it.
                pen += font->Advance(character, next, size) + (character == U' ' ? line.spaceExtra : 0.0f);
            }
        }
    };
    // Every outline goes under every glyph, so that one letter's outline never covers the next letter.
    const auto* label = dynamic_cast<const TextLabel*>(&text);
    if (label != nullptr && label->outlineWidth > 0.0f && label->outlineColor.a > 0.0f) {
        // The outline fades with the text: an outline alpha of 0.8 on text at 0.5 is drawn at 0.4.
        const Color outline{label->outlineColor.r, label->outlineColor.g, label->outlineColor.b,
                            label->outlineColor.a * color.a};
        // The widest outline is about half a stem: a sixteenth of the em, within the atlas's margin.
        const float texels = std::min(label->outlineWidth, 1.0f) * static_cast<float>(rasterSize) / 16.0f;
        // An outline width of 0.5 at raster size 32 is 1 texel; grow expresses that as a fraction
        // of the atlas's side, the unit of texture coordinates.
        const Vector2 grow{texels / static_cast<float>(GlyphAtlas::Side)};
        eachGlyph([&](const Glyph& glyph, Vector2 corner) {
            const float pixels = texels * stretch;
            // The quad and its texture corners widen by the same distance, in pixels here and in
            // atlas fractions below. Widening just one of them would resize the glyph and shift
            // its outline against the fill.
            Add(Quad{Vector4{corner - pixels, glyph.size * stretch + 2.0f * pixels},
                     Vector4{Vector2(glyph.uv) - grow, Vector2(glyph.uv.z, glyph.uv.w) + grow},
                     ToVector(outline), Vector4{ShapeGlyphOutline, texels, 0.0f, 0.0f}},
                atlas.GetTexture().Get());
        });
    }
    eachGlyph([&](const Glyph& glyph, Vector2 corner) {
        Add(Quad{Vector4{corner, glyph.size * stretch}, glyph.uv, ToVector(color),
                 Vector4{ShapeGlyph, 0.0f, 0.0f, 0.0f}},
            atlas.GetTexture().Get());
    });
}

void UiRenderer::Add(const Quad& quad, GLuint texture) {
    // Only the last run may grow. Textures A, A, B, A make three runs of 2, 1 and 1 quads: joining
    // the last A to the first would draw it under B. The runs therefore cover quads without gaps,
    // in order.
    if (runs.empty() || runs.back().texture != texture) {
        runs.push_back({texture, quads.size(), 0});
    }
    quads.push_back(quad);
    ++runs.back().count;
}

GLuint UiRenderer::SpriteTexture(const std::shared_ptr<const Sprite>& sprite) {
    auto found = sprites.find(sprite.get());
    // The key is a bare address, which a new sprite can take over once the old one is destroyed.
    // The weak pointer reveals that case, and the entry is then replaced with a fresh upload.
    if (found != sprites.end() && !found->second.first.expired()) {
        return found->second.second.Get();
    }
    Texture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->Width(), sprite->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite->Pixels().data());
    // Only level 0 is uploaded, while the default minifying filter expects mipmaps; without this
    // setting a sprite larger than one pixel would be an incomplete texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping stops linear filtering at the border from mixing in the opposite edge of the
    // sprite.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The name is read before the move hands the texture over to the map.
    const GLuint name = texture.Get();
    sprites[sprite.get()] = {sprite, std::move(texture)};
    return name;
}

void UiRenderer::Flush(Vector2 viewport, RenderStats& stats) {
    if (quads.empty()) {
        return;
    }
    // The attribute pointers in the loop refer to whichever buffer is bound to GL_ARRAY_BUFFER at
    // that moment, so instances must stay bound until the loop ends.
    Stream(GL_ARRAY_BUFFER, instances, quads.data(), quads.size() * sizeof(Quad), instanceCapacity);
    // Depth left by the scene must not hide the interface, and quads cover each other purely by
    // order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that coverage accumulates in the framebuffer: a
    // quad at 0.5 over a transparent pixel leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.Set("uViewport", viewport);
    program.Set("uTexture", 0);
    // The sampler reads unit 0, so that unit has to be active before the loop binds textures.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray.Get());
    for (const Run& run : runs) {
        // ES 3.0 has no base instance: the attributes are pointed at the run instead.
        for (GLuint attribute = 0; attribute < 4; ++attribute) {
            // The attributes follow the member order of Quad, four vectors of 16 bytes. For a run
            // starting at quad 10, attribute 2 (the colour) begins at 10 * 64 + 2 * 16 = 672.
            const std::size_t offset = run.first * sizeof(Quad) + attribute * sizeof(Vector4);
            glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(Quad),
                                  reinterpret_cast<const void*>(offset));
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
        // Each quad counts as two triangles.
        stats.Count(static_cast<std::int64_t>(run.count) * 2);
    }
    glBindVertexArray(0);
}

} // namespace engine::gl
