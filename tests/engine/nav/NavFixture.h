#pragma once

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/support/WorldFixture.h"

#include <memory>

namespace nav_tests {

// A 20 x 20 m floor with its top at y = 0 and, when asked, a 2 x 2 x 6 m
// wall across the middle (x from -1 to 1, z from -3 to 3).
engine::NavGeometry FloorGeometry(bool withWall);

// A headless world with navigation types registered and a baked floor.
class NavFixture : public testing_support::WorldFixture {
protected:
    NavFixture();

    engine::NavigationSystem& Navigation() { return engine::NavigationSystem::Of(*world); }
    // Bakes the floor (with or without the wall) and adds it to the navigation system.
    void AddFloor(bool withWall);
    engine::NavMeshAgent& Agent(const std::string& name, engine::Vector3 position);

    engine::NavBakeSettings settings;
};

} // namespace nav_tests
