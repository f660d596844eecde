#pragma once

#include "engine/json/Json.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::sdk {

// The record of every call the SDK stand-ins receive: one JSON object per
// line in <data directory>/analytics.ndjson,
//   {"time": "<UTC, ISO 8601>", "sdk": "...", "operation": "...", "values": {...}}
// Values never hold a secret in the clear (see Fingerprint). A line that
// cannot be written is a logged warning (once until writing works again);
// the SDK call itself goes on. A journal that a line would take past
// MaximumFileBytes moves to analytics.ndjson.1 first, the older ones one
// number up to analytics.ndjson.<KeptFiles>, and the oldest beyond that is
// dropped: the journals of a data directory never hold much more than
// (KeptFiles + 1) x MaximumFileBytes.
class Journal {
public:
    static constexpr std::string_view FileName = "analytics.ndjson";
    static constexpr std::uintmax_t MaximumFileBytes = 1u << 20;
    static constexpr int KeptFiles = 3;

    // Appends to <dataDirectory>/analytics.ndjson from now on (the folder is
    // not created here; the data directory already exists).
    static void Open(const std::filesystem::path& dataDirectory);
    // Stops journalling; calls are then not recorded anywhere.
    static void Close();
    // The journal file, while open.
    static const std::optional<std::filesystem::path>& File();

    static void Append(std::string_view sdk, std::string_view operation, Json values = Json::object());
};

} // namespace engine::sdk
