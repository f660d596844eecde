/*
 * Builds the module entry that provides TweenSystem in its slot.
 */
#include "engine/tween/TweenModule.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Module TweenModule() {
    return {"tween", nullptr, {Provide<TweenSystem>(SystemSlot::Tweens)}};
}

} // namespace engine
