/*
 * Plays named entries and records each resulting tween under its name, so that it can later be
 * killed or completed by that name. Playing first kills what is recorded under the names
 * concerned, which leaves room for the new tweens. Callbacks may re-enter these methods, so the
 * loops run over copies or over tweens already taken out of the record.
 */
#include "game/tween/DOTweener.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SetupError.h"

#include <utility>

namespace Tarvel::DOTween {

void DOTweener::Describe(engine::TypeBuilder<DOTweener>& type) {
    type.Field("_baseDOers", &DOTweener::_baseDOers);
    type.Method("PlayAll", &DOTweener::PlayAll);
    type.Method("KillAll", &DOTweener::KillAll);
    type.Method("CompleteAll", &DOTweener::CompleteAll);
    // The registered names lead to the one-argument forms: KillNamed here kills without
    // completing, and CompleteNamed completes with callbacks.
    type.Method("PlayNamed", &DOTweener::PlayOne);
    type.Method("KillNamed", &DOTweener::KillOne);
    type.Method("CompleteNamed", &DOTweener::CompleteOne);
}

void DOTweener::Play(const NamedDOer& entry) {
    engine::Tween tween = entry.tween.Play(entry.tweenName);
    // emplace does not replace an existing tween, so the name must be free by now; the callers
    // kill it beforehand.
    if (!playedTweens.emplace(entry.tweenName, tween).second) {
        throw engine::SetupError("the tweener on " + GetSceneObject().Path() + " played \"" +
                                 entry.tweenName + "\" twice in one go; entry names must be unique");
    }
}

void DOTweener::PlayAll() {
    KillAll(false);
    // Iterates over a copy, as an entry's callbacks may alter _baseDOers and invalidate the
    // iteration.
    for (const NamedDOer& entry : std::vector<NamedDOer>(_baseDOers)) {
        Play(entry);
    }
}

void DOTweener::PlayNamed(const std::vector<std::string>& tweenNames) {
    PlayNames(tweenNames);
}

void DOTweener::PlayNames(std::span<const std::string> tweenNames) {
    // Clears the names once, up front. A list of "a", "a" therefore fails at the second "a", whose
    // name the first has just taken.
    KillNames(false, tweenNames);
    for (const std::string& name : tweenNames) {
        const NamedDOer* found = nullptr;
        for (const NamedDOer& entry : _baseDOers) {
            if (entry.tweenName == name) {
                found = &entry;
                break;
            }
        }
        if (found == nullptr) {
            throw engine::SetupError("the tweener on " + GetSceneObject().Path() + " has no entry named \"" +
                                     name + "\"");
        }
        // A copy: the entry's callbacks may change the entries while it plays.
        Play(NamedDOer(*found));
    }
}

DOTweener::PlayedRecord DOTweener::TakeAllPlayed() {
    // Leaves an empty map behind, so tweens that callbacks start during the caller's loop go into
    // a fresh record.
    return std::exchange(playedTweens, {});
}

std::optional<engine::Tween> DOTweener::TakePlayed(const std::string& tweenName) {
    auto found = playedTweens.find(tweenName);
    if (found == playedTweens.end()) {
        return std::nullopt;
    }
    // The handle is copied out first, since erasing destroys the node that holds it.
    engine::Tween tween = found->second;
    playedTweens.erase(found);
    return tween;
}

void DOTweener::KillAll(bool complete) {
    for (auto& [name, tween] : TakeAllPlayed()) {
        tween.Kill(complete);
    }
}

void DOTweener::KillNamed(bool complete, const std::vector<std::string>& tweenNames) {
    KillNames(complete, tweenNames);
}

void DOTweener::KillNames(bool complete, std::span<const std::string> tweenNames) {
    for (const std::string& name : tweenNames) {
        if (std::optional<engine::Tween> tween = TakePlayed(name)) {
            tween->Kill(complete);
        }
    }
}

void DOTweener::CompleteAll(bool withCallbacks) {
    for (auto& [name, tween] : TakeAllPlayed()) {
        tween.Complete(withCallbacks);
    }
}

void DOTweener::CompleteNamed(bool withCallbacks, const std::vector<std::string>& tweenNames) {
    for (const std::string& name : tweenNames) {
        if (std::optional<engine::Tween> tween = TakePlayed(name)) {
            tween->Complete(withCallbacks);
        }
    }
}

void DOTweener::PlayAutomatically(PlayOptions when) {
    // The names first, as the entries' callbacks may change the entries.
    std::vector<std::string, engine::FreeListAllocator<std::string>> names;
    for (const NamedDOer& entry : _baseDOers) {
        if (entry.playOptions == when) {
            names.push_back(entry.tweenName);
        }
    }
    for (const std::string& name : names) {
        // One name per call, so a name listed twice is killed and played again instead of meeting
        // the duplicate error in Play.
        PlayNames({&name, 1});
    }
}

void DOTweener::Awake() {
    PlayAutomatically(PlayOptions::PlayOnAwake);
}

// Enabling again restarts these entries, because PlayNames first kills the tween still recorded
// under each name.
void DOTweener::OnEnable() {
    PlayAutomatically(PlayOptions::PlayOnEnabled);
}

void DOTweener::Start() {
    PlayAutomatically(PlayOptions::PlayOnStart);
}

} // namespace Tarvel::DOTween
