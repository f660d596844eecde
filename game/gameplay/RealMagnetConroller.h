#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

// Marks the magnet shown while the magnet area is not powered. It has no
// settings and does nothing itself; the magnet area switches its object.
class RealMagnetConroller : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<RealMagnetConroller, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<RealMagnetConroller>&) {}
};
