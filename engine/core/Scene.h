#pragma once

#include <string>

namespace engine {

// A loaded scene. Objects belong to the scene of their root; the world's
// "DontDestroyOnLoad" scene holds those marked to survive scene loads.
class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    const std::string& Name() const { return name; }

private:
    std::string name;
};

} // namespace engine
