/*
 * Journals each start attempt with its settings, and lets one through until Reset clears the
 * shared flag.
 */
#include "engine/sdk/AttributionSdk.h"

#include "engine/sdk/Fingerprint.h"
#include "engine/sdk/Journal.h"

namespace engine::sdk {

void AttributionSdk::Start(const AttributionConfig& config) {
    Json values = {
        {"appToken", Fingerprint(config.AppToken())},
        {"environment", AttributionEnvironmentName(config.Environment())},
        {"logLevel", AttributionLogLevelName(config.LogLevel())},
        {"allowSuppressLogLevel", config.AllowSuppressLogLevel()},
        {"sendInBackground", config.SendInBackground()},
    };
    // The values are gathered beforehand, so a refused attempt is recorded in full too. A repeated
    // start without a token is reported as already started, because that check comes first.
    if (started) {
        values["refused"] = "already started";
    } else if (config.AppToken().empty()) {
        values["refused"] = "no app token";
    } else {
        started = true;
    }
    Journal::Append("attribution", "Start", std::move(values));
}

bool AttributionSdk::IsStarted() {
    return started;
}

void AttributionSdk::Reset() {
    started = false;
}

} // namespace engine::sdk
