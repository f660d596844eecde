/*
 * Manages a renderer's material slots and per-slot property overrides, and packs both into draw
 * items. Materials start out shared; GetMaterialAt() swaps in an instance on first use, and
 * ownMaterials remembers which slots have one. Slots are numbered from 0, and the material, flag
 * and block lists may differ in length, so each lookup checks its own list. Enabling joins the
 * world's RenderSystem and disabling leaves it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
const std::string colorProperty = "_Color";
} // namespace

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Field("materials", &Renderer::materials);
    type.Field("seeThroughColor", &Renderer::seeThroughColor);
}

// ownMaterials is not carried over: the copy shares the source's materials, and its
// GetMaterialAt() makes a new instance instead of changing the source's.
Renderer::Renderer(const Renderer& other)
    : Component(other), seeThroughColor(other.seeThroughColor), materials(other.materials), blocks(other.blocks) {}

const Material* Renderer::MaterialAt(int slot) const {
    return slot >= 0 && slot < MaterialCount() ? materials[static_cast<std::size_t>(slot)].get() : nullptr;
}

const AssetRef<Material>& Renderer::SharedMaterialAt(int slot) const {
    // Gives the returned reference something that outlives the call when the slot does not exist.
    static const AssetRef<Material> none;
    return slot >= 0 && slot < MaterialCount() ? materials[static_cast<std::size_t>(slot)] : none;
}

void Renderer::SetSharedMaterialAt(int slot, AssetRef<Material> material) {
    if (!ValidSlot(slot, "SetSharedMaterial")) {
        return;
    }
    // Slots in between stay empty: setting slot 3 with one material grows the list to 4 and leaves
    // 1 and 2 unset.
    if (slot >= MaterialCount()) {
        materials.resize(static_cast<std::size_t>(slot) + 1);
    }
    const auto index = static_cast<std::size_t>(slot);
    materials[index] = std::move(material);
    // A slot past the flags' end was never the renderer's own.
    if (index < ownMaterials.size()) {
        ownMaterials[index] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<AssetRef<Material>> value) {
    materials = std::move(value);
    ownMaterials.assign(materials.size(), false);
}

// The first call for a slot replaces its shared material by an instance, or by a default Material
// if the slot is empty; later calls return that same object until the slot is set again.
Material& Renderer::GetMaterialAt(int slot) {
    ENGINE_ASSERT(slot >= 0, "material slots start at 0");
    if (slot >= MaterialCount()) {
        materials.resize(static_cast<std::size_t>(slot) + 1);
    }
    // The flags can lag behind the materials, and the slots added here count as shared.
    ownMaterials.resize(materials.size(), false);
    const auto index = static_cast<std::size_t>(slot);
    if (!ownMaterials[index]) {
        materials[index] = materials[index] ? materials[index]->MakeInstance() : std::make_shared<Material>();
        ownMaterials[index] = true;
    }
    return *materials[index];
}

bool Renderer::HasOwnMaterial(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < ownMaterials.size() &&
           ownMaterials[static_cast<std::size_t>(slot)];
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int slot) const {
    // Cleared before the slot check, so a refused or unset slot never leaves the caller's old
    // values in place.
    block.Clear();
    if (!ValidSlot(slot, "GetPropertyBlock")) {
        return;
    }
    if (const MaterialPropertyBlock* own = PropertyBlockAt(slot)) {
        block = *own;
    }
}

// Stores a copy, even for a slot that has no material yet. Setting an empty block removes the
// override, because PropertyBlockAt() reports empty blocks as null.
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int slot) {
    if (!ValidSlot(slot, "SetPropertyBlock")) {
        return;
    }
    const auto index = static_cast<std::size_t>(slot);
    if (index >= blocks.size()) {
        blocks.resize(index + 1);
    }
    blocks[index] = block;
}

bool Renderer::HasPropertyBlock(int slot) const {
    return PropertyBlockAt(slot) != nullptr;
}

// The pointer leads into the blocks list, so a SetPropertyBlock() call that grows the list
// invalidates it.
const MaterialPropertyBlock* Renderer::PropertyBlockAt(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= blocks.size()) {
        return nullptr;
    }
    const MaterialPropertyBlock& block = blocks[static_cast<std::size_t>(slot)];
    return block.IsEmpty() ? nullptr : &block;
}

// The slot's property block wins over its material, and a slot with neither gets the default
// Color. A block that sets other properties but no colour falls through to the material.
Color Renderer::DrawColor(int slot) const {
    if (const MaterialPropertyBlock* block = PropertyBlockAt(slot)) {
        if (const auto color = block->GetColor(colorProperty)) {
            return *color;
        }
    }
    const Material* material = MaterialAt(slot);
    return material != nullptr ? material->GetColor(colorProperty) : Color{};
}

int Renderer::RenderQueue(int slot) const {
    const Material* material = MaterialAt(slot);
    return material != nullptr ? material->RenderQueue() : Material::DefaultQueue(ShaderKind::Lit);
}

// The material and overrides are taken as raw pointers into this renderer's slots, so the item
// must be used before those slots change.
DrawItem Renderer::MakeDraw(int slot) const {
    DrawItem item;
    item.renderer = this;
    item.slot = slot;
    item.material = MaterialAt(slot);
    item.overrides = PropertyBlockAt(slot);
    item.color = DrawColor(slot);
    item.layer = Layer();
    item.queue = RenderQueue(slot);
    item.order = GetSceneObject().Id();
    return item;
}

int Renderer::Layer() const {
    return GetSceneObject().Layer();
}

void Renderer::OnComponentEnabled() {
    RenderSystem::Of(GetWorld()).Add(*this, registration);
}

// The registration takes itself off the list, so no lookup of the RenderSystem is needed.
void Renderer::OnComponentDisabled() {
    registration.Leave();
}

// Rejects only negative slots; high ones are allowed because the setters grow their lists.
bool Renderer::ValidSlot(int slot, const char* operation) const {
    if (slot >= 0) {
        return true;
    }
    Log::Error("{}: material slot {} of the renderer on \"{}\" does not exist (slots start at 0)", operation,
               slot, GetSceneObject().Path());
    return false;
}

} // namespace engine
