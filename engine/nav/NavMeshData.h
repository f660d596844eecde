#pragma once

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A baked navigation mesh: Detour tile data and the hash of the geometry
// and settings it was baked from. Stored as a ".navmesh" file:
//   "LNAV", format version (u32), source hash (u64), data size (u32),
//   data hash (u64), data,
// all little-endian; the data hash is the same 64-bit FNV-1a over the data.
class NavMeshData {
public:
    static constexpr std::uint32_t FormatVersion = 2;

    NavMeshData(std::vector<unsigned char> detourData, std::uint64_t sourceHash)
        : detourData(std::move(detourData)), sourceHash(sourceHash) {}

    const std::vector<unsigned char>& DetourData() const { return detourData; }
    std::uint64_t SourceHash() const { return sourceHash; }

    // Reads a file; throws AssetError naming the file when it cannot be read,
    // is not a navigation mesh, has another format version, is cut short,
    // its data does not match the data hash, or the data is not Detour tile
    // data whose counts and indices stay inside it (CheckDetourTile): the
    // hash catches damage, the check catches a file forged with a fresh hash.
    static std::shared_ptr<NavMeshData> Load(const std::filesystem::path& file,
                                             const std::string& displayName);
    // Writes the file whole (through a temporary, so a failed write leaves
    // the old file); throws AssetError naming the file on failure.
    void Save(const std::filesystem::path& file, const std::string& displayName) const;

    // The hash a bake of `geometry` with `settings` records.
    static std::uint64_t HashOf(const NavGeometry& geometry, const NavBakeSettings& settings);

private:
    std::vector<unsigned char> detourData;
    std::uint64_t sourceHash = 0;
};

} // namespace engine
