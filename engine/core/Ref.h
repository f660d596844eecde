#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>

namespace engine {

// A weak handle to a scene object or component: the index + generation of
// its life in the table of lives (see LiveTable), two words. It reads as
// absent (null) once its target has been destroyed; it never keeps the
// target alive. Reading the target needs T complete.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target != nullptr ? target->Life() : LiveId{}) {}
    Ref(T& target) : Ref(&target) {}

    template <typename U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when unset or destroyed.
    T* Get() const { return static_cast<T*>(LiveObject(id)); }
    explicit operator bool() const { return LiveTable::Alive(id); }
    T* operator->() const {
        T* present = Get();
        ENGINE_ASSERT(present != nullptr, "dereferenced an absent Ref; test it before use");
        return present;
    }
    T& operator*() const { return *operator->(); }

    void Reset() { id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    LiveId id;
};

// Casts a handle down the class tree; absent when the target is not a U.
template <typename U, typename T> Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

} // namespace engine
