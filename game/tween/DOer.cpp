/*
 * Plays a preset on the entry's target, attaches the entry's responses to the tween that comes
 * back, and returns that tween to the caller. The entry name is used only in the error message.
 */
#include "game/tween/DOer.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/SetupError.h"

namespace Tarvel::DOTween {

void DOer::Describe(engine::TypeBuilder<DOer>& type) {
    type.Field("Target", &DOer::Target);
    type.Field("Tween", &DOer::Tween);
    type.Field("OnStart", &DOer::OnStart);
    type.Field("OnComplete", &DOer::OnComplete);
}

engine::Tween DOer::Play(const std::string& entryName) const {
    if (!Tween) {
        throw engine::SetupError("the tween entry \"" + entryName + "\" has no preset to play");
    }
    engine::Tween tween = Tween->PlayTween(Target.Get());
    // The lists are copied: their targets are weak handles, skipped once destroyed.
    if (!OnStart.Empty()) {
        // The closure owns its list, so it still works after this entry is gone, as happens with
        // the temporary copy that DOTweener::PlayNamed plays.
        tween.OnStart([responses = OnStart] { responses.Invoke(); });
    }
    if (!OnComplete.Empty()) {
        tween.OnComplete([responses = OnComplete] { responses.Invoke(); });
    }
    return tween;
}

} // namespace Tarvel::DOTween
