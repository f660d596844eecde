#include "engine/core/FreeLists.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define FREE_LISTS_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FREE_LISTS_TEST_ASAN 1
#endif
#endif
#ifdef FREE_LISTS_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

using engine::FreeLists::Allocate;
using engine::FreeLists::Free;

// A freed block comes back for a request of its own size class only: a smaller class's block
// handed to a larger request would be overrun.
TEST(FreeListsTest, AFreedBlockServesOnlyRequestsOfItsOwnSizeClass) {
    struct Case {
        std::size_t freed;
        std::size_t asked;
        bool reused;
    };
    const Case cases[] = {
        {24, 24, true}, {24, 32, true}, {32, 33, false}, {1000, 1000, true}, {64, 16, false}, {4096, 4096, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freed << " bytes freed, " << c.asked << " asked");
        void* freed = Allocate(c.freed);
        std::memset(freed, 0xab, c.freed);
        Free(freed, c.freed);
        void* given = Allocate(c.asked);
        EXPECT_EQ(given == freed, c.reused);
        std::memset(given, 0xcd, c.asked);
        Free(given, c.asked);
    }
}

// Live blocks never share memory, pooled or not, and a container over the lists keeps its values.
TEST(FreeListsTest, LiveBlocksAreDistinctAndContainersKeepTheirValues) {
    std::vector<void*> blocks;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t size : {16u, 16u, 48u, 5000u, 5000u}) {
            blocks.push_back(Allocate(size));
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            for (std::size_t j = i + 1; j < blocks.size(); ++j) {
                EXPECT_NE(blocks[i], blocks[j]);
            }
        }
        const std::size_t sizes[] = {16u, 16u, 48u, 5000u, 5000u};
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            Free(blocks[i], sizes[i]);
        }
        blocks.clear();
    }
    std::vector<int, engine::FreeListAllocator<int>> values;
    for (int value = 0; value < 2000; ++value) {
        values.push_back(value);
    }
    for (int value = 0; value < 2000; ++value) {
        ASSERT_EQ(values[static_cast<std::size_t>(value)], value);
    }
}

#ifdef FREE_LISTS_TEST_ASAN
// A pooled block stays with the process when freed, so only its marking lets the sanitizer see a
// use after free; handed out again, all of it is usable.
TEST(FreeListsTest, AWaitingBlockIsUnusableToTheSanitizerUntilHandedOutAgain) {
    auto* block = static_cast<char*>(Allocate(64));
    Free(block, 64);
    EXPECT_TRUE(__asan_address_is_poisoned(block + 16));
    EXPECT_TRUE(__asan_address_is_poisoned(block + 63));
    auto* again = static_cast<char*>(Allocate(64));
    ASSERT_EQ(again, block);
    EXPECT_EQ(__asan_region_is_poisoned(again, 64), nullptr);
    Free(again, 64);
}
#endif

} // namespace
