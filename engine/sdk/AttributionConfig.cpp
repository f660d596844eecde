/*
 * Holds the start-up settings, limits the log level as it is set, and supplies the names under
 * which settings are journalled.
 */
#include "engine/sdk/AttributionConfig.h"

#include <array>

namespace engine::sdk {

AttributionConfig::AttributionConfig(std::string appToken, AttributionEnvironment environment,
                                     bool allowSuppressLogLevel)
    : appToken(std::move(appToken)), environment(environment), allowSuppressLogLevel(allowSuppressLogLevel) {}

void AttributionConfig::SetLogLevel(AttributionLogLevel level) {
    // The fallback happens on storing, so LogLevel returns the level in effect. Levels other than
    // Suppress pass unchanged.
    logLevel = level == AttributionLogLevel::Suppress && !allowSuppressLogLevel ? AttributionLogLevel::Assert
                                                                                : level;
}

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
    // Indexed by the enumerator's value, so the order must match AttributionLogLevel. A value
    // outside the enumeration makes at throw.
    static constexpr std::array<const char*, 7> names = {"verbose", "debug",  "info",    "warn",
                                                         "error",   "assert", "suppress"};
    return names.at(static_cast<std::size_t>(level));
}

} // namespace engine::sdk
