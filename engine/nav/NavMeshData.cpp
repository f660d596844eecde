/*
 * Stores baked meshes as files and computes the hash that ties a mesh to its source geometry and
 * settings. Save writes the header field by field with Put, and Load reads it back with Take at
 * fixed offsets, so a change of layout must touch both and HeaderSize. Load's tests build on one
 * another, from the header through the size and hash to the tile check, and the object is made
 * only after the last one passes.
 */
#include "engine/nav/NavMeshData.h"

#include "engine/core/AssetError.h"
#include "engine/core/AtomicFile.h"
#include "engine/nav/DetourTileCheck.h"

#include <cstring>

namespace engine {
namespace {

constexpr char Magic[4] = {'L', 'N', 'A', 'V'};
// The fields start at offsets 0 (magic), 4 (version), 8 (source hash), 16 (data size) and 20 (data
// hash), which puts the data at 28.
constexpr std::size_t HeaderSize = 4 + 4 + 8 + 4 + 8;
// A level's mesh is tens of kilobytes; a larger file is not one of ours.
constexpr std::uintmax_t MaxFileBytes = 64u << 20;

// Shifting out the low byte first makes the file the same whatever the machine's byte order: a
// 32-bit 2 is written as 02 00 00 00.
template <typename T> void Put(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xffu));
    }
}

// The caller must have made sure that sizeof(T) bytes exist at the offset. The cast to unsigned
// char prevents sign extension, where a byte such as 0xF0 would set all the higher bits.
template <typename T> T Take(const std::string& in, std::size_t offset) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[offset + i])) << (8 * i);
    }
    return static_cast<T>(value);
}

// 64-bit FNV-1a over raw bytes.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    }
    // Hashes the value as it lies in memory, so T must have no padding bytes, whose content is
    // unspecified.
    template <typename T> void Value(T value) { Bytes(&value, sizeof(value)); }
    // Counts are hashed as 64 bits whatever size_t is, so a 32-bit build (the browser's wasm32, an
    // armv7 phone) finds the shipped meshes as fresh as a 64-bit one does.
    void Count(std::size_t count) { Value(static_cast<std::uint64_t>(count)); }
    std::uint64_t Result() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

std::uint64_t HashOfData(const unsigned char* data, std::size_t size) {
    Hasher hasher;
    hasher.Bytes(data, size);
    return hasher.Result();
}

} // namespace

std::shared_ptr<NavMeshData> NavMeshData::Load(const std::filesystem::path& file,
                                               const std::string& displayName) {
    const Result<std::string, ReadError> read = ReadWholeFile(file, MaxFileBytes);
    if (!read) {
        throw AssetError(displayName, "", read.Error().message);
    }
    const std::string& bytes = *read;
    // The size test also covers the later Take calls, which read within the header without
    // checking.
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, 4) != 0) {
        throw AssetError(displayName, "", "not a navigation mesh file (expected the \"LNAV\" header)");
    }
    if (const auto version = Take<std::uint32_t>(bytes, 4); version != FormatVersion) {
        throw AssetError(displayName, "",
                         "navigation mesh format version " + std::to_string(version) + ", expected " +
                             std::to_string(FormatVersion) + "; bake it again");
    }
    // The stored size must account for the whole file exactly: a size of 100 needs a file of 128
    // bytes.
    const auto size = Take<std::uint32_t>(bytes, 16);
    if (bytes.size() != HeaderSize + size) {
        throw AssetError(displayName, "", "navigation mesh data is cut short or has trailing bytes");
    }
    std::vector<unsigned char> data(bytes.begin() + HeaderSize, bytes.end());
    if (HashOfData(data.data(), data.size()) != Take<std::uint64_t>(bytes, 20)) {
        throw AssetError(displayName, "",
                         "navigation mesh data does not match its hash (the file is damaged); bake it again");
    }
    if (const Result<void> sound = CheckDetourTile(data); !sound) {
        throw AssetError(displayName, "",
                         "navigation mesh data is not sound: " + sound.Error().message + "; bake it again");
    }
    return std::make_shared<NavMeshData>(std::move(data), Take<std::uint64_t>(bytes, 8));
}

void NavMeshData::Save(const std::filesystem::path& file, const std::string& displayName) const {
    std::string out(Magic, 4);
    Put(out, FormatVersion);
    Put(out, sourceHash);
    Put(out, static_cast<std::uint32_t>(detourData.size()));
    Put(out, HashOfData(detourData.data(), detourData.size()));
    out.append(detourData.begin(), detourData.end());
    if (const Result<void> written = WriteFileAtomically(file, out); !written) {
        throw AssetError(displayName, "", written.Error().message);
    }
}

// The order and set of values fed in are part of the result, so changing either makes the hashes
// in existing files stop matching. A new bake setting has to be added here, or altering it would
// go unnoticed.
std::uint64_t NavMeshData::HashOf(const NavGeometry& geometry, const NavBakeSettings& settings) {
    Hasher hasher;
    hasher.Value(FormatVersion);
    // Hashing the counts marks where one array ends; without them, bytes moved from the end of the
    // vertices to the start of the triangles would give the same hash.
    hasher.Count(geometry.vertices.size());
    hasher.Bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    hasher.Count(geometry.triangles.size());
    hasher.Bytes(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    for (float value :
         {settings.agentRadius, settings.agentHeight, settings.agentClimb, settings.agentMaxSlope,
          settings.cellSize, settings.cellHeight, settings.edgeMaxLength, settings.edgeMaxError,
          settings.detailSampleDistance, settings.detailSampleMaxError}) {
        hasher.Value(value);
    }
    hasher.Value(settings.regionMinSize);
    hasher.Value(settings.regionMergeSize);
    return hasher.Result();
}

} // namespace engine
