#pragma once

#include "engine/assets/AssetFile.h"
#include "engine/assets/FileResource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <optional>
#include <memory>
#include <string>

namespace engine {

// Base of the text labels: the text, its font (a TTF in the assets) and the
// layout both labels share. Writing a label means setting its whole text.
class TextGraphic : public Graphic {
public:
    using Reflected = engine::ReflectedClass<TextGraphic, Graphic>;
    static void Describe(TypeBuilder<TextGraphic>& type);

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    // The font size the text is drawn at, in canvas units.
    virtual float RenderedFontSize() const = 0;
    // The layout settings at the rendered size.
    virtual TextSettings Settings() const = 0;

    // The font, read on first use; nullptr when it cannot be read.
    std::shared_ptr<const Font> LoadedFont() const;
    // The text laid out in the element's rectangle (canvas units); empty
    // without a font or a RectTransform.
    TextBlock Layout() const;

    std::string text;
    AssetFile font{"fonts/DejaVuSans.ttf"};

protected:
    TextGraphic() = default;
    // The laid-out rectangle, or none without a RectTransform.
    std::optional<Rect> Box() const;

private:
    FileResource<Font> loaded;
};

} // namespace engine
