/*
 * A Tween is a light handle: each method first looks its core up again through Core(), so a handle
 * that outlives its tween does nothing or gives back a neutral value. Setters write into the core
 * and return the handle so that calls can be chained. Loops, delay and from forms are settled
 * before the tween starts, while ease and callbacks can still change afterwards. The building
 * methods place other tweens and callbacks on a sequence's timeline, then hand nested tweens over
 * to the shared tween system.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The system's life is checked before its pointer is used, since a handle can outlast the system
// it points to. The result may be null and is looked up anew by each method instead of being kept.
TweenCore* Tween::Core() const {
    if (system == nullptr || !LiveTable::Alive(systemLife)) {
        return nullptr;
    }
    return system->Resolve(slot, generation);
}

bool Tween::IsSequence() const {
    const TweenCore* core = Core();
    return core != nullptr && core->IsSequence();
}

bool Tween::IsStarted() const {
    const TweenCore* core = Core();
    return core != nullptr && core->started;
}

float Tween::Duration(bool includeLoops) const {
    const TweenCore* core = Core();
    if (core == nullptr) {
        return 0.0f;
    }
    return includeLoops ? static_cast<float>(core->FullDuration()) : core->Duration();
}

Ease Tween::GetEase() const {
    const TweenCore* core = Core();
    return core != nullptr ? core->EffectiveEase() : Ease::Unset;
}

// SetLoops never stores 0, so the 0 returned for a dead handle cannot be mistaken for a count set
// there.
int Tween::Loops() const {
    const TweenCore* core = Core();
    return core != nullptr ? core->loops : 0;
}

float Tween::Delay() const {
    const TweenCore* core = Core();
    return core != nullptr ? core->delay : 0.0f;
}

Tween& Tween::SetEase(Ease ease, const EaseOptions& options) {
    if (TweenCore* core = Core()) {
        core->ease = ease;
        const EaseOptions defaults;
        // Compared by value: options that spell out the defaults count as none.
        const bool custom = options.overshoot != defaults.overshoot ||
                            options.amplitude != defaults.amplitude || options.period != defaults.period ||
                            options.flashes != defaults.flashes;
        // Most tweens keep the default shape; only others need the extra record.
        if (custom) {
            core->MutableExtras().easeOptions = options;
        }
        // InternalCustom counts as shaped even with default options, because its curve lives in
        // the extras.
        core->shapedEase = custom || ease == Ease::InternalCustom;
        core->RefreshRunner();
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenCore* core = Core()) {
        core->ease = Ease::InternalCustom;
        core->MutableExtras().customEase = std::move(curve);
        core->shapedEase = true;
        core->RefreshRunner();
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenCore* core = Core();
    if (core == nullptr) {
        return *this;
    }
    if (core->started) {
        Log::Warning("the loops of a tween that has started cannot change");
        return *this;
    }
    // Any negative count becomes -1 (endless) and 0 becomes one loop: -5 gives -1, 0 gives 1, 3
    // stays 3.
    core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core->loopType = type;
    if (core->loops < 0 && core->Parent() != nullptr) {
        Log::Warning("a tween inside a sequence cannot loop endlessly; it keeps its loops");
        core->loops = 1;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // After the start this is ignored without a warning, unlike SetLoops. Negative delays, and
    // NaN, which fails the comparison, become 0.
    if (TweenCore* core = Core(); core != nullptr && !core->started) {
        core->SetDelay(seconds > 0.0f ? seconds : 0.0f);
    }
    return *this;
}

// Goes through the single setters, so their rules hold: on a started tween the ease still changes,
// the loops are refused with a warning and the delay is ignored.
Tween& Tween::SetAs(const TweenParams& params) {
    SetEase(params.ease, params.easeOptions);
    SetLoops(params.loops, params.loopType);
    return SetDelay(params.delaySeconds);
}

// The pointer and the text id are separate fields; setting one leaves the other in place.
Tween& Tween::SetId(const void* id) {
    if (TweenCore* core = Core()) {
        core->MutableExtras().idPointer = id;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* core = Core()) {
        core->MutableExtras().idText = std::move(id);
    }
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (TweenCore* core = Core()) {
        core->targetLife = target.Life();
        // Destroyed already (a caller kept a reference): targets are only
        // checked after a destruction, so have them checked again.
        if (!core->TargetAlive()) {
            system->RecheckTargets();
        }
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* core = Core()) {
        core->MutableExtras().onStart = std::move(callback);
    }
    return *this;
}

// Replaces any earlier callback. Unlike OnStart and OnComplete it also refreshes the runner, as
// the ease setters do.
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* core = Core()) {
        core->MutableExtras().onUpdate = std::move(callback);
        core->RefreshRunner();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* core = Core()) {
        core->MutableExtras().onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::From() {
    TweenCore* core = Core();
    if (core == nullptr || !core->TargetAlive()) {
        return *this;
    }
    // The started test comes first, so MakeFrom never touches a tween that is already running.
    if (core->started || !core->MakeFrom()) {
        Log::Warning("this tween has no from form (or has started); it plays as made");
    }
    return *this;
}

Tween& Tween::FromAny(const std::any& value) {
    TweenCore* core = Core();
    if (core == nullptr || !core->TargetAlive()) {
        return *this;
    }
    if (core->started || !core->MakeFrom(value)) {
        Log::Warning("a from value that does not fit this tween (or it has started) was ignored");
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* core = Core()) {
        // A sequence's items hold plain pointers to their nested tweens, so one of them must not
        // go away on its own.
        if (core->Parent() != nullptr) {
            Log::Warning("a tween inside a sequence is killed with its sequence");
            return;
        }
        system->KillCore(*core, complete);
    }
}

bool Tween::Complete(bool withCallbacks) {
    TweenCore* core = Core();
    return core != nullptr && system->CompleteCore(*core, withCallbacks);
}

// Gate for the building methods: gives the core only if it is a sequence that has not started. A
// dead handle gives null silently; the other refusals log `operation`.
SequenceCore* Tween::SequenceForBuilding(const char* operation) const {
    TweenCore* core = Core();
    if (core == nullptr) {
        return nullptr;
    }
    if (!core->IsSequence()) {
        Log::Warning("{} needs a sequence; the tween was left as it is", operation);
        return nullptr;
    }
    if (core->started) {
        Log::Warning("{} on a sequence that has started was refused", operation);
        return nullptr;
    }
    // Relies on SequenceCore being the only core whose IsSequence is true.
    return static_cast<SequenceCore*>(core);
}

Tween& Tween::AddToSequence(const Tween& tween, double at, bool join) {
    SequenceCore* sequence = SequenceForBuilding(join ? "Join" : "Append or Insert");
    TweenCore* child = tween.Core();
    if (sequence == nullptr || child == nullptr) {
        return *this;
    }
    // A tween has one parent at most, and both handles must belong to the same system, because the
    // child is nested through this handle's system.
    if (child == sequence || child->Parent() != nullptr || child->started || tween.system != system) {
        Log::Warning("only a fresh tween of the same world can be added to a sequence");
        return *this;
    }
    // Join ignores `at` and shares the start of the tween added last: after a tween placed at 2
    // seconds, a joined one starts at 2 as well.
    sequence->AddTween(*child, join ? sequence->LastTweenStart() : at);
    system->Nest(*child);
    return *this;
}

Tween& Tween::Append(const Tween& tween) {
    // The cast only finds the start time. A dead handle or a plain tween gives 0.0 here, and
    // AddToSequence then does the refusing and warning.
    const SequenceCore* sequence = dynamic_cast<const SequenceCore*>(Core());
    return AddToSequence(tween, sequence != nullptr ? sequence->Length() : 0.0, false);
}

Tween& Tween::Join(const Tween& tween) {
    return AddToSequence(tween, 0.0, true);
}

Tween& Tween::Insert(float atSeconds, const Tween& tween) {
    return AddToSequence(tween, atSeconds, false);
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* sequence = SequenceForBuilding("AppendCallback")) {
        // Placed at the length the timeline has now, so the order of calls counts: with 3 seconds
        // built so far the callback sits at 3, whatever is appended later.
        sequence->AddCallback(std::move(callback), sequence->Length());
    }
    return *this;
}

Tween& Tween::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (SequenceCore* sequence = SequenceForBuilding("InsertCallback")) {
        sequence->AddCallback(std::move(callback), atSeconds);
    }
    return *this;
}

} // namespace engine
