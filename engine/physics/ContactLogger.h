#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

namespace engine {

// Writes an information line for every contact and trigger hook its object
// receives ("Gate: trigger enter Falling Box"), for sandbox scenes and for
// finding out what touches what. Collisions are logged only when asked.
class ContactLogger : public Behaviour {
public:
    using Reflected = ReflectedClass<ContactLogger, Behaviour>;
    static void Describe(TypeBuilder<ContactLogger>& type);

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool logCollisions = false;
};

} // namespace engine
