#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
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

} // namespace SetupChecks
