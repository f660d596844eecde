#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class Registration;

// The part of a RegistrationList that a Registration reaches back into.
class RegistrationListBase {
public:
    RegistrationListBase() = default;
    RegistrationListBase(const RegistrationListBase&) = delete;
    RegistrationListBase& operator=(const RegistrationListBase&) = delete;

protected:
    ~RegistrationListBase() = default;
    static void Bind(Registration& registration, RegistrationListBase* list, std::size_t index);

private:
    friend class Registration;
    virtual void Remove(std::size_t index) = 0;
};

// One component's membership in one RegistrationList. Keep it as a member
// of the component: its destruction leaves the list, so a list never holds a
// destroyed component. A copy (a prototype's copy) is not a member.
class Registration {
public:
    Registration() = default;
    Registration(const Registration&) {}
    Registration& operator=(const Registration&) { return *this; }
    ~Registration() { Leave(); }

    bool Joined() const { return list != nullptr; }
    // Leaves the list joined, if any.
    void Leave() {
        if (list != nullptr) {
            std::exchange(list, nullptr)->Remove(index);
        }
    }

private:
    friend class RegistrationListBase;
    RegistrationListBase* list = nullptr;
    std::size_t index = 0;
};

inline void RegistrationListBase::Bind(Registration& registration, RegistrationListBase* list,
                                       std::size_t index) {
    registration.list = list;
    registration.index = index;
}

// The enabled components of one kind that a module's system keeps, so that
// it never searches the world (physics' colliders, the renderers to draw).
// A component joins in its enable hook (OnComponentEnabled, or OnEnable for
// a behaviour) and leaves in its disable hook; every destruction runs the
// disable hook first, and the Registration leaves by itself when destroyed.
//
//   void Collider::OnComponentEnabled() {
//       PhysicsSystem::Of(GetWorld()).colliders.Join(*this, registration);
//   }
//   void Collider::OnComponentDisabled() { registration.Leave(); }
//
// Members are kept in the order they joined (or the order SortStable last
// left them in), which repeats exactly for the same run; order by
// SceneObject::Id where an order must not depend on when things were
// enabled. Joining and leaving are O(1); the holes that leaving makes are
// closed once, before the next Members() or after the walk.
template <typename T> class RegistrationList final : public RegistrationListBase {
public:
    RegistrationList() = default;
    ~RegistrationList() {
        for (Registration* registration : registrations) {
            if (registration != nullptr) {
                Bind(*registration, nullptr, 0);
            }
        }
    }

    // Adds `item`, which must be enabled in the world (call it from the
    // enable hook) and not yet a member through `registration`.
    void Join(T& item, Registration& registration) {
        ENGINE_ASSERT(item.IsEnabledInWorld(), "join a registration list from the component's enable hook");
        ENGINE_ASSERT(!registration.Joined(), "this registration already holds a membership; leave it first");
        // A full list closes the holes that leaving made before it grows (a frame in which many
        // leave and as many join, as killed enemies give way to their effects, keeps its storage).
        if (items.size() == items.capacity()) {
            Compact();
        }
        Bind(registration, this, items.size());
        items.push_back(&item);
        registrations.push_back(&registration);
        ++count;
    }

    std::size_t Size() const { return count; }
    bool Empty() const { return count == 0; }

    // The members, dense, in joining order. Valid until the next join or
    // leave; a member that may leave while being visited needs ForEach.
    std::span<T* const> Members() {
        Compact();
        return items;
    }

    // Calls visit(T&) for each member in joining order. Members may join and
    // leave meanwhile: one that leaves before its turn is not visited, one
    // that joins is visited from the next walk on.
    template <typename Visit> void ForEach(Visit&& visit) {
        ++walks;
        const std::size_t end = items.size();
        for (std::size_t i = 0; i < end; ++i) {
            if (items[i] != nullptr) {
                visit(*items[i]);
            }
        }
        --walks;
        Compact();
    }

    // Reorders the members so that none comes after one it is `less` than,
    // members that compare equal keeping their order. In place and without a
    // buffer: meant for a list sorted before, where only the few members that
    // joined or changed since travel. Not during a walk.
    template <typename Less> void SortStable(Less&& less) {
        ENGINE_ASSERT(walks == 0, "sort a registration list outside its walks");
        Compact();
        for (std::size_t i = 1; i < items.size(); ++i) {
            for (std::size_t j = i; j > 0 && less(*items[j], *items[j - 1]); --j) {
                std::swap(items[j - 1], items[j]);
                std::swap(registrations[j - 1], registrations[j]);
                Bind(*registrations[j - 1], this, j - 1);
                Bind(*registrations[j], this, j);
            }
        }
    }

private:
    void Remove(std::size_t index) override {
        items[index] = nullptr;
        registrations[index] = nullptr;
        --count;
        ++holes;
        if (walks == 0 && holes > items.size() / 2) {
            Compact();
        }
    }

    void Compact() {
        if (holes == 0 || walks > 0) {
            return;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] != nullptr) {
                items[kept] = items[i];
                registrations[kept] = registrations[i];
                Bind(*registrations[kept], this, kept);
                ++kept;
            }
        }
        items.resize(kept);
        registrations.resize(kept);
        holes = 0;
    }

    std::vector<T*> items;
    std::vector<Registration*> registrations;
    std::size_t count = 0;
    std::size_t holes = 0;
    int walks = 0;
};

} // namespace engine
