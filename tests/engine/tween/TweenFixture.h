#pragma once

#include "engine/core/World.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/WorldFixture.h"

#include <string>
#include <vector>

// A world whose tweens advance in frames of `frame` seconds, with a log of
// callback events stamped with the game time they happened at.
class TweenFixture : public testing_support::WorldFixture {
protected:
    static constexpr float frame = 0.05f;

    TweenFixture() : WorldFixture(engine::ModuleTable{engine::TweenModule()}) {}

    struct Event {
        std::string name;
        double time;
    };

    engine::TweenSystem& Tweens() { return engine::TweenSystem::Of(*world); }
    engine::Transform& MakeTransform(const std::string& name = "Target") {
        return world->CreateObject(name).GetTransform();
    }
    // Steps whole frames until `seconds` of game time have passed.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        StepFrames(frames, frame);
    }
    std::function<void()> Record(std::string name) {
        return [this, name] { events.push_back({name, world->GetTime().Now()}); };
    }
    const Event* Find(const std::string& name) const {
        for (const Event& event : events) {
            if (event.name == name) {
                return &event;
            }
        }
        return nullptr;
    }
    int Count(const std::string& name) const {
        int count = 0;
        for (const Event& event : events) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }

    std::vector<Event> events;
};
