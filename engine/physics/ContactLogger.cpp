/*
 * Turns the four contact hooks into information log lines that name this object and the other
 * side; the two collision hooks first check logCollisions, while the trigger hooks write without
 * asking.
 */
#include "engine/physics/ContactLogger.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

void ContactLogger::Describe(TypeBuilder<ContactLogger>& type) {
    type.Field("logCollisions", &ContactLogger::logCollisions);
}

void ContactLogger::OnCollisionEnter(const Collision& collision) {
    if (logCollisions) {
        // The tracker fills gameObject before it calls a collision hook, so no null check is
        // needed.
        Log::Info("{}: collision enter {}", Name(), collision.gameObject->Name());
    }
}

void ContactLogger::OnCollisionExit(const Collision& collision) {
    if (logCollisions) {
        Log::Info("{}: collision exit {}", Name(), collision.gameObject->Name());
    }
}

void ContactLogger::OnTriggerEnter(Collider& other) {
    Log::Info("{}: trigger enter {}", Name(), other.Name());
}

void ContactLogger::OnTriggerExit(Collider& other) {
    Log::Info("{}: trigger exit {}", Name(), other.Name());
}

} // namespace engine
