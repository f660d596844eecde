/*
 * Gives the preferences store arbitrary bytes as its file, reads each key as every kind of value
 * whatever was stored, and finishes with a write.
 */
#include "engine/core/Preferences.h"
#include "fuzz/FuzzInputs.h"
#include "fuzz/Scratch.h"

namespace fuzz_inputs {

void ReadPreferences(std::string_view bytes) {
    const std::filesystem::path file = ScratchFolder() / "prefs.json";
    // Clearing by prefix keeps files left by an earlier input from influencing this one.
    RemoveScratchFiles("prefs.json");
    WriteBytes(file, bytes);
    engine::Preferences::Open(file);
    // The keys the game reads, each as every kind of value.
    for (const char* key : {"haptic", "sound", "music", ""}) {
        static_cast<void>(engine::Preferences::HasKey(key));
        static_cast<void>(engine::Preferences::GetInt(key, 1));
        static_cast<void>(engine::Preferences::GetFloat(key, 1.0f));
        static_cast<void>(engine::Preferences::GetString(key, "x"));
    }
    engine::Preferences::SetInt("haptic", 0);
}

} // namespace fuzz_inputs
