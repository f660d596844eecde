/*
 * Plays haptic feedback through one registered manager, with every path ending in PlayIfEnabled,
 * which reads the preference again for each play. The PlayCoroutineHaptic overloads that return
 * nothing start a routine on this object, while the others only build one for the caller to start.
 */
#include "game/services/HapticManager.h"

#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"

HapticManager* HapticManager::Instance() {
    if (!_instance) {
        _instance = engine::World::Current().FindObjectOfType<HapticManager>();
    }
    // The search can come back empty, so the reference is tested a second time before an object is
    // made.
    if (!_instance) {
        _instance = &engine::World::Current().CreateObject("HapticManager").AddComponent<HapticManager>();
    }
    return _instance.Get();
}

bool HapticManager::IsHapticEnabled() {
    // Only an absent key defaults to on: a stored value of another type, or an
    // integer beyond int, reads as 0 here, which is off.
    return !engine::Preferences::HasKey("haptic") || engine::Preferences::GetInt("haptic", 0) == 1;
}

void HapticManager::PlayHaptic(HapticType type) {
    PlayIfEnabled(type);
}

void HapticManager::PlayIfEnabled(HapticType type) {
    if (IsHapticEnabled()) {
        engine::Haptics::Play(type);
    }
}

void HapticManager::PlayCoroutineHaptic(HapticType type, int count, float delayTime) {
    StartRoutine(PlayCoroutine(type, count, delayTime));
}

// The type of the second argument picks the overload: 3 asks for three plays, 3.0f for three
// seconds of them.
void HapticManager::PlayCoroutineHaptic(HapticType type, float time, float delayTime) {
    StartRoutine(PlayCoroutine(type, time, delayTime));
}

engine::Routine HapticManager::PlayCoroutineHaptic(HapticType type, float delayTime) {
    return EndlessRoutine(type, delayTime);
}

engine::Routine HapticManager::PlayCoroutine(HapticType type, int count, float delayTime) {
    return CountRoutine(type, count, delayTime);
}

engine::Routine HapticManager::PlayCoroutine(HapticType type, float time, float delayTime) {
    return DurationRoutine(type, time, delayTime);
}

// The wait also follows the last play: count 3 with delay 0.5 plays at about 0, 0.5 and 1.0 and
// ends near 1.5. A count of 0 or less plays nothing.
engine::Routine HapticManager::CountRoutine(HapticType type, int count, float delayTime) {
    for (int i = 0; i < count; ++i) {
        PlayIfEnabled(type);
        co_await engine::WaitForSeconds{delayTime};
    }
}

// Time is tested only before a play: time 1 with delay 0.4 plays at about 0, 0.4 and 0.8, then
// stops at the 1.2 check.
engine::Routine HapticManager::DurationRoutine(HapticType type, float time, float delayTime) {
    const double startTime = engine::World::Current().GetTime().Now();
    while (engine::World::Current().GetTime().Now() - startTime < time) {
        PlayIfEnabled(type);
        co_await engine::WaitForSeconds{delayTime};
    }
}

engine::Routine HapticManager::EndlessRoutine(HapticType type, float delayTime) {
    while (true) {
        PlayIfEnabled(type);
        co_await engine::WaitForSeconds{delayTime};
    }
}

void HapticManager::Awake() {
    if (!_instance) {
        _instance = this;
    } else if (_instance.Get() != this) {
        GetWorld().Destroy(GetSceneObject());
    }
}
