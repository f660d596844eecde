#pragma once

#include "engine/core/Random.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace testing_support {

// Installs a global random source that hands out scripted integers and
// records the range of every integer draw, so a test can check the exact
// number and order of draws. A draw outside its range, or past the end of
// the script, fails the test; an empty range gives its minimum. Restores the seeded default when it goes.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> script = {}) {
        auto source = std::make_unique<Source>();
        source->script.assign(script.begin(), script.end());
        active = source.get();
        engine::Random::SetSource(std::move(source));
    }
    ~ScriptedRandom() { engine::Random::SetSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void Script(std::vector<int> values) {
        active->script.insert(active->script.end(), values.begin(), values.end());
    }
    // Every integer draw so far as [minInclusive, maxExclusive).
    const std::vector<std::pair<int, int>>& Draws() const { return active->draws; }
    void ClearDraws() { active->draws.clear(); }

private:
    struct Source final : engine::RandomSource {
        int Range(int minInclusive, int maxExclusive) override {
            draws.emplace_back(minInclusive, maxExclusive);
            // As the engine's own sources do, an empty range gives its minimum and uses no scripted value.
            if (maxExclusive <= minInclusive) {
                return minInclusive;
            }
            if (script.empty()) {
                ADD_FAILURE() << "unscripted draw from [" << minInclusive << ", " << maxExclusive << ")";
                return minInclusive;
            }
            const int value = script.front();
            script.pop_front();
            if (value < minInclusive || value >= maxExclusive) {
                ADD_FAILURE() << "scripted " << value << " lies outside [" << minInclusive << ", "
                              << maxExclusive << ")";
            }
            return value;
        }
        float Range(float minInclusive, float) override {
            ADD_FAILURE() << "unexpected float draw";
            return minInclusive;
        }
        std::deque<int> script;
        std::vector<std::pair<int, int>> draws;
    };
    Source* active = nullptr;
};

} // namespace testing_support
