#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything the interface draws: a colour with alpha and whether
// the element catches the pointer. It needs a RectTransform on its object to
// be drawn or hit. A tint (set by controls such as buttons, not saved)
// multiplies the colour, so a control's feedback never overwrites the
// designer's colour or a running fade of its alpha.
class Graphic : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<Graphic, Behaviour>;
    static void Describe(TypeBuilder<Graphic>& type);

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    const Color& Tint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }
    // The colour as drawn: colour times tint, per channel.
    Color DisplayedColor() const;

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // The element's RectTransform, or nullptr when its object has a plain transform.
    RectTransform* GetRectTransform() const;
    // Whether a point in canvas units lies on this element as displayed.
    // Transparency does not matter: an invisible element still catches the
    // pointer when it is a raycast target.
    bool HitTest(Vector2 canvasPoint) const;

    Color color{};
    bool raycastTarget = true;

protected:
    Graphic() = default;
    // Whether a point inside the displayed rectangle belongs to the element's
    // shape; `local` is in fractions of the rectangle, (0, 0) bottom-left.
    virtual bool ShapeContains(Vector2 /*local*/, Vector2 /*displayedSize*/) const { return true; }

private:
    Color tint{};
};

} // namespace engine
