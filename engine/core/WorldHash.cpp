/*
 * Folds raw object bytes into one running 64-bit value. PoseHash chains the id, position and
 * rotation of the Transforms it finds through FoldHash, so the result depends on their order as
 * well as their values.
 */
#include "engine/core/WorldHash.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cstddef>

namespace engine {

std::uint64_t FoldHash(std::uint64_t hash, const void* bytes, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t index = 0; index < size; ++index) {
        hash = (hash ^ byte[index]) * 1099511628211ull;
    }
    return hash;
}

std::uint64_t PoseHash(const World& world) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const Transform* transform : world.FindObjectsOfType<Transform>()) {
        const std::uint64_t id = transform->GetSceneObject().Id();
        const Vector3 position = transform->Position();
        const Quaternion rotation = transform->Rotation();
        // Bytes are compared, not numbers: 0.0 and -0.0 are equal as floats but change the hash
        // differently.
        hash = FoldHash(hash, &id, sizeof(id));
        hash = FoldHash(hash, &position, sizeof(position));
        hash = FoldHash(hash, &rotation, sizeof(rotation));
    }
    return hash;
}

} // namespace engine
