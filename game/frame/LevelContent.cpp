/*
 * Counts the navigation agents in a level's template, nested objects included, and raises an error
 * above the crowd's limit, both when a level is validated with its template loaded and when the
 * template is fetched for play.
 */
#include "game/frame/LevelContent.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

#include <fmt/format.h>

namespace {

std::size_t AgentsIn(const engine::ObjectModel& object) {
    std::size_t agents = 0;
    for (const engine::ComponentModel& component : object.components) {
        // The cast also counts classes derived from NavMeshAgent; a component without a prototype
        // counts as zero.
        agents += dynamic_cast<const engine::NavMeshAgent*>(component.prototype.get()) != nullptr ? 1 : 0;
    }
    for (const engine::ObjectModel& child : object.children) {
        agents += AgentsIn(child);
    }
    return agents;
}

void RequireCrowdRoom(const engine::Template& level, const engine::ReadContext& context) {
    std::size_t agents = 0;
    for (const engine::ObjectModel& root : level.roots) {
        agents += AgentsIn(root);
    }
    // Agents beyond the crowd's room would stand still, each with a warning, for the whole level.
    if (agents > static_cast<std::size_t>(engine::NavigationSystem::MaxAgents)) {
        context.Child("levelContent")
            .Fail(fmt::format("the level holds {} navigation agents; a level may hold at most {}",
                              agents, engine::NavigationSystem::MaxAgents));
    }
}

} // namespace

void LevelContent::Validate(const engine::ReadContext& context) const {
    // A template that is not loaded yet is skipped rather than loaded here; LevelTemplate checks
    // it when it is first needed.
    if (const engine::Template* level = levelContent.Loaded()) {
        RequireCrowdRoom(*level, context);
    }
}

const engine::Template* LevelContent::LevelTemplate() const {
    const engine::Template* level = levelContent.Get();
    if (level != nullptr) {
        engine::ReadContext context;
        context.file = AssetPath();
        RequireCrowdRoom(*level, context);
    }
    return level;
}
