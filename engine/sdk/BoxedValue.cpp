/*
 * Converts event parameters to JSON, with the type held by each variant choosing the JSON type.
 */
#include "engine/sdk/BoxedValue.h"

namespace engine::sdk {

Json ToJson(const BoxedValue& value) {
    return std::visit([](const auto& held) { return Json(held); }, value);
}

Json ToJson(const EventParameters& parameters) {
    Json object = Json::object();
    for (const auto& [key, value] : parameters) {
        object[key] = ToJson(value);
    }
    return object;
}

} // namespace engine::sdk
