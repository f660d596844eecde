#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/core/ReadContext.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TypeInfo;

// A parsed component of a template: a prototype holding the designer
// values, and the object references found in it, by slot path. References
// are paths from the top of the template file (its root, or a scene's roots).
struct ComponentModel {
    const TypeInfo* type = nullptr;
    std::shared_ptr<Component> prototype;
    bool enabled = true;
    std::map<std::string, ObjectReference> references;
};

// A parsed scene object of a template, with its subtree.
struct ObjectModel {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0.0f};
    Quaternion rotation = Math::Identity();
    Vector3 scale{1.0f};
    // A kind of transform other than the plain one ("transform": {"type": ...}), if any.
    std::optional<ComponentModel> transformKind;
    std::vector<ComponentModel> components;
    std::vector<ObjectModel> children;
};

// An object template or a scene: parsed once, copied whole each time it is
// placed. A template has one root; a scene has any number.
class Template : public DataAsset {
public:
    using Reflected = ReflectedClass<Template>;
    bool isScene = false;
    // The scene's name (scenes only).
    std::string sceneName;
    std::vector<ObjectModel> roots;
    // Objects and components (kinds of transform included) over all roots,
    // so that placing a copy sizes its lists once.
    std::size_t objectCount = 0;
    std::size_t componentCount = 0;
};

} // namespace engine
