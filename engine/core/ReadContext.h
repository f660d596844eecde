#pragma once

#include "engine/core/AssetError.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class DataAsset;
class TypeInfo;
struct ReadContext;

// Loads data assets named by path while another asset is being read.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // The shared asset at `path` (relative to the assets folder), checked to be
    // of class `expected`. Throws AssetError (at `context`'s position) otherwise.
    virtual std::shared_ptr<DataAsset> Resolve(const std::string& path, const TypeInfo& expected,
                                               const ReadContext& context) = 0;
};

// A reference to a scene object (and maybe one of its components) found in
// a template: written as a path, compiled to an index when the template is parsed.
struct ObjectReference {
    std::string objectPath;
    // The object's place in its template's pre-order (roots in order, each
    // before its children), compiled once the template is parsed; -1 before.
    int objectIndex = -1;
    const TypeInfo* componentType = nullptr;
    // Where it was written, for the error when it cannot be resolved.
    std::string pointer;
};

// Where a reader is: the file, the JSON pointer, the slot path of
// references, and the services reading may use.
struct ReadContext {
    std::string file;
    std::string pointer;
    std::string slotPath;
    AssetResolver* assets = nullptr;
    // Object references found so far, by slot path; null where none are allowed.
    std::map<std::string, ObjectReference>* references = nullptr;

    [[noreturn]] void Fail(const std::string& problem) const { throw AssetError(file, pointer, problem); }

    // A context one level deeper, at key or index `step`.
    ReadContext Child(const std::string& step) const {
        ReadContext child = *this;
        child.pointer += "/" + step;
        child.slotPath += slotPath.empty() ? step : "/" + step;
        return child;
    }
};

} // namespace engine
