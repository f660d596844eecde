#include "game/tween/DOSequence.h"

#include "engine/tween/Tweens.h"

namespace Tarvel::DOTween {

void DOSequence::Describe(engine::TypeBuilder<DOSequence>& type) {
    type.Field("DOers", &DOSequence::DOers);
}

engine::Tween DOSequence::Prepare(engine::Component*) {
    engine::Tween sequence = engine::Tweens::MakeSequence();
    for (const DOerSequence& entry : DOers) {
        auto invoke = [responses = entry.callback] { responses.Invoke(); };
        switch (entry.DOerType) {
        case DOerType::AppendCallback:
            sequence.AppendCallback(invoke);
            continue;
        case DOerType::InsertCallback:
            sequence.InsertCallback(entry.insertTime, invoke);
            continue;
        default:
            break;
        }
        const engine::Tween tween = entry.DOer.Play(AssetPath());
        if (entry.DOerType == DOerType::Join) {
            sequence.Join(tween);
        } else if (entry.DOerType == DOerType::Insert) {
            sequence.Insert(entry.insertTime, tween);
        } else {
            sequence.Append(tween);
        }
    }
    return sequence;
}

} // namespace Tarvel::DOTween
