#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FreeLists.h"
#include "engine/core/Reflected.h"
#include "engine/tween/Tween.h"
#include "game/tween/NamedDOer.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tarvel::DOTween {

// Plays named tween entries on a scene object: by itself when created,
// enabled or about to run its first frame (per each entry's playOptions),
// and on request. Keeps a record of the last tween played under each name.
//
// Operations walk a snapshot: KillAll and CompleteAll take the whole record
// out before they walk it, KillNamed and CompleteNamed take each name out
// before acting on its tween. Response lists that those tweens' callbacks
// run may play, kill or complete entries of this tweener during the walk:
// they act on the record as it is then (a name replayed during the walk is
// recorded anew and stays recorded; a name already taken out is not found).
class DOTweener : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<DOTweener, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<DOTweener>& type);

    // Kills every recorded tween without completing it, then plays every
    // entry in order, whatever its playOptions.
    void PlayAll();
    // Kills the recorded tweens of all the names first, then plays, for each
    // name in order, the first entry of that name. Throws a SetupError at a
    // name with no entry (or no preset) and at a name played twice; the names
    // before it have been played.
    void PlayNamed(const std::vector<std::string>& tweenNames);
    // Kills every recorded tween, completing it first when `complete`, and empties the record.
    void KillAll(bool complete);
    // Kills the recorded tweens of the names (others are skipped) and forgets them.
    void KillNamed(bool complete, const std::vector<std::string>& tweenNames);
    // Completes every recorded tween, sequences firing the callbacks inside
    // them only `withCallbacks`, and empties the record. An endless tween
    // keeps running but is forgotten.
    void CompleteAll(bool withCallbacks);
    void CompleteNamed(bool withCallbacks, const std::vector<std::string>& tweenNames);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override {}

    std::vector<NamedDOer>& Entries() { return _baseDOers; }
    // Tweeners play as panels show in the middle of frames: the record's nodes come from FreeLists.
    using PlayedRecord = std::map<std::string, engine::Tween, std::less<>,
                                  engine::FreeListAllocator<std::pair<const std::string, engine::Tween>>>;
    const PlayedRecord& PlayedTweens() const { return playedTweens; }

private:
    // Forms of the operations for response lists and interface controls (one argument at most).
    void PlayOne(std::string tweenName) { PlayNames({&tweenName, 1}); }
    void KillOne(std::string tweenName) { KillNamed(false, {std::move(tweenName)}); }
    void CompleteOne(std::string tweenName) { CompleteNamed(true, {std::move(tweenName)}); }

    void Play(const NamedDOer& entry);
    void PlayAutomatically(PlayOptions when);
    void PlayNames(std::span<const std::string> tweenNames);
    void KillNames(bool complete, std::span<const std::string> tweenNames);

    std::vector<NamedDOer> _baseDOers;
    // The record is emptied, or the name taken out, before the tween is acted
    // on, so callbacks that play, kill or complete entries meanwhile see a consistent record.
    PlayedRecord TakeAllPlayed();
    std::optional<engine::Tween> TakePlayed(const std::string& tweenName);

    PlayedRecord playedTweens;
};

} // namespace Tarvel::DOTween
