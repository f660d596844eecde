#pragma once

#include <cstdint>

// The states of an animated panel (BaseUI).
enum class UIState : std::int32_t {
    Default = 0, // never shown or hidden yet
    Showing = 1, // show animation running
    Shown = 2,   // fully shown
    Hiding = 3,  // hide animation running
    Hidden = 4,  // fully hidden, panel object inactive
};

// The state's name as the log writes it ("Showing").
constexpr const char* UIStateName(UIState state) {
    switch (state) {
    case UIState::Default:
        return "Default";
    case UIState::Showing:
        return "Showing";
    case UIState::Shown:
        return "Shown";
    case UIState::Hiding:
        return "Hiding";
    case UIState::Hidden:
        return "Hidden";
    }
    return "Unknown";
}
