#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SetupError.h"

#include <string>
#include <string_view>

// What a component cannot work without. A missing part is a set-up error of
// the scene or template, named by the object's path and the setting, so
// that the designer knows where to look.
namespace SetupChecks {

[[noreturn]] inline void Missing(const engine::Component& owner, std::string_view setting) {
    throw engine::SetupError(owner.GetSceneObject().Path() + ": " + std::string(setting) + " is missing");
}

template <typename T>
T& Require(const engine::Ref<T>& reference, const engine::Component& owner, std::string_view setting) {
    T* target = reference.Get();
    if (target == nullptr) {
        Missing(owner, setting);
    }
    return *target;
}

template <typename T> T& Require(T* target, const engine::Component& owner, std::string_view setting) {
    if (target == nullptr) {
        Missing(owner, setting);
    }
    return *target;
}

template <typename T>
T& Require(const engine::AssetRef<T>& asset, const engine::Component& owner, std::string_view setting) {
    if (!asset) {
        Missing(owner, setting);
    }
    return *asset;
}

// `target`, found from `part` (an object that `owner` works with); a
// missing one is named as "`role` <part's path>", spelled out only then.
template <typename T>
T& Require(T* target, const engine::Component& owner, std::string_view role, const engine::SceneObject& part) {
    if (target == nullptr) {
        Missing(owner, std::string(role) + " " + part.Path());
    }
    return *target;
}

// The T on `part`, an object that `owner` works with; a missing one is named
// as "`role` <part's path>". The path is only spelled out then: packs and the
// magnet look their members up every frame.
template <typename T>
T& RequireOn(engine::SceneObject& part, const engine::Component& owner, std::string_view role) {
    return Require(part.GetComponent<T>(), owner, role, part);
}

} // namespace SetupChecks
