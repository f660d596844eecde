#pragma once

#include "engine/core/EnumNames.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Tarvel::DOTween {

// Which tween a preset makes. Any other stored number makes the ordinary one.
enum class DOType : std::int32_t { Default = 0, Punch = 1, Shake = 2 };

// When a tweener plays an entry by itself.
enum class PlayOptions : std::int32_t { DontPlay = 0, PlayOnEnabled = 1, PlayOnAwake = 2, PlayOnStart = 3 };

// Stored with each tweener entry; nothing acts on it yet.
enum class KillOptions : std::int32_t {
    Default = 0,
    KillDontComplete = 1,
    KillComplete = 2,
    CompleteWithoutCallbacks = 3,
    CompleteWithCallbacks = 4,
};

// How an entry of a sequence preset joins the sequence.
enum class DOerType : std::int32_t {
    Append = 0,
    Join = 1,
    Insert = 2,
    AppendCallback = 3,
    InsertCallback = 4
};

} // namespace Tarvel::DOTween

namespace engine {

// Adds the JSON codec of DOType: a number (any value) or a name; numbers
// other than 1 and 2 play as Default.
void AddDOTypeCodec();

template <> struct EnumNames<Tarvel::DOTween::PlayOptions> {
    using E = Tarvel::DOTween::PlayOptions;
    static constexpr std::array<std::pair<E, const char*>, 4> names{{{E::DontPlay, "DontPlay"},
                                                                     {E::PlayOnEnabled, "PlayOnEnabled"},
                                                                     {E::PlayOnAwake, "PlayOnAwake"},
                                                                     {E::PlayOnStart, "PlayOnStart"}}};
};
template <> struct EnumNames<Tarvel::DOTween::KillOptions> {
    using E = Tarvel::DOTween::KillOptions;
    static constexpr std::array<std::pair<E, const char*>, 5> names{
        {{E::Default, "Default"},
         {E::KillDontComplete, "KillDontComplete"},
         {E::KillComplete, "KillComplete"},
         {E::CompleteWithoutCallbacks, "CompleteWithoutCallbacks"},
         {E::CompleteWithCallbacks, "CompleteWithCallbacks"}}};
};
template <> struct EnumNames<Tarvel::DOTween::DOerType> {
    using E = Tarvel::DOTween::DOerType;
    static constexpr std::array<std::pair<E, const char*>, 5> names{{{E::Append, "Append"},
                                                                     {E::Join, "Join"},
                                                                     {E::Insert, "Insert"},
                                                                     {E::AppendCallback, "AppendCallback"},
                                                                     {E::InsertCallback, "InsertCallback"}}};
};

} // namespace engine
