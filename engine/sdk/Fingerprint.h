#pragma once

#include <string>
#include <string_view>

namespace engine::sdk {

// What the journal and the log say instead of a secret: "sha256:" and the
// first 8 hex digits of its SHA-256, enough to tell two tokens apart and far
// too little to recover one. An empty secret gives "empty".
std::string Fingerprint(std::string_view secret);

} // namespace engine::sdk
