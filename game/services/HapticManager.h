#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/HapticType.h"

// The one place the game asks for haptic feedback: single plays, and timed
// routines that repeat one kind. Every play checks the "haptic" preference
// first, so switching it off silences running routines too. Not kept across
// scene loads: the first manager of a scene wins, later ones remove their
// own object.
class HapticManager : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<HapticManager, engine::Behaviour>;
    // The registered manager; searched for in the loaded scenes, or created on
    // an object named "HapticManager" when there is none. Never null.
    static HapticManager* Instance();

    // The preference "haptic" is absent or exactly the integer 1 (any other
    // value or kind of value means off). Read afresh on every call.
    static bool IsHapticEnabled();

    // Plays one feedback of `type` when haptics are enabled (never a plain vibration).
    void PlayHaptic(HapticType type);

    // Start the count routine (`count` plays, `delayTime` seconds of game time
    // apart) or the duration routine (plays every `delayTime` seconds while
    // less than `time` seconds have passed) on this manager's object; they end
    // early with that object. The first play happens inside the call.
    void PlayCoroutineHaptic(HapticType type, int count, float delayTime);
    void PlayCoroutineHaptic(HapticType type, float time, float delayTime);
    // The endless routine (a play every `delayTime` seconds), not started: the
    // caller starts it on an object of its choice and stops it.
    engine::Routine PlayCoroutineHaptic(HapticType type, float delayTime);

    // The count and duration routines, not started.
    engine::Routine PlayCoroutine(HapticType type, int count, float delayTime);
    engine::Routine PlayCoroutine(HapticType type, float time, float delayTime);

    void Awake() override;

private:
    // The routines touch no manager state, so they are safe to run on any
    // object, even after the manager that built them is gone.
    static void PlayIfEnabled(HapticType type);
    static engine::Routine CountRoutine(HapticType type, int count, float delayTime);
    static engine::Routine DurationRoutine(HapticType type, float time, float delayTime);
    static engine::Routine EndlessRoutine(HapticType type, float delayTime);

    inline static engine::Ref<HapticManager> _instance;
};
