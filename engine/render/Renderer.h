#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/RegistrationList.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <vector>

namespace engine {

template <typename T> class TypeBuilder;

// What a renderer draws, so that a backend knows where its geometry lives:
// a mesh asset (MeshRenderer), parts of a character (SkinnedMeshRenderer),
// a particle system's live particles, or a trail's recorded points.
enum class RendererKind { Mesh, Skinned, Particles, Trail };

// Base of everything drawn in the world: a component (not a behaviour) with
// an enabled flag of its own. A renderer has material slots
// (slot i draws submesh i of its mesh) and, per slot, an optional override
// block. It is drawn while it is enabled and its object is active, by every
// camera whose culling mask holds its object's layer.
//
// Materials: SharedMaterial() is the asset as assigned, possibly shared with
// other renderers. GetMaterial() returns this renderer's own copy of it,
// made on the first call after the slot was assigned; write through it to
// change this renderer alone. Assigning a material (either setter) makes the
// slot shared again until the next GetMaterial().
//
// A see-through colour with some alpha draws the renderer's opaque surfaces
// in that flat colour over whatever hides them, so a character stays
// visible behind what covers it.
class Renderer : public Component {
public:
    using Reflected = engine::ReflectedClass<Renderer, Component>;
    static void Describe(TypeBuilder<Renderer>& type);

    bool Enabled() const { return EnabledSelf(); }
    void SetEnabled(bool value) { SetEnabledSelf(value); }

    virtual RendererKind Kind() const = 0;
    // The box holding everything this renderer draws, in world space (empty when it draws nothing).
    virtual Bounds WorldBounds() const = 0;
    // Adds this renderer's draws (any order; the caller sorts and culls).
    virtual void AppendDraws(std::vector<DrawItem>& out) const = 0;

    int MaterialCount() const { return static_cast<int>(materials.size()); }
    // The material of a slot as drawn (the own copy once made), or nullptr.
    const Material* MaterialAt(int slot) const;
    const AssetRef<Material>& SharedMaterial() const { return SharedMaterialAt(0); }
    const AssetRef<Material>& SharedMaterialAt(int slot) const;
    // Puts `material` in slot 0 (making a slot when there is none).
    void SetSharedMaterial(AssetRef<Material> material) { SetSharedMaterialAt(0, std::move(material)); }
    void SetSharedMaterialAt(int slot, AssetRef<Material> material);
    void SetSharedMaterials(std::vector<AssetRef<Material>> value);
    // The same as SetSharedMaterial: the next GetMaterial() copies `material`.
    void SetMaterial(AssetRef<Material> material) { SetSharedMaterial(std::move(material)); }
    // This renderer's own copy of slot 0's material (see above). A renderer
    // without a material gets a fresh Lit one.
    Material& GetMaterial() { return GetMaterialAt(0); }
    Material& GetMaterialAt(int slot);
    // Whether the slot draws this renderer's own copy.
    bool HasOwnMaterial(int slot) const;

    // Copies the override block of `slot` into `block` (cleared first; empty
    // when none was set). A negative slot is refused with an error line.
    void GetPropertyBlock(MaterialPropertyBlock& block, int slot) const;
    // Replaces the override block of `slot` by a copy of `block`; an empty block removes it.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int slot);
    bool HasPropertyBlock(int slot) const;
    // The block a slot is drawn with, or nullptr.
    const MaterialPropertyBlock* PropertyBlockAt(int slot) const;

    // The colour a slot is drawn with: its override block's "_Color", else
    // its material's "_Color", else opaque white.
    Color DrawColor(int slot) const;
    // Draw order among renderers: the queue of the slot's material (2000 without one).
    int RenderQueue(int slot) const;
    // Alpha 0 (the default): hidden where it is hidden.
    Color seeThroughColor{0.0f, 0.0f, 0.0f, 0.0f};
    // The layer of the object (0-31), which cameras cull by.
    int Layer() const;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);
    // A draw of `slot` with its material, overrides, colour, layer and queue filled in.
    DrawItem MakeDraw(int slot) const;
    // Subclasses that override these call them first.
    void OnComponentEnabled() override;
    void OnComponentDisabled() override;

private:
    bool ValidSlot(int slot, const char* operation) const;

    std::vector<AssetRef<Material>> materials;
    // Per slot: whether materials[slot] is this renderer's own copy. Never copied.
    std::vector<bool> ownMaterials;
    std::vector<MaterialPropertyBlock> blocks;
    Registration registration;
};

} // namespace engine
