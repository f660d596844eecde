/*
 * Shortens a digest to a label, answering empty input before any hashing happens.
 */
#include "engine/sdk/Fingerprint.h"

#include "engine/sdk/Sha256.h"

namespace engine::sdk {

std::string Fingerprint(std::string_view secret) {
    if (secret.empty()) {
        return "empty";
    }
    return "sha256:" + Sha256Hex(secret).substr(0, 8);
}

} // namespace engine::sdk
