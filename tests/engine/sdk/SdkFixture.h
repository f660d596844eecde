/*
 * Prepares a world, reset SDKs and an open journal for each SDK test, and offers the journal's
 * contents as parsed lines or operation names. SDK and journal state is static and outlives a
 * test, so it is cleared both before and after.
 */
#pragma once

#include "engine/assets/AssetsModule.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/Journal.h"
#include "engine/sdk/SdkModule.h"
#include "engine/sdk/SocialSdk.h"
#include "tests/engine/sdk/JournalLines.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

// A headless world, never-started SDKs and a journal in a fresh directory.
class SdkFixture : public WorldFixture {
protected:
    SdkFixture() : SdkFixture(engine::ModuleTable{engine::AssetsModule(), engine::sdk::SdkModule()}) {}
    // The same with the world made from `modules`.
    explicit SdkFixture(const engine::ModuleTable& modules) : WorldFixture(modules) {
        ResetSdks();
        engine::sdk::Journal::Open(dir.Path());
    }
    ~SdkFixture() override {
        // Closed here, while `dir` still exists: members are destroyed only after this body has
        // run.
        engine::sdk::Journal::Close();
        ResetSdks();
    }
    static void ResetSdks() {
        engine::sdk::AttributionSdk::Reset();
        engine::sdk::SocialSdk::Reset();
        engine::sdk::GameAnalyticsSdk::Reset();
    }

    std::filesystem::path JournalFile() const { return dir / "analytics.ndjson"; }
    std::vector<engine::Json> Lines() const { return JournalLines(JournalFile()); }
    std::vector<std::string> Operations() const { return JournalOperations(JournalFile()); }

    TemporaryDirectory dir;
};

} // namespace testing_support
