#pragma once

#include "engine/haptics/HapticDevice.h"
#include "engine/haptics/HapticKind.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A haptics device that notes each play together with the number of
// analytics journal lines written by then, so a test can tell whether a
// feedback came before or after an event.
class JournalTimeline final : public engine::HapticDevice {
public:
    struct Play {
        engine::HapticKind kind;
        std::size_t linesBefore;
    };

    explicit JournalTimeline(std::function<std::size_t()> journalLines)
        : journalLines(std::move(journalLines)) {}

    void Play(engine::HapticKind kind) override { plays.push_back({kind, journalLines()}); }
    std::string Description() const override { return "journal timeline"; }

    // The plays of one kind, in order.
    std::vector<struct Play> Of(engine::HapticKind kind) const {
        std::vector<struct Play> found;
        for (const struct Play& play : plays) {
            if (play.kind == kind) {
                found.push_back(play);
            }
        }
        return found;
    }

    std::vector<struct Play> plays;

private:
    std::function<std::size_t()> journalLines;
};

} // namespace testing_support
