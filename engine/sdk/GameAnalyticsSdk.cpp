/*
 * Keeps a process-wide table of named impression sources and, on the first Initialize, subscribes
 * a journalling callback to each.
 */
#include "engine/sdk/GameAnalyticsSdk.h"

#include "engine/core/World.h"
#include "engine/sdk/Journal.h"

#include <map>

namespace engine::sdk {
namespace {

// Built on first use, so a source can be registered even during static initialisation.
std::map<std::string, GameAnalyticsSdk::ImpressionSource>& Sources() {
    static std::map<std::string, GameAnalyticsSdk::ImpressionSource> sources;
    return sources;
}

} // namespace

void GameAnalyticsSdk::Initialize() {
    const World* world = World::TryCurrent();
    Json sourceNames = Json::array();
    for (const auto& [name, subscribe] : Sources()) {
        sourceNames.push_back(name);
    }
    Json values = {
        {"component", world != nullptr && world->FindObjectOfType<GameAnalyticsSdk>() != nullptr},
        {"impressionSources", sourceNames},
    };
    if (initialized) {
        values["refused"] = "already initialised";
        Journal::Append("gameAnalytics", "Initialize", std::move(values));
        return;
    }
    // Set before subscribing, so a source that calls Initialize from within its subscription is
    // refused instead of subscribing everything again.
    initialized = true;
    Journal::Append("gameAnalytics", "Initialize", std::move(values));
    for (const auto& [name, subscribe] : Sources()) {
        // The lambda holds its own copy of the name, as the source may keep it beyond this loop.
        subscribe([source = name](const std::string& report) {
            Journal::Append("gameAnalytics", "Impression", {{"source", source}, {"report", report}});
        });
    }
}

bool GameAnalyticsSdk::IsInitialized() {
    return initialized;
}

void GameAnalyticsSdk::AddImpressionSource(const std::string& name, ImpressionSource subscribe) {
    // Adding a source after Initialize only stores it; subscribing happens in Initialize.
    Sources()[name] = std::move(subscribe);
}

void GameAnalyticsSdk::Reset() {
    initialized = false;
}

} // namespace engine::sdk
