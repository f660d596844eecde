/*
 * Checks SHA-256 in hex form against known digests, then the short fingerprint that stands in for
 * a secret.
 */
#include "engine/sdk/Sha256.h"

#include "engine/sdk/Fingerprint.h"

#include <gtest/gtest.h>

namespace engine::sdk {
namespace {

TEST(Sha256Test, MatchesPublishedDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // The lengths 0, 3, 56 and 1000 cover padding alone, a single block, padding that spills into
    // a second block, and many blocks.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits in the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sha256Hex(c.input), c.digest) << c.input.size() << " bytes";
    }
}

TEST(FingerprintTest, IsShortStableAndTellsSecretsApart) {
    const std::string secret = "abc";
    // These are the first eight digits of the digest of "abc" in the test above.
    EXPECT_EQ(Fingerprint(secret), "sha256:ba7816bf");
    EXPECT_NE(Fingerprint("token-one"), Fingerprint("token-two"));
    // An empty secret gets a word of its own, so it can't be taken for a real one.
    EXPECT_EQ(Fingerprint(""), "empty");
}

} // namespace
} // namespace engine::sdk
