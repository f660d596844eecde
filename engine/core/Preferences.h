#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The key-value preferences store: integers, floats and texts under text
// keys, kept in <data directory>/prefs.json. Every change is written at once
// and atomically. A missing key reads as the given default; a key holding
// another kind of value reads as the default too.
class Preferences {
public:
    // Loads the store from `file`. A missing file is an empty store. A
    // malformed one (not a JSON object, numbers beyond range, not a regular
    // file, over 1 MB) is a warning, kept aside (see KeepAside) and replaced
    // by an empty store. One that cannot be read now (permissions, I/O) is a
    // warning and left untouched: the store is then empty and in memory only.
    static void Open(const std::filesystem::path& file);
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

} // namespace engine
