#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The C++ name of a class with its namespaces ("TarvelCore::Save::LevelSaveManager").
std::string FullTypeName(const std::type_info& type);
// The name without namespaces ("LevelSaveManager").
std::string SimpleTypeName(const std::type_info& type);

template <typename T> std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <typename T> std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

} // namespace engine
