#include "game/tween/TweenTypes.h"

#include "engine/core/Behaviour.h"
#include "game/tween/DOAnchorMover.h"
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

void RegisterTweenPresetTypes() {
    using namespace Tarvel::DOTween;
    engine::RegisterType<Tarvel::General::SelectiveVector3>("SelectiveVector3");
    engine::RegisterType<Tarvel::General::SelectiveVector2>("SelectiveVector2");
    engine::RegisterType<DOBase, engine::DataAsset>("DOBase");
    engine::RegisterType<Tarvel::DOTween::DOTween, DOBase>("DOTween");
    engine::RegisterType<DOTransform, Tarvel::DOTween::DOTween>("DOTransform");
    engine::RegisterType<DOMover, DOTransform>("DOMover");
    engine::RegisterType<DORotator, DOTransform>("DORotator");
    engine::RegisterType<DOScaler, DOTransform>("DOScaler");
    engine::RegisterType<DOJumper, DOTransform>("DOJumper");
    engine::RegisterType<DOLookAt, DOTransform>("DOLookAt");
    engine::RegisterType<DOPather, DOTransform>("DOPather");
    engine::RegisterType<DORectTransform, Tarvel::DOTween::DOTween>("DORectTransform");
    engine::RegisterType<DOAnchorMover, DORectTransform>("DOAnchorMover");
    engine::RegisterType<DOSizeDelta, DORectTransform>("DOSizeDelta");
    engine::RegisterType<DOer>("DOer");
    engine::RegisterType<DOerSequence>("DOerSequence");
    engine::RegisterType<NamedDOer>("NamedDOer");
    engine::RegisterType<DOSequence, DOBase>("DOSequence");
    engine::RegisterType<DOTweener, engine::Behaviour>("DOTweener");
}
