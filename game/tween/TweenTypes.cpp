/*
 * Registers the tween types with the engine, each under the name given as a string. One call
 * covers the two JSON codecs, the selective vectors, the presets, the entry types and finally the
 * sequence and the tweener that play them.
 */
#include "game/tween/TweenTypes.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Behaviour.h"
#include "game/tween/DOAnchorMover.h"
#include "game/tween/DOFader.h"
#include "game/tween/DOJumper.h"
#include "game/tween/DOLookAt.h"
#include "game/tween/DOMover.h"
#include "game/tween/DOPather.h"
#include "game/tween/DORotator.h"
#include "game/tween/DOScaler.h"
#include "game/tween/DOSequence.h"
#include "game/tween/DOSizeDelta.h"
#include "game/tween/DOTweener.h"
#include "game/tween/SelectiveVector2.h"
#include "game/tween/ToType.h"
#include "game/tween/TweenEnums.h"

void RegisterTweenPresetTypes() {
    using namespace Tarvel::DOTween;
    // ToType is a field type of SelectiveVector3 and DOType of PunchShakeSettings, and both accept
    // forms beyond a plain list of names, so they have codecs of their own.
    engine::AddToTypeCodec();
    engine::AddDOTypeCodec();
    engine::RegisterType<Tarvel::General::SelectiveVector3>("SelectiveVector3");
    engine::RegisterType<Tarvel::General::SelectiveVector2>("SelectiveVector2");
    engine::RegisterType<DOBase>("DOBase");
    engine::RegisterType<Tarvel::DOTween::DOTween>("DOTween");
    engine::RegisterType<DOTransform>("DOTransform");
    // PunchShakeSettings is not registered itself: its Describe templates declare its fields
    // directly on the preset class that calls them.
    engine::RegisterType<DOMover>("DOMover");
    engine::RegisterType<DORotator>("DORotator");
    engine::RegisterType<DOScaler>("DOScaler");
    engine::RegisterType<DOJumper>("DOJumper");
    engine::RegisterType<DOLookAt>("DOLookAt");
    engine::RegisterType<DOPather>("DOPather");
    engine::RegisterType<DORectTransform>("DORectTransform");
    engine::RegisterType<DOAnchorMover>("DOAnchorMover");
    engine::RegisterType<DOSizeDelta>("DOSizeDelta");
    engine::RegisterType<DOFader>("DOFader");
    // DOer comes before DOerSequence and NamedDOer, which each hold one by value; keep that order
    // when adding entry types.
    engine::RegisterType<DOer>("DOer");
    engine::RegisterType<DOerSequence>("DOerSequence");
    engine::RegisterType<NamedDOer>("NamedDOer");
    engine::RegisterType<DOSequence>("DOSequence");
    engine::RegisterType<DOTweener>("DOTweener");
}
