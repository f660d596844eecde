/*
 * Builds one sequence tween out of a list of entries, each a callback or another preset. Because
 * an entry may hold a further sequence preset, the nesting is searched for rings both on loading
 * and on each play, and RingFree turns a ring into an error message. Loading reports it through
 * the read context, while playing throws before a tween is made.
 */
#include "game/tween/DOSequence.h"
#include "engine/core/Result.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/SetupError.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <set>
#include <string>

namespace Tarvel::DOTween {

void DOSequence::Describe(engine::TypeBuilder<DOSequence>& type) {
    type.Field("DOers", &DOSequence::DOers);
}

namespace {

// The sequence preset an entry plays, if it plays one.
const DOSequence* NestedSequence(const DOerSequence& entry) {
    // A callback entry plays no preset, so one left in its DOer cannot form a ring.
    if (entry.DOerType == DOerType::AppendCallback || entry.DOerType == DOerType::InsertCallback) {
        return nullptr;
    }
    return dynamic_cast<const DOSequence*>(entry.DOer.Tween.get());
}

std::string NameOf(const DOSequence& sequence) {
    return sequence.AssetPath().empty() ? std::string("(made in code)") : sequence.AssetPath();
}

// Refuses `sequence` when it reaches a ring, naming the presets in it.
engine::Result<void> RingFree(const DOSequence& sequence) {
    const std::vector<const DOSequence*> ring = sequence.FindRing();
    if (ring.empty()) {
        return {};
    }
    std::string chain;
    for (const DOSequence* member : ring) {
        chain += (chain.empty() ? "" : " -> ") + NameOf(*member);
    }
    return engine::Error{"the sequence preset " + NameOf(sequence) +
                         " nests sequence presets in a ring, which would play without end: " + chain};
}

} // namespace

std::vector<const DOSequence*> DOSequence::FindRing() const {
    // Depth first, without recursion (the nesting may be deep): a preset met
    // again while it is on the path closes a ring.
    struct Step {
        const DOSequence* sequence;
        std::size_t nextEntry;
    };
    std::vector<Step> path{{this, 0}};
    std::set<const DOSequence*> onPath{this};
    // Presets whose entries have been walked to the end without meeting a ring. One shared by
    // several parents is walked once, which keeps the search short when presets are reused widely.
    std::set<const DOSequence*> cleared;
    while (!path.empty()) {
        // A copy, because the index is advanced below and push_back may move the path's elements.
        const Step step = path.back();
        if (step.nextEntry == step.sequence->DOers.size()) {
            onPath.erase(step.sequence);
            cleared.insert(step.sequence);
            path.pop_back();
            continue;
        }
        // Advanced before going deeper, so that the walk resumes at the next entry when the inner
        // preset is popped.
        ++path.back().nextEntry;
        const DOSequence* inner = NestedSequence(step.sequence->DOers[step.nextEntry]);
        if (inner == nullptr || cleared.contains(inner)) {
            continue;
        }
        if (onPath.contains(inner)) {
            // The ring starts where `inner` already stands on the path, not at the root: for A, B,
            // C with C holding B, the result is B, C, B and A is left out.
            auto from = std::ranges::find(path, inner, &Step::sequence);
            std::vector<const DOSequence*> ring;
            for (; from != path.end(); ++from) {
                ring.push_back(from->sequence);
            }
            ring.push_back(inner);
            return ring;
        }
        onPath.insert(inner);
        path.push_back({inner, 0});
    }
    return {};
}

void DOSequence::OnLoaded(const engine::ReadContext& context) {
    const engine::Result<void> ringFree = RingFree(*this);
    if (ringFree) {
        return;
    }
    DOers.clear();
    context.Fail(ringFree.Error().message);
}

engine::Tween DOSequence::Prepare(engine::Component*) {
    // Checked again here because DOers is public and may have changed since loading, or the preset
    // may not have been loaded at all.
    if (const engine::Result<void> ringFree = RingFree(*this); !ringFree) {
        throw engine::SetupError(ringFree.Error().message);
    }
    engine::Tween sequence = engine::Tweens::MakeSequence();
    for (const DOerSequence& entry : DOers) {
        // The callback is copied into the closure, so the sequence does not refer back to the
        // entry.
        auto invoke = [responses = entry.callback] { responses.Invoke(); };
        switch (entry.DOerType) {
        case DOerType::AppendCallback:
            sequence.AppendCallback(invoke);
            // Continues the loop over the entries, not just the switch, and so skips the preset
            // handling below.
            continue;
        case DOerType::InsertCallback:
            sequence.InsertCallback(entry.insertTime, invoke);
            continue;
        default:
            break;
        }
        const engine::Tween tween = entry.DOer.Play(AssetPath());
        // Join starts with the tween added before it, Insert at its own time, and the rest at the
        // end. Without delays, Append of 2 s, Join of 1 s and Append of 1 s start at 0, 0 and 2,
        // for 3 s in all.
        if (entry.DOerType == DOerType::Join) {
            sequence.Join(tween);
        } else if (entry.DOerType == DOerType::Insert) {
            sequence.Insert(entry.insertTime, tween);
        } else {
            sequence.Append(tween);
        }
    }
    return sequence;
}

} // namespace Tarvel::DOTween
