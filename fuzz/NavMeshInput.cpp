#include "engine/core/AssetError.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"
#include "fuzz/FuzzInputs.h"
#include "fuzz/Scratch.h"

#include <DetourNavMesh.h>
#include <cstring>

namespace fuzz_inputs {
namespace {

// "LNAV", version, source hash, data size, data hash: what comes before the Detour data.
constexpr std::size_t FileHeaderBytes = 28;

} // namespace

void LoadNavMesh(std::string_view bytes) {
    if (bytes.size() < FileHeaderBytes) {
        return;
    }
    // Written as a forger writes a file, with the size and hash its data needs, so that every input
    // reaches the tile check (and, past it, Detour) rather than stopping at the hash.
    const std::filesystem::path file = ScratchFolder() / "input.navmesh";
    engine::NavMeshData(std::vector<unsigned char>(bytes.begin() + FileHeaderBytes, bytes.end()), 0)
        .Save(file, "fuzz/input.navmesh");
    std::shared_ptr<engine::NavMeshData> data;
    try {
        data = engine::NavMeshData::Load(file, "fuzz/input.navmesh");
    } catch (const engine::AssetError&) {
        return;
    }
    // As a level plays it: queries across the tile and an agent of the crowd walking over it.
    engine::World world;
    engine::NavigationSystem& navigation = engine::NavigationSystem::Of(world);
    if (!navigation.AddNavMeshData(data)) {
        return;
    }
    dtMeshHeader header;
    std::memcpy(&header, data->DetourData().data(), sizeof(header));
    const engine::Vector3 low{header.bmin[0], header.bmin[1], header.bmin[2]};
    const engine::Vector3 high{header.bmax[0], header.bmax[1], header.bmax[2]};
    const engine::Vector3 middle = 0.5f * (low + high);
    (void)navigation.NearestPoint(middle);
    (void)navigation.FindPath(low, high);
    engine::SceneObject& walker = world.CreateObject("Walker");
    walker.GetTransform().SetPosition(middle);
    walker.AddComponent<engine::NavMeshAgent>().SetDestination(high);
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(1.0f / 60.0f);
    }
}

} // namespace fuzz_inputs
