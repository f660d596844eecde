/*
 * Describes the effects module to the engine: a name, a function that registers its reflected
 * types, and a factory for its world system.
 */
#include "engine/fx/FxModule.h"
#include "engine/fx/FxSystem.h"

#include "engine/core/TypeBuilder.h"
#include "engine/fx/ParticleModules.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {
namespace {

void RegisterFxTypes() {
    // Codecs go in before the types, and key types before their holders, such as CurveKey before
    // LifetimeCurve.
    AddParticleCodecs();
    RegisterType<GradientKey>("GradientKey");
    RegisterType<ColorGradient>("ColorGradient");
    RegisterType<CurveKey>("CurveKey");
    RegisterType<LifetimeCurve>("LifetimeCurve");
    RegisterType<MainModule>("MainModule");
    RegisterType<Burst>("Burst");
    RegisterType<EmissionModule>("EmissionModule");
    RegisterType<ShapeModule>("ShapeModule");
    RegisterType<ColorOverLifetimeModule>("ColorOverLifetimeModule");
    RegisterType<SizeOverLifetimeModule>("SizeOverLifetimeModule");
    RegisterType<ParticleSystem>("ParticleSystem");
    RegisterType<ParticleSystemRenderer>("ParticleSystemRenderer");
    RegisterType<TrailRenderer>("TrailRenderer");
}

} // namespace

Module FxModule() {
    // Registration is passed as a function pointer, so building the Module registers nothing by
    // itself.
    return {"fx", &RegisterFxTypes, {Provide<FxSystem>(SystemSlot::Effects)}};
}

} // namespace engine
