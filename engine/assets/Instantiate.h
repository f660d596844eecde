#pragma once

#include "engine/assets/Template.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

// Places a copy of a template's root under `parent` (or as a root of the
// active scene), with references remapped to the copy. Awake and OnEnable
// of the copy run before this returns; Start before its first frame.
SceneObject& Instantiate(World& world, const Template& source, Transform* parent = nullptr);
SceneObject& Instantiate(const Template& source, Transform* parent = nullptr);

// Places every root of a scene (or template) in the active scene.
std::vector<SceneObject*> InstantiateAll(World& world, const Template& source);

} // namespace engine
