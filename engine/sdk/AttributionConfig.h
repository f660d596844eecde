#pragma once

#include <string>

namespace engine::sdk {

enum class AttributionEnvironment { Sandbox, Production };

// How much the attribution SDK would tell about itself, from everything to nothing.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

const char* AttributionEnvironmentName(AttributionEnvironment environment);
const char* AttributionLogLevelName(AttributionLogLevel level);

// The start-up settings of the install-attribution SDK. The app token is a
// secret: it goes to the SDK and nowhere else (the journal sees a fingerprint).
class AttributionConfig {
public:
    // `allowSuppressLogLevel` is whether Suppress may be chosen at all;
    // without it a requested Suppress falls back to Assert.
    AttributionConfig(std::string appToken, AttributionEnvironment environment, bool allowSuppressLogLevel);

    void SetLogLevel(AttributionLogLevel level);
    // Whether events are still sent while the app is in the background.
    void SetSendInBackground(bool enabled) { sendInBackground = enabled; }

    const std::string& AppToken() const { return appToken; }
    AttributionEnvironment Environment() const { return environment; }
    bool AllowSuppressLogLevel() const { return allowSuppressLogLevel; }
    AttributionLogLevel LogLevel() const { return logLevel; }
    bool SendInBackground() const { return sendInBackground; }

private:
    std::string appToken;
    AttributionEnvironment environment;
    bool allowSuppressLogLevel;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

} // namespace engine::sdk
