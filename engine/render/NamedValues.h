#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Shader property values of one kind by name, in the order they were first
// set. Materials hold a handful of properties, so a flat list beats a map.
template <typename V> class NamedValues {
public:
    using Entry = std::pair<std::string, V>;

    // The value named `name`, or nullptr.
    const V* Find(std::string_view name) const {
        for (const Entry& entry : entries) {
            if (entry.first == name) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    // Replaces the value of `name`, or adds it at the end.
    void Set(std::string_view name, const V& value) {
        for (Entry& entry : entries) {
            if (entry.first == name) {
                entry.second = value;
                return;
            }
        }
        entries.emplace_back(std::string(name), value);
    }
    bool Remove(std::string_view name) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->first == name) {
                entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }
    std::size_t Size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    friend bool operator==(const NamedValues&, const NamedValues&) = default;

private:
    std::vector<Entry> entries;
};

} // namespace engine
