/*
 * Describes a sequence entry's fields under their member names, with the nested DOer as a single
 * field that has its own description.
 */
#include "game/tween/DOerSequence.h"
#include "engine/core/TypeBuilder.h"

namespace Tarvel::DOTween {

void DOerSequence::Describe(engine::TypeBuilder<DOerSequence>& type) {
    type.Field("DOerType", &DOerSequence::DOerType);
    type.Field("insertTime", &DOerSequence::insertTime);
    type.Field("callback", &DOerSequence::callback);
    type.Field("DOer", &DOerSequence::DOer);
}

} // namespace Tarvel::DOTween
